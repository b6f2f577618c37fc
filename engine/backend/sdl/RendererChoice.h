#pragma once

namespace engine::sdl {

// Under SDL's offscreen video driver the default renderer draws through OpenGL over EGL, whose
// software rasteriser loads LLVM (about 60 MB) and keeps memory for every animated frame. There
// the flat software renderer is asked for, drawing straight into the window's own surface,
// unless SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION say otherwise. Call it after
// SDL_Init (the video driver is known then) and before the window's renderer is made.
// True when it chose the software renderer.
bool preferFlatRendererOffscreen();

}  // namespace engine::sdl
