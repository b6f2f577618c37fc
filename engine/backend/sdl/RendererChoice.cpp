#include "sdl/RendererChoice.h"

#include <SDL.h>

#include <cstring>

namespace engine::sdl {

bool preferFlatRendererOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") != 0) {
        return false;
    }
    // A hint of normal priority gives way to the environment variable of the same name, so a
    // renderer asked for by the person running the game wins.
    const bool renderer = SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software") == SDL_TRUE;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return renderer;
}

}  // namespace engine::sdl
