#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/media/Image.h"

namespace engine {

// Decoded pixels waiting for a backend to upload them. The backend keeps whatever it made of
// them in backendHandle and is told through the release hook when the texture goes. A backend
// that keeps its own copy may let the decoded pixels of a texture from a file go; asked for
// again, they are decoded again from that file.
class Texture : public Ref {
  public:
    // A texture holding the image; null (and nothing autoreleased) for an empty image.
    static Texture* createWithImage(Image image, const std::string& path = {});

    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    Size getPixelSize() const {
        return {static_cast<float>(getPixelWidth()), static_cast<float>(getPixelHeight())};
    }
    // Empty only when pixels that were let go cannot be decoded again (logged).
    const Image& getImage() const;
    const std::vector<unsigned char>& getPixels() const { return getImage().getData(); }
    // Lets the decoded pixels go until they are asked for again; only a texture from a file
    // does (true then).
    bool releasePixels();
    bool holdsPixels() const { return image_.isValid(); }
    // Unique over the run; never reused.
    unsigned getId() const { return id_; }
    // The file it came from, "" for a texture made in memory (text, tests).
    const std::string& getPath() const { return path_; }

    // Filled by the renderer that uploaded the pixels.
    void* backendHandle = nullptr;

    // Called from the destructor of every texture whose backendHandle is set, so the backend can
    // free what it made. One hook for the process; an empty function removes it.
    using ReleaseHook = std::function<void(Texture& texture)>;
    static void setReleaseHook(ReleaseHook hook);

    ~Texture() override;

  private:
    Texture() = default;
    template <class T, class Init>
    friend T* createAutoreleased(Init&& init);

    // Mutable: pixels that were let go are decoded again on demand.
    mutable Image image_;
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    unsigned id_ = 0;
};

}  // namespace engine
