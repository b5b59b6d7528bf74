#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty() || failed_.count(fileName)) return nullptr;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (path.empty()) {
        log("TextureCache: cannot find picture %s", fileName.c_str());
        failed_.insert(fileName);
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();

    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    Image image;
    // The image logs why it failed, naming the file.
    Texture2D* texture = image.initWithImageData(bytes, path) ? Texture2D::createWithImage(image) : nullptr;
    if (!texture) {
        failed_.insert(fileName);
        return nullptr;
    }
    texture->setPath(path);
    textures_.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
    if (auto it = textures_.find(fileName); it != textures_.end()) return it->second.get();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture2D* TextureCache::addTexture(Texture2D* texture, const std::string& key) {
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
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
