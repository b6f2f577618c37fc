#pragma once

#include <cstdint>
#include <vector>

#include "engine/Renderer.h"

namespace engine {
class View;
}

namespace engine::web {

// Draws the director's quads with WebGL 1: one shader, one vertex buffer filled per frame, one
// draw call per run of quads that share a texture. A texture is uploaded the first time a quad
// shows it and deleted with it. Needs a current WebGL context.
class WebGLRenderer : public Renderer {
  public:
    WebGLRenderer();
    ~WebGLRenderer() override;
    WebGLRenderer(const WebGLRenderer&) = delete;
    WebGLRenderer& operator=(const WebGLRenderer&) = delete;

    void drawFrame(const std::vector<Quad>& quads) override;

    // Draw calls of the last frame (one per texture run).
    int getLastDrawCalls() const { return lastDrawCalls_; }

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };

    unsigned textureOf(const Texture* texture);
    void appendQuad(const Quad& quad, const View& view, float textureWidth, float textureHeight);
    void flush(unsigned texture, int firstQuad, int quadCount);

    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned whiteTexture_ = 0;
    int indexCapacityQuads_ = 0;
    std::vector<Vertex> vertices_;
    int lastDrawCalls_ = 0;
};

}  // namespace engine::web
