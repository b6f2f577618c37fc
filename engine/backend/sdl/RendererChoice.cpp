#include "sdl/RendererChoice.h"

#include <SDL.h>

#include <cstring>

namespace engine::sdl {

bool preferFlatRenderer() {
    // A hint of normal priority gives way to the environment variable of the same name, so a
    // renderer asked for by the person running the game wins.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
    const bool chose = offscreen && SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software") == SDL_TRUE;
    const char* renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer != nullptr && std::strcmp(renderer, "software") == 0) {
        drawSoftwareWithoutGl();
    }
    return chose;
}

void drawSoftwareWithoutGl() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace engine::sdl
