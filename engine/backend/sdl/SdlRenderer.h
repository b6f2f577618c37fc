#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/media/Image.h"
#include "engine/scene/Renderer.h"
#include "sdl/Letterbox.h"
#include "sdl/ScaledCopies.h"

namespace engine {
class View;
}

namespace engine::sdl {

// Draws the director's quads with SDL's renderer as textured triangles, so every transform,
// rotation, opacity and colour tint is the one the core computed. Each texture is uploaded the
// first time it is drawn and freed when the engine's texture dies. The view's frame follows the
// window (the view fits the design into it); should the output differ from the frame, the frame
// is letterboxed into it. Backdrops reach the frame's edges, all else stays in the design area.
//
// One renderer at a time: it owns the process-wide texture release hook while it lives.
class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // A frame whose quads are the last frame's, in a window of the same size, is not drawn
    // again: an idle screen costs next to nothing. drewLastFrame tells whether it was.
    void drawFrame(const std::vector<Quad>& quads) override;
    bool drewLastFrame() const { return drew_; }
    // The next frame is drawn whatever it holds (the window was exposed, a picture is wanted).
    void invalidate() { valid_ = false; }

    // The letterbox of the director's view in the current output.
    Letterbox letterbox() const;
    Size outputSize() const;

    // What was drawn last, read back from the output; an empty image on failure.
    Image readPixels() const;

    // Engine textures that have an SDL texture now, and uploads made so far.
    std::size_t liveTextureCount() const { return uploaded_.size(); }
    std::size_t uploadCount() const { return uploads_; }
    // Pictures kept at a drawn size (software renderer only).
    std::size_t scaledCopyCount() const { return scaledCopies_ ? scaledCopies_->count() : 0; }
    std::size_t scaledCopyBytes() const { return scaledCopies_ ? scaledCopies_->bytes() : 0; }

  private:
    SDL_Texture* textureFor(const Texture* texture);
    void forget(Texture& texture);
    // The quad's corners in output pixels with their texture coordinates.
    std::array<SDL_Vertex, 4> cornersOf(const Quad& quad,
                                        const AffineTransform& designToOutput) const;
    // On the software renderer, a scaled upright quad draws from a copy made at its size; the
    // corners then address that copy. Null when the quad draws from its own texture.
    SDL_Texture* scaledCopyFor(const Quad& quad, SDL_Texture* source,
                               std::array<SDL_Vertex, 4>& corners);
    void flush(SDL_Texture* texture);

    // What the last drawn frame showed: its quads with their texture ids (a new texture may
    // reuse a freed one's address) and the output size.
    struct Drawn {
        std::vector<Quad> quads;
        std::vector<unsigned> textureIds;
        Size output;
    };
    bool sameAsDrawn(const std::vector<Quad>& quads, const Size& output) const;
    void remember(const std::vector<Quad>& quads, const Size& output);

    SDL_Renderer* renderer_;
    // SDL's software triangles lose the last pixel row or column of an edge that falls between
    // pixels, which opens seams between neighbouring quads; on that renderer the corners are
    // put on whole pixels, where its coverage is exact.
    bool snapToPixels_ = false;
    Drawn drawn_;
    bool valid_ = false;
    bool drew_ = false;
    std::unordered_set<Texture*> uploaded_;
    // Pixels the software renderer may keep in pictures made at their drawn size.
    static constexpr std::size_t kScaledCopyBudget = 8u << 20;
    std::unique_ptr<ScaledCopies> scaledCopies_;
    std::size_t uploads_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::sdl
