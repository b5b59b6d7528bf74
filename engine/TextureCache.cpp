#include "engine/TextureCache.h"

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty() || failed_.count(fileName)) return nullptr;
    const std::string path = Files::instance()->fullPathFor(fileName);
    if (path.empty()) {
        log("TextureCache: cannot find picture %s", fileName.c_str());
        failed_.insert(fileName);
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();

    const std::vector<uint8_t> bytes = Files::instance()->readBytes(path);
    Image image;
    // The image logs why it failed, naming the file.
    Texture* texture = image.initWithImageData(bytes, path) ? Texture::createWithImage(image) : nullptr;
    if (!texture) {
        failed_.insert(fileName);
        return nullptr;
    }
    texture->setPath(path);
    textures_.emplace(path, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& fileName) const {
    if (auto it = textures_.find(fileName); it != textures_.end()) return it->second.get();
    const std::string path = Files::instance()->fullPathFor(fileName);
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (!texture || key.empty()) return nullptr;
    textures_[key] = texture;
    return texture;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache's own reference is the only one left. An auto-released texture still pending in the
        // pool counts as used until the pool drains.
        if (it->second->referenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
