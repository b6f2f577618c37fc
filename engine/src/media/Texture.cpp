/*
 * Wraps a valid image as a texture with its own id, counted up from 1, and lets one process-wide
 * hook run when a texture that has a backendHandle is destroyed.
 */
#include "engine/Texture.h"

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
        texture.image_ = std::move(image);
        texture.path_ = path;
        texture.id_ = nextId();
        return true;
    });
}

void Texture::setReleaseHook(ReleaseHook hook) {
    releaseHook() = std::move(hook);
}

Texture::~Texture() {
    // Textures without a handle never reach the hook.
    if (backendHandle != nullptr && releaseHook()) {
        releaseHook()(*this);
    }
}

}  // namespace engine
