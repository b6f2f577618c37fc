/*
 * Turns a list of quads into batches of SDL triangles and skips the work when the picture is
 * unchanged. drawFrame() compares the list with the remembered one, clears, works out the
 * design-to-output transform and two clip rectangles, then collects vertices until the texture or
 * the clip changes and flush() sends them. textureFor() uploads on demand and keeps the SDL handle
 * on the engine's texture; the release hook leads back to forget() through the file-wide active
 * pointer. On the software renderer corners are rounded and scaled pictures may come from
 * ScaledCopies. Nothing here presents the frame or destroys the SDL renderer.
 */
#include "sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "common/TextureCorners.h"
#include "engine/base/Log.h"
#include "engine/media/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace engine::sdl {
namespace {

SdlRenderer* active = nullptr;

// Rounds after the transform, in output pixels: a corner at 10.4 lands on 10 and one at 10.6 on
// 11. Neighbours whose shared edge comes out at the same value stay joined.
SDL_Vertex vertex(const AffineTransform& toOutput, float x, float y, float u, float v,
                  SDL_Color color, bool snap) {
    Point p = toOutput.apply(Point(x, y));
    if (snap) {
        p = Point(std::round(p.x), std::round(p.y));
    }
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{u, v}};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // A failed query counts as not software. The scaled copies are made only when snapping is on,
    // and scaledCopyFor() relies on that for whole-pixel corners.
    snapToPixels_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (snapToPixels_) {
        scaledCopies_ = std::make_unique<ScaledCopies>(renderer, kScaledCopyBudget);
    }
    if (active != nullptr) {
        logError("SdlRenderer: another renderer is still active");
    }
    active = this;
    Texture::setReleaseHook([](Texture& texture) {
        if (active != nullptr) {
            active->forget(texture);
        }
    });
}

// The SDL renderer given to the constructor must still exist here, since its textures are
// destroyed one by one.
SdlRenderer::~SdlRenderer() {
    scaledCopies_.reset();
    // Textures that outlive the renderer must not keep a handle into it.
    for (Texture* texture : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->backendHandle));
        texture->backendHandle = nullptr;
    }
    uploaded_.clear();
    if (active == this) {
        Texture::setReleaseHook({});
        active = nullptr;
    }
}

Size SdlRenderer::outputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

Letterbox SdlRenderer::letterbox() const {
    const View* view = Director::getInstance()->getView();
    const Size frame = view != nullptr ? view->getFrameSize() : outputSize();
    return Letterbox::fit(frame, outputSize());
}

bool SdlRenderer::sameAsDrawn(const std::vector<Quad>& quads, const Size& output) const {
    // The counts must match before the loop, so that one index serves both lists; the remembered
    // textureIds run parallel to the remembered quads.
    if (!valid_ || output != drawn_.output || quads.size() != drawn_.quads.size()) {
        return false;
    }
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const Quad& a = quads[i];
        const Quad& b = drawn_.quads[i];
        // Ids are compared, with 0 for no texture; the remembered quad's texture pointer may be
        // stale by now and is not followed.
        const unsigned id = a.texture != nullptr ? a.texture->getId() : 0;
        if (id != drawn_.textureIds[i] || a.textureRect != b.textureRect ||
            a.textureRotated != b.textureRotated || a.rect != b.rect ||
            a.transform != b.transform || a.color != b.color || a.opacity != b.opacity) {
            return false;
        }
    }
    return true;
}

void SdlRenderer::remember(const std::vector<Quad>& quads, const Size& output) {
    drawn_.quads = quads;
    drawn_.textureIds.clear();
    for (const Quad& quad : quads) {
        drawn_.textureIds.push_back(quad.texture != nullptr ? quad.texture->getId() : 0);
    }
    drawn_.output = output;
    valid_ = true;
}

