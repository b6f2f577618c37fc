/*
 * Turns a frame's list of quads into WebGL draw calls. drawFrame looks up each quad's texture,
 * puts its corners into a vertex list in clip space, uploads that list and then draws it run by
 * run through flush. makeObjects builds the program, the buffers and the white texture, both for
 * the constructor and after a lost context comes back. A texture's backendHandle and its entry in
 * uploaded_ must agree: textureOf sets both, while forget and contextRestored clear both.
 */
#include "web/WebGLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "common/TextureCorners.h"
#include "engine/base/Log.h"
#include "engine/media/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace engine::web {
namespace {

// Positions arrive in clip space; the colour tints the texel and carries the opacity.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// A quad without a texture samples the white texel, 1.0 in each channel, so the product is its own
// colour and one shader serves both cases.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D image;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(image, vUv) * vColor;
}
)";

// Attribute slots shared by link, which binds them to the shader's names, and drawFrame, which
// points them into the vertex buffer.
constexpr GLuint kPosition = 0, kUv = 1, kColor = 2;

// The shader, or 0 with a log line when it does not compile.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        logError("WebGLRenderer: the %s shader does not compile: %s",
                 kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The program of the two shaders, or 0 with a log line when one does not compile or they do
// not link.
GLuint link() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    // GL ignores a delete of 0, so both can be passed whichever of them failed.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings only take effect at the next link, so they must come before glLinkProgram.
    glBindAttribLocation(program, kPosition, "position");
    glBindAttribLocation(program, kUv, "uv");
    glBindAttribLocation(program, kColor, "color");
    glLinkProgram(program);
    // The program still holds its attached shaders; GL frees them when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[512] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        logError("WebGLRenderer: the shaders do not link: %s", text);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Makes a texture from RGBA rows and returns its name, which the caller then owns. The new texture
// stays bound to GL_TEXTURE_2D.
GLuint upload(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // WebGL 1 samples textures of any size only without mipmaps and with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows follow each other without padding, width * 4 bytes each.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

}  // namespace

// The result of makeObjects is not needed here: a failed build leaves program_ at 0, which isReady
// reports. The hook captures this, so it must not outlive the renderer.
WebGLRenderer::WebGLRenderer() {
    makeObjects();
    Texture::setReleaseHook([this](Texture& texture) { forget(texture); });
}

WebGLRenderer::~WebGLRenderer() {
    Texture::setReleaseHook({});
    // Textures can outlive the renderer. With the handle cleared, a later renderer uploads them
    // itself instead of binding a name from this one.
    for (Texture* texture : uploaded_) {
        texture->backendHandle = nullptr;
    }
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
}

// On a failed link this returns before any buffer or texture is made, with program_ at 0 so that
// drawFrame stays idle.
bool WebGLRenderer::makeObjects() {
    program_ = link();
    if (program_ == 0) {
        return false;
    }
    glUseProgram(program_);
    // glUniform1i writes to the program in use, so glUseProgram comes first. The 0 is the texture
    // unit that drawFrame selects with GL_TEXTURE0.
    glUniform1i(glGetUniformLocation(program_, "image"), 0);

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The new index buffer has no contents yet; 0 makes the next drawFrame with quads fill it.
    indexCapacityQuads_ = 0;
    const unsigned char white[4] = {255, 255, 255, 255};
    whiteTexture_ = upload(1, 1, white);

    // Texture pixels are straight alpha.
    glEnable(GL_BLEND);
    // An opacity of 51 is an alpha of 0.2, giving 0.2 of the quad's colour plus 0.8 of what is
    // already there.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The quads all lie at depth 0, so their order in the list alone decides which covers which.
    glDisable(GL_DEPTH_TEST);
    return true;
}

// A texture this renderer never uploaded is not in uploaded_, so nothing is deleted for it. While
// the context is lost the name is already gone, and only the bookkeeping is done.
void WebGLRenderer::forget(Texture& texture) {
    if (uploaded_.erase(&texture) > 0 && !lost_) {
        const auto id =
            static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(texture.backendHandle));
        glDeleteTextures(1, &id);
    }
    texture.backendHandle = nullptr;
}

// The handles stay as they are until contextRestored. Textures released in between still leave
// uploaded_ through forget, so the loop there meets no dangling pointer.
void WebGLRenderer::contextLost() {
    lost_ = true;
}

bool WebGLRenderer::contextRestored() {
    lost_ = false;
    // The old names mean nothing to the new context; each texture is uploaded again when next
    // drawn.
    for (Texture* texture : uploaded_) {
        texture->backendHandle = nullptr;
    }
    uploaded_.clear();
    // Cleared, not deleted: the names belong to the old context, and in the new one the same
    // numbers may come to stand for other objects. If makeObjects then fails, program_ is still 0.
    program_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    return makeObjects();
}

// The GL name travels as an integer inside the backendHandle pointer. 0 is no texture's name, so a
// null handle can mean "not uploaded yet". A texture without any pixels is drawn with the white
// one.
unsigned WebGLRenderer::textureOf(const Texture* texture) {
    if (texture == nullptr || texture->getPixelWidth() <= 0 || texture->getPixelHeight() <= 0) {
        return whiteTexture_;
    }
    if (texture->backendHandle == nullptr) {
        const GLuint id = upload(texture->getPixelWidth(), texture->getPixelHeight(),
                                 texture->getPixels().data());
        // The handle is the renderer's to fill, even on a texture the scene holds as const.
        auto* owner = const_cast<Texture*>(texture);
        owner->backendHandle = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        uploaded_.insert(owner);
    }
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(texture->backendHandle));
}

