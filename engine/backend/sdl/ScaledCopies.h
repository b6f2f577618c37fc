#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <map>
#include <tuple>

namespace engine::sdl {

// Pictures drawn at another size than they are stored, made once at each size they are drawn
// at. SDL's software renderer resamples a scaled copy through temporary surfaces on every draw,
// which makes a board of growing balls cost a third of a frame; an animation passes through a
// few dozen sizes, so keeping each size as its own texture turns every later draw of it into a
// plain blit. The copies are resampled as SDL's linear scaling would, so the picture is the same.
// The least recently drawn copies go once their pixels pass the budget.
class ScaledCopies {
  public:
    ScaledCopies(SDL_Renderer* renderer, std::size_t byteBudget);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The `area` of `source` (an ARGB8888 texture made from `pixels`, the engine texture's RGBA
    // pixels with rows of `pitch` bytes) resampled to width x height; null when it cannot be made.
    SDL_Texture* copyOf(unsigned sourceId, const unsigned char* pixels, int pitch,
                        const SDL_Rect& area, int width, int height);
    // Drops every copy of a texture that is gone.
    void forget(unsigned sourceId);

    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return copies_.size(); }

  private:
    using Key = std::tuple<unsigned, int, int, int, int, int, int>;
    struct Copy {
        SDL_Texture* texture;
        std::size_t bytes;
        std::list<Key>::iterator age;
    };
    SDL_Texture* make(const unsigned char* pixels, int pitch, const SDL_Rect& area, int width,
                      int height) const;
    void evictTo(std::size_t budget);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::map<Key, Copy> copies_;
    // Most recently drawn first.
    std::list<Key> ages_;
};

}  // namespace engine::sdl