void SdlRenderer::drawFrame(const std::vector<Quad>& quads) {
    const Size output = outputSize();
    drew_ = !sameAsDrawn(quads, output);
    if (!drew_) {
        return;
    }
    remember(quads, output);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The letterbox bars keep this black, as both clip rectangles lie inside the frame's area.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const View* view = Director::getInstance()->getView();
    if (view == nullptr) {
        return;
    }
    // Design points to output pixels: the view's scale and viewport, then the letterbox, with
    // y turned downwards.
    const Letterbox box = letterbox();
    const Rect viewport = view->getViewportRect();
    // Worked through: with a box scale of 1 and no offset, a frame 600 high, a viewport origin at
    // y 50 and a view scale of 2, design y 0 goes to 600 - 50 = 550 and design y 250 to 550 - 500
    // = 50, so a greater design y ends up higher on the screen.
    const AffineTransform designToOutput{
        box.scale * view->getScaleX(),
        0.0f,
        0.0f,
        -box.scale * view->getScaleY(),
        box.offset.x + box.scale * viewport.origin.x,
        box.offset.y + box.scale * (box.frameSize.height - viewport.origin.y)};
    // Backdrops reach the frame's edges; everything else stays inside the design's viewport.
    const Rect area = box.area();
    const Size designSize = view->getDesignResolutionSize();
    const Point designTopLeft = designToOutput.apply(Point(0.0f, designSize.height));
    const Point designBottomRight = designToOutput.apply(Point(designSize.width, 0.0f));
    // Rounds the edges and subtracts, instead of rounding the width: 10.4 to 20.6 gives x 10 and
    // width 11. Rectangles that share an edge then meet without a gap, and an inverted one becomes
    // empty.
    const auto pixels = [](float left, float top, float right, float bottom) {
        const long x = std::lround(left), y = std::lround(top);
        return SDL_Rect{static_cast<int>(x), static_cast<int>(y),
                        static_cast<int>(std::max(0L, std::lround(right) - x)),
                        static_cast<int>(std::max(0L, std::lround(bottom) - y))};
    };
    const SDL_Rect frameClip =
        pixels(area.getMinX(), area.getMinY(), area.getMaxX(), area.getMaxY());
    const SDL_Rect designClip =
        pixels(std::max(designTopLeft.x, area.getMinX()), std::max(designTopLeft.y, area.getMinY()),
               std::min(designBottomRight.x, area.getMaxX()),
               std::min(designBottomRight.y, area.getMaxY()));

    // Consecutive quads of one texture and one clip go out as one batch.
    SDL_Texture* batchTexture = nullptr;
    // Matches the design clip set next; the two must agree, because the loop changes the clip just
    // when this flag flips.
    bool batchBackdrop = false;
    SDL_RenderSetClipRect(renderer_, &designClip);
    for (const Quad& quad : quads) {
        if (quad.opacity == 0) {
            continue;
        }
        SDL_Texture* texture = nullptr;
        if (quad.texture != nullptr) {
            texture = textureFor(quad.texture);
            // A picture that cannot be uploaded is left out; going on with null would draw its
            // rectangle in plain colour.
            if (texture == nullptr) {
                continue;
            }
        }
        std::array<SDL_Vertex, 4> corners = cornersOf(quad, designToOutput);
        // Done before the batch check, because a copy is a different SDL texture and cannot share
        // a batch with its source. Without a copy the corners are still as cornersOf() made them.
        if (scaledCopies_ && texture != nullptr) {
            if (SDL_Texture* copy = scaledCopyFor(quad, texture, corners)) {
                texture = copy;
            }
        }
        // Quads collected so far belong to the old texture and clip, so they go out before either
        // changes. Draw order is kept: a texture that returns later starts a new batch.
        if (texture != batchTexture || quad.backdrop != batchBackdrop) {
            flush(batchTexture);
            batchTexture = texture;
            if (quad.backdrop != batchBackdrop) {
                batchBackdrop = quad.backdrop;
                SDL_RenderSetClipRect(renderer_, batchBackdrop ? &frameClip : &designClip);
            }
        }
        // Indices count from the start of the batch. The second quad has first = 4 and adds 4, 5,
        // 6 and 4, 6, 7: two triangles sharing the diagonal from top-left to bottom-right.
        const int first = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), corners.begin(), corners.end());
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(first + corner);
        }
    }
    flush(batchTexture);
}

std::array<SDL_Vertex, 4> SdlRenderer::cornersOf(const Quad& quad,
                                                 const AffineTransform& designToOutput) const {
    const AffineTransform toOutput = quad.transform.then(designToOutput);
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.opacity};
    const Rect& r = quad.rect;
    const float left = r.origin.x;
    const float right = r.origin.x + r.size.width;
    const float bottom = r.origin.y;
    const float top = r.origin.y + r.size.height;

    // Texture coordinates of the corners, bottom-left first; the whole texture when untextured.
    std::array<Point, 4> uv = {Point(0.0f, 1.0f), Point(1.0f, 1.0f), Point(1.0f, 0.0f),
                               Point(0.0f, 0.0f)};
    if (quad.texture != nullptr) {
        uv = textureCorners(quad, static_cast<float>(quad.texture->getPixelWidth()),
                            static_cast<float>(quad.texture->getPixelHeight()));
    }
    // Top-left, top-right, bottom-right, bottom-left of the quad's own rectangle.
    return {vertex(toOutput, left, top, uv[3].x, uv[3].y, color, snapToPixels_),
            vertex(toOutput, right, top, uv[2].x, uv[2].y, color, snapToPixels_),
            vertex(toOutput, right, bottom, uv[1].x, uv[1].y, color, snapToPixels_),
            vertex(toOutput, left, bottom, uv[0].x, uv[0].y, color, snapToPixels_)};
}

