#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/media/Texture.h"

namespace engine {

// Textures loaded from image files, one per full path. The cache holds a reference to each; the
// pointers it hands out stay valid until the texture is removed from it (retain to keep longer).
class TextureCache {
  public:
    static TextureCache* getInstance();

    // The texture of an image resource (resolved through FileUtils); null when the file is
    // missing (logged once by name) or not a readable PNG.
    Texture* addImage(const std::string& name);
    // Caches a texture made elsewhere under a key of the caller's choice.
    void addTexture(Texture* texture, const std::string& key);
    // A cached texture by name (resolved like addImage) or key; null when not loaded.
    Texture* getTextureForKey(const std::string& nameOrKey) const;

    void removeTexture(Texture* texture);
    // Drops every texture nothing but the cache holds (the pictures of screens that are gone);
    // how many went. The director calls it once a scene switch has settled.
    std::size_t removeUnusedTextures();
    void removeAll();
    std::size_t getCount() const { return textures_.size(); }

    ~TextureCache();

  private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
