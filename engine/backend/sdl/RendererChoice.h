#pragma once

namespace engine::sdl {

// Which renderer draws when nobody asked for one, and how the software renderer shows its
// picture. Call it after SDL_Init (the video driver is known then) and before the window's
// renderer is made. Whatever SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION say wins.
//
// Under SDL's offscreen video driver the default renderer draws through OpenGL over EGL, whose
// software rasteriser loads LLVM (about 60 MB) and keeps memory for every animated frame: there
// the flat software renderer is asked for. And the software renderer, wherever it draws, puts
// its picture straight into the window's surface instead of through a GL texture, which would
// load the GL driver for nothing. True when it asked for the software renderer.
bool preferFlatRenderer();

// The software renderer is about to be made as a fallback: its surface goes without GL too.
void drawSoftwareWithoutGl();

}  // namespace engine::sdl