SDL_Texture* SdlRenderer::scaledCopyFor(const Quad& quad, SDL_Texture* source,
                                        std::array<SDL_Vertex, 4>& corners) {
    const Texture* texture = quad.texture;
    const Rect& t = quad.textureRect;
    const SDL_FPoint& a = corners[0].position;
    const SDL_FPoint& b = corners[1].position;
    const SDL_FPoint& c = corners[2].position;
    const SDL_FPoint& d = corners[3].position;
    // Only an upright rectangle of whole texture pixels drawn at another whole-pixel size.
    const bool upright = a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x;
    // The casts drop fractions, and the comparison below casts back to find them: an origin of
    // 12.5 becomes 12 and fails.
    const SDL_Rect area{static_cast<int>(t.origin.x), static_cast<int>(t.origin.y),
                        static_cast<int>(t.size.width), static_cast<int>(t.size.height)};
    const bool wholePixels =
        static_cast<float>(area.x) == t.origin.x && static_cast<float>(area.y) == t.origin.y &&
        static_cast<float>(area.w) == t.size.width && static_cast<float>(area.h) == t.size.height;
    // The exact float comparison behind upright works because vertex() has rounded the corners. A
    // flip or a half turn still passes; a quarter turn does not.
    if (!upright || quad.textureRotated || !wholePixels) {
        return nullptr;
    }
    const int width = static_cast<int>(std::fabs(b.x - a.x));
    const int height = static_cast<int>(std::fabs(d.y - a.y));
    // At its own size nothing needs scaling, and a side of 0 has no pixels to make.
    if ((width == area.w && height == area.h) || width == 0 || height == 0) {
        return nullptr;
    }
    // Goes by the engine's texture id, the same one forget() drops copies by.
    SDL_Texture* copy = scaledCopies_->copyOf(texture->getId(), source, area, width, height);
    if (copy == nullptr) {
        return nullptr;
    }
    // The copy holds the area alone: its corners are the area's, flips kept.
    const float textureWidth = static_cast<float>(texture->getPixelWidth());
    const float textureHeight = static_cast<float>(texture->getPixelHeight());
    // Rounding can put a corner a hair outside the copy (-0.0000001), and SDL then refuses the
    // whole batch: the corners are held to the copy's edges.
    for (SDL_Vertex& corner : corners) {
        // From the whole texture's coordinates to the copy's: in a texture 256 wide, with an area
        // at x 64 and 32 wide, u 0.25 gives (64 - 64) / 32 = 0 and u 0.375 gives (96 - 64) / 32 =
        // 1.
        corner.tex_coord.x =
            std::clamp((corner.tex_coord.x * textureWidth - t.origin.x) / t.size.width, 0.0f, 1.0f);
        corner.tex_coord.y = std::clamp(
            (corner.tex_coord.y * textureHeight - t.origin.y) / t.size.height, 0.0f, 1.0f);
    }
    return copy;
}

void SdlRenderer::flush(SDL_Texture* texture) {
    if (vertices_.empty()) {
        return;
    }
    if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0) {
        logOnce("sdl:geometry", "SdlRenderer: drawing failed: %s", SDL_GetError());
    }
    // Emptied after a failure too, or the refused corners would be sent again with the next
    // batch's texture.
    vertices_.clear();
    indices_.clear();
}

SDL_Texture* SdlRenderer::textureFor(const Texture* texture) {
    if (texture->backendHandle != nullptr) {
        return static_cast<SDL_Texture*>(texture->backendHandle);
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          texture->getPixelWidth(), texture->getPixelHeight());
    // The short circuit keeps a null texture out of SDL_UpdateTexture. The row pitch is 4 bytes a
    // pixel without padding, so 400 for a picture 100 wide.
    if (made == nullptr || SDL_UpdateTexture(made, nullptr, texture->getPixels().data(),
                                             texture->getPixelWidth() * 4) != 0) {
        // A failed upload leaves the handle null, so the next drawn frame tries again; logOnce
        // keeps that from filling the log.
        logOnce("sdl:texture:" + std::to_string(texture->getId()),
                "SdlRenderer: cannot upload a %d x %d texture %s: %s", texture->getPixelWidth(),
                texture->getPixelHeight(), texture->getPath().c_str(), SDL_GetError());
        if (made != nullptr) {
            SDL_DestroyTexture(made);
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    // The handle is the renderer's cache slot on the engine's texture.
    auto* owner = const_cast<Texture*>(texture);
    owner->backendHandle = made;
    // SDL keeps the pixels now; a texture from a file need not keep its own (decoded again
    // should they be wanted, by another renderer or a test).
    owner->releasePixels();
    uploaded_.insert(owner);
    ++uploads_;
    return made;
}

void SdlRenderer::forget(Texture& texture) {
    if (scaledCopies_) {
        scaledCopies_->forget(texture.getId());
    }
    // The hook can also run for a texture that was not uploaded here; erase returns 0 for it and
    // there is nothing to destroy.
    if (uploaded_.erase(&texture) > 0) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.backendHandle));
    }
    texture.backendHandle = nullptr;
}

Image SdlRenderer::readPixels() const {
    const Size size = outputSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    Image image;
    if (width <= 0 || height <= 0) {
        return image;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        logError("SdlRenderer: cannot read the frame back: %s", SDL_GetError());
        return image;
    }
    // The window has no see-through parts; what was read is what shows.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    image.initWithRawData(width, height, std::move(pixels));
    return image;
}

}  // namespace engine::sdl
