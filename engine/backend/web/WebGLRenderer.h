#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {
class View;
}

namespace engine::web {

// Draws the director's quads with WebGL 1: one shader, one vertex buffer filled per frame, one
// draw call per run of quads that share a texture. A texture is uploaded the first time a quad
// shows it and deleted with it. Needs a current WebGL context.
//
// The browser may take the context away (a phone's tab in the background, a GPU reset): while
// it is lost nothing is drawn, and once it is back the shader and buffers are made again and
// every texture is uploaded anew from the pixels the engine keeps, the next time it shows.
class WebGLRenderer : public Renderer {
  public:
    WebGLRenderer();
    ~WebGLRenderer() override;
    WebGLRenderer(const WebGLRenderer&) = delete;
    WebGLRenderer& operator=(const WebGLRenderer&) = delete;

    // Whether the shader compiled and linked; a renderer that is not ready draws nothing.
    bool isReady() const { return program_ != 0; }

    void drawFrame(const std::vector<Quad>& quads) override;

    // The context is gone: the GPU's objects with it.
    void contextLost();
    // The context is back, empty: makes the shader and buffers again; false when the shader
    // no longer builds.
    bool contextRestored();

    // Draw calls of the last frame (one per texture run).
    int getLastDrawCalls() const { return lastDrawCalls_; }

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };

    bool makeObjects();
    void forget(Texture& texture);
    unsigned textureOf(const Texture* texture);
    void appendQuad(const Quad& quad, const View& view, float textureWidth, float textureHeight);
    void flush(unsigned texture, int firstQuad, int quadCount);

    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned whiteTexture_ = 0;
    int indexCapacityQuads_ = 0;
    std::vector<Vertex> vertices_;
    // Textures with a handle of this context, so a new context can ask for them all again.
    std::unordered_set<Texture*> uploaded_;
    bool lost_ = false;
    int lastDrawCalls_ = 0;
};

}  // namespace engine::web
