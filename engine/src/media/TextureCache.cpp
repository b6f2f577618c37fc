/*
 * Shares one texture per image file, keyed by resolved path, and also takes ready-made textures
 * under any key. The map holds a counted reference to each texture, so an entry lives until it is
 * removed, replaced or found unused.
 */
#include "engine/media/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() {
    removeAll();
}

Texture* TextureCache::addImage(const std::string& name) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        logOnce("image:" + name, "TextureCache: image not found: %s", name.c_str());
        return nullptr;
    }
    if (auto found = textures_.find(path); found != textures_.end()) {
        return found->second;
    }
    Image image;
    if (!image.initWithImageFile(path)) {
        // A failure is not stored, so each later call tries the file again, but the message is
        // logged once.
        logOnce("image-bad:" + path, "TextureCache: cannot decode %s", path.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithImage(std::move(image), path);
    if (texture == nullptr) {
        return nullptr;
    }
    textures_[path] = texture;
    return texture;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (texture == nullptr || key.empty()) {
        return;
    }
    textures_[key] = texture;
}

// The text is tried as a stored key first, which finds textures from addTexture, and then as a
// file name resolved to the path addImage uses. It never loads anything.
Texture* TextureCache::getTextureForKey(const std::string& nameOrKey) const {
    if (auto found = textures_.find(nameOrKey); found != textures_.end()) {
        return found->second;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(nameOrKey);
    if (auto found = textures_.find(path); !path.empty() && found != textures_.end()) {
        return found->second;
    }
    return nullptr;
}

// Takes out the first entry in key order that holds the texture; the same texture under another
// key stays there.
void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            const RefPtr<Texture> held = std::move(it->second);  // goes after the entry
            textures_.erase(it);
            return;
        }
    }
}

std::size_t TextureCache::removeUnusedTextures() {
    std::size_t removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the map's own reference is the only one left, so erasing the entry
        // destroys the texture.
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeAll() {
    // Emptied before the textures go, so none sees itself in the cache.
    std::map<std::string, RefPtr<Texture>> textures;
    textures.swap(textures_);
}

}  // namespace engine
