#pragma once
// Loads each picture once per resolved path. A missing or corrupt picture logs one line and yields null.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/RefCounted.h"

namespace engine {

class Texture;

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // By file name, looked up through the search paths; null (after one log line) when it cannot be loaded.
    Texture* addImage(const std::string& fileName);
    Texture* getTextureForKey(const std::string& fileName) const;
    // Keeps a texture made in memory (such as a picture embedded in a particle file) under its own key.
    Texture* addTexture(Texture* texture, const std::string& key);
    // Drops the cache's references; sprites keep the textures they hold.
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;  // by resolved path
    // Names that failed, so a sprite asking every frame logs once; forgotten by removeAllTextures.
    std::unordered_set<std::string> failed_;
};

}  // namespace engine
