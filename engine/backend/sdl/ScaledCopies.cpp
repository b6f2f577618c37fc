#include "sdl/ScaledCopies.h"

#include <climits>
#include <memory>

namespace engine::sdl {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

ScaledCopies::ScaledCopies(SDL_Renderer* renderer, std::size_t byteBudget)
    : renderer_(renderer), budget_(byteBudget) {}

ScaledCopies::~ScaledCopies() {
    evictTo(0);
}

SDL_Texture* ScaledCopies::copyOf(unsigned sourceId, const unsigned char* pixels, int pitch,
                                  const SDL_Rect& area, int width, int height) {
    if (width <= 0 || height <= 0 || area.w <= 0 || area.h <= 0) {
        return nullptr;
    }
    const Key key{sourceId, area.x, area.y, area.w, area.h, width, height};
    if (auto found = copies_.find(key); found != copies_.end()) {
        ages_.splice(ages_.begin(), ages_, found->second.age);
        return found->second.texture;
    }
    SDL_Texture* made = make(pixels, pitch, area, width, height);
    if (made == nullptr) {
        return nullptr;
    }
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    evictTo(budget_ > size ? budget_ - size : 0);
    ages_.push_front(key);
    copies_.emplace(key, Copy{made, size, ages_.begin()});
    bytes_ += size;
    return made;
}

SDL_Texture* ScaledCopies::make(const unsigned char* pixels, int pitch, const SDL_Rect& area,
                                int width, int height) const {
    // The area as its own ARGB8888 surface (the linear stretch wants one format on both sides).
    Surface rgba(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(pixels + static_cast<std::ptrdiff_t>(area.y) * pitch +
                                   static_cast<std::ptrdiff_t>(area.x) * 4),
        area.w, area.h, 32, pitch, SDL_PIXELFORMAT_RGBA32));
    Surface source(rgba ? SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                        : nullptr);
    Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!source || !scaled) {
        return nullptr;
    }
    SDL_Rect whole{0, 0, width, height};
    if (SDL_SoftStretchLinear(source.get(), nullptr, scaled.get(), &whole) != 0) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, scaled.get());
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

void ScaledCopies::forget(unsigned sourceId) {
    for (auto it = copies_.lower_bound(Key{sourceId, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
                                           INT_MIN});
         it != copies_.end() && std::get<0>(it->first) == sourceId;) {
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        ages_.erase(it->second.age);
        it = copies_.erase(it);
    }
}

void ScaledCopies::evictTo(std::size_t budget) {
    while (bytes_ > budget && !ages_.empty()) {
        const auto found = copies_.find(ages_.back());
        SDL_DestroyTexture(found->second.texture);
        bytes_ -= found->second.bytes;
        copies_.erase(found);
        ages_.pop_back();
    }
}

}  // namespace engine::sdl
