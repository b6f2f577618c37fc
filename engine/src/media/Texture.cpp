/*
 * Holds an image's size, path and id, with pixels that can be dropped and decoded again on demand.
 * A texture with a path may give up its pixels through releasePixels, and getImage then reloads
 * them from that path.
 */
#include "engine/media/Texture.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

Texture::ReleaseHook& releaseHook() {
    static Texture::ReleaseHook hook;
    return hook;
}

unsigned nextId() {
    static unsigned counter = 0;
    return ++counter;
}

}  // namespace

Texture* Texture::createWithImage(Image image, const std::string& path) {
    if (!image.isValid()) {
        return nullptr;
    }
    return createAutoreleased<Texture>([&](Texture& texture) {
        // The size is read before the image is moved away, and stays known after the pixels are
        // released.
        texture.width_ = image.getWidth();
        texture.height_ = image.getHeight();
        texture.image_ = std::move(image);
        texture.path_ = path;
        texture.id_ = nextId();
        return true;
    });
}

const Image& Texture::getImage() const {
    if (!image_.isValid() && !path_.empty()) {
        Image decoded;
        // A file whose size has changed is refused, since width_ and height_ are already in use;
        // the caller then gets an invalid image.
        if (decoded.initWithImageFile(path_) && decoded.getWidth() == width_ &&
            decoded.getHeight() == height_) {
            image_ = std::move(decoded);
        } else {
            logOnce("texture-reload:" + path_, "Texture: cannot decode %s again", path_.c_str());
        }
    }
    return image_;
}

bool Texture::releasePixels() {
    // Without a path there is nothing to decode from again, so the pixels stay.
    if (path_.empty()) {
        return false;
    }
    image_ = Image();
    return true;
}

void Texture::setReleaseHook(ReleaseHook hook) {
    releaseHook() = std::move(hook);
}

Texture::~Texture() {
    if (backendHandle != nullptr && releaseHook()) {
        releaseHook()(*this);
    }
}

}  // namespace engine
