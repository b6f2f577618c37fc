/*
 * Each scaled texture has an entry in a map, found by key, and a node in a list ordered by last
 * use; the two change together, and bytes_ is the sum of the entries' sizes. copyOf returns a
 * stored copy or renders one. The textures belong to this class, so a returned pointer lasts only
 * until a later copyOf or forget drops it.
 */
#include "sdl/ScaledCopies.h"

#include <climits>

namespace engine::sdl {
ScaledCopies::ScaledCopies(SDL_Renderer* renderer, std::size_t byteBudget)
    : renderer_(renderer), budget_(byteBudget) {}

ScaledCopies::~ScaledCopies() {
    evictTo(0);
}

SDL_Texture* ScaledCopies::copyOf(unsigned sourceId, SDL_Texture* source, const SDL_Rect& area,
                                  int width, int height) {
    if (source == nullptr || width <= 0 || height <= 0 || area.w <= 0 || area.h <= 0) {
        return nullptr;
    }
    const Key key{sourceId, area.x, area.y, area.w, area.h, width, height};
    if (auto found = copies_.find(key); found != copies_.end()) {
        // Splicing moves the node without invalidating the iterator kept in the Copy.
        ages_.splice(ages_.begin(), ages_, found->second.age);
        return found->second.texture;
    }
    SDL_Texture* made = make(source, area, width, height);
    if (made == nullptr) {
        return nullptr;
    }
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    // Room is made before the new copy is listed, so it cannot evict itself. With a budget of
    // 1000000, a 100 x 50 copy takes 20000 bytes and the others shrink to 980000 at most; a copy
    // above the whole budget evicts the rest and stays.
    evictTo(budget_ > size ? budget_ - size : 0);
    ages_.push_front(key);
    copies_.emplace(key, Copy{made, size, ages_.begin()});
    bytes_ += size;
    return made;
}

SDL_Texture* ScaledCopies::make(SDL_Texture* source, const SDL_Rect& area, int width,
                                int height) const {
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (made == nullptr) {
        return nullptr;
    }
    // The area replaces the copy's pixels, alpha included, then the copy blends like its source.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const bool drawn = SDL_SetRenderTarget(renderer_, made) == 0 &&
                       SDL_RenderCopy(renderer_, source, &area, nullptr) == 0;
    // The caller's target and the source's blend mode come back even when drawing failed.
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(source, blend);
    if (!drawn) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, blend);
    return made;
}

void ScaledCopies::forget(unsigned sourceId) {
    // Keys sort by source id first, so the copies of one source are neighbours and INT_MIN
    // elsewhere finds the first.
    for (auto it = copies_.lower_bound(
             Key{sourceId, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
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
