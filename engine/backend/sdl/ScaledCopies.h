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
// plain blit. The copies are drawn by the renderer's own linear scaling, so the picture is the
// same, and need no pixels of the source beside its texture.
// The least recently drawn copies go once their pixels pass the budget.
class ScaledCopies {
  public:
    ScaledCopies(SDL_Renderer* renderer, std::size_t byteBudget);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The `area` of `source` (the texture of the engine texture `sourceId`) drawn at width x
    // height; null when it cannot be made.
    SDL_Texture* copyOf(unsigned sourceId, SDL_Texture* source, const SDL_Rect& area, int width,
                        int height);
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
    SDL_Texture* make(SDL_Texture* source, const SDL_Rect& area, int width, int height) const;
    void evictTo(std::size_t budget);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::map<Key, Copy> copies_;
    // Most recently drawn first.
    std::list<Key> ages_;
};

}  // namespace engine::sdl