void WebGLRenderer::appendQuad(const Quad& quad, const View& view, float textureWidth,
                               float textureHeight) {
    // Design points to clip space through the view's scale and viewport.
    const Size frame = view.getFrameSize();
    const Rect viewport = view.getViewportRect();
    const float sx = view.getScaleX(), sy = view.getScaleY();
    auto clip = [&](const Point& design) {
        const float px = viewport.origin.x + design.x * sx;
        const float py = viewport.origin.y + design.y * sy;
        // With a frame 800 wide, a viewport starting at 100 and a scale of 2, design x 150 becomes
        // pixel 400 and clip 0, the middle. y is not flipped: a larger design y is higher on the
        // canvas.
        return Point(px / frame.width * 2.0f - 1.0f, py / frame.height * 2.0f - 1.0f);
    };
    const Rect& r = quad.rect;
    // Goes round the rectangle, which drawFrame's index pattern 0 1 2, 0 2 3 relies on to split it
    // along one diagonal.
    const Point corners[4] = {
        clip(quad.transform.apply(Point(r.getMinX(), r.getMinY()))),
        clip(quad.transform.apply(Point(r.getMaxX(), r.getMinY()))),
        clip(quad.transform.apply(Point(r.getMaxX(), r.getMaxY()))),
        clip(quad.transform.apply(Point(r.getMinX(), r.getMaxY()))),
    };
    const std::array<Point, 4> uvs = textureCorners(quad, textureWidth, textureHeight);
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, quad.color.r,
                             quad.color.g, quad.color.b, quad.opacity});
    }
}

// Draws a run with the buffers and attributes drawFrame has set up, so it is only valid after
// that.
void WebGLRenderer::flush(unsigned texture, int firstQuad, int quadCount) {
    if (quadCount == 0) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // The offset is in bytes: a run starting at quad 10 begins at 10 * 6 * 2 = 120.
    glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstQuad) * 6 *
                                                 sizeof(std::uint16_t)));
    ++lastDrawCalls_;
}

void WebGLRenderer::drawFrame(const std::vector<Quad>& quads) {
    const View* view = Director::getInstance()->getView();
    // Reset before the early returns, so a skipped frame reports 0 calls.
    lastDrawCalls_ = 0;
    if (view == nullptr || lost_ || program_ == 0) {
        return;
    }
    const Size frame = view->getFrameSize();
    // Covers the whole frame, because appendQuad divides by the frame's size. Keeping quads inside
    // the design's area is left to the scissor.
    glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // 16-bit indices reach 16384 quads a batch; a frame of the game holds a few hundred.
    constexpr int kMaxQuads = 16384;
    // The last quad of a full batch uses vertices 65532 to 65535, the top of the 16-bit range.
    // Quads beyond the limit are left out of the frame.
    const int count = std::min<int>(static_cast<int>(quads.size()), kMaxQuads);
    if (count == 0) {
        return;
    }
    // The index pattern does not depend on the quads, so it is rebuilt only when a frame needs
    // more than before: after 300 quads, 200 reuse it and 301 write it anew.
    if (count > indexCapacityQuads_) {
        std::vector<std::uint16_t> indices;
        indices.reserve(static_cast<std::size_t>(count) * 6);
        for (int q = 0; q < count; ++q) {
            // Quad 2 has base 8 and the indices 8 9 10, 8 10 11.
            const auto base = static_cast<std::uint16_t>(q * 4);
            for (const int corner : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(static_cast<std::uint16_t>(base + corner));
            }
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexCapacityQuads_ = count;
    }

    vertices_.clear();
    std::vector<unsigned> textures;
    textures.reserve(static_cast<std::size_t>(count));
    for (int q = 0; q < count; ++q) {
        const Quad& quad = quads[static_cast<std::size_t>(q)];
        // Quads without a texture all get the white one's name, so neighbours among them can share
        // a run.
        textures.push_back(textureOf(quad.texture));
        const bool textured = quad.texture != nullptr && quad.texture->getPixelWidth() > 0;
        appendQuad(quad, *view, textured ? quad.texture->getPixelSize().width : 1.0f,
                   textured ? quad.texture->getPixelSize().height : 1.0f);
    }

    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));

    // Backdrops reach the canvas's edges; everything else stays inside the design's viewport.
    const Rect viewport = view->getViewportRect();
    // The edges are rounded, then subtracted: 100.4 to 699.6 gives 100 to 700, 600 wide. glScissor
    // rejects a negative size, hence the lower bound of 0.
    const auto left = static_cast<GLint>(std::lround(std::max(0.0f, viewport.getMinX())));
    const auto bottom = static_cast<GLint>(std::lround(std::max(0.0f, viewport.getMinY())));
    const auto right = static_cast<GLint>(std::lround(std::min(frame.width, viewport.getMaxX())));
    const auto top = static_cast<GLint>(std::lround(std::min(frame.height, viewport.getMaxY())));
    glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
    const auto backdrop = [&](int q) { return quads[static_cast<std::size_t>(q)].backdrop; };

    int runStart = 0;
    // Runs keep the list's order, since blending depends on it: textures A A B A give three calls,
    // not two. q goes one past the end to flush the last run, and q == count is tested first so
    // that nothing is read there.
    for (int q = 1; q <= count; ++q) {
        if (q == count ||
            textures[static_cast<std::size_t>(q)] != textures[static_cast<std::size_t>(runStart)] ||
            backdrop(q) != backdrop(runStart)) {
            if (backdrop(runStart)) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                glEnable(GL_SCISSOR_TEST);
            }
            flush(textures[static_cast<std::size_t>(runStart)], runStart, q - runStart);
            runStart = q;
        }
    }
    // glClear obeys the scissor too; left on, it would keep the next frame from clearing the
    // canvas's edges.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::web
