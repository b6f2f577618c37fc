#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

// Decoded pixels waiting for a backend to upload them. The backend keeps whatever it made of
// them in backendHandle and is told through the release hook when the texture goes.
class Texture : public Ref {
  public:
    // A texture holding the image; null (and nothing autoreleased) for an empty image.
    static Texture* createWithImage(Image image, const std::string& path = {});

    int getPixelWidth() const { return image_.getWidth(); }
    int getPixelHeight() const { return image_.getHeight(); }
    Size getPixelSize() const {
        return {static_cast<float>(getPixelWidth()), static_cast<float>(getPixelHeight())};
    }
    const Image& getImage() const { return image_; }
    const std::vector<unsigned char>& getPixels() const { return image_.getData(); }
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

    Image image_;
    std::string path_;
    unsigned id_ = 0;
};

}  // namespace engine
