#include "engine/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/DecodeAhead.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

size_t bytesOf(const Texture& texture) {
    return static_cast<size_t>(texture.pixelWidth()) * static_cast<size_t>(texture.pixelHeight()) * 4;
}

// Rounds to the nearest MiB by adding half of one before the shift: 1.5 MiB gives 2, a little less
// gives 1.
size_t mib(size_t bytes) {
    return (bytes + (size_t{1} << 19)) >> 20;
}

}  // namespace

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty() || failed_.count(fileName)) return nullptr;
    const std::vector<std::string> paths = Files::instance()->allPathsFor(fileName);
    if (paths.empty()) {
        log("TextureCache: cannot find picture %s", fileName.c_str());
        failed_.insert(fileName);
        return nullptr;
    }
    for (const std::string& path : paths) {
        if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    }
    for (const std::string& path : paths) {
        Image image;
        if (!takeDecodedAhead(path, image)) {
            const std::vector<uint8_t> bytes = Files::instance()->readBytes(path);
            // The image logs why it failed, naming the file; the next place the name is found is tried.
            if (!image.initWithImageData(bytes, path, static_cast<int64_t>(kMaxPictureBytes / 4))) continue;
        }
        const Size content{static_cast<float>(image.getSourceWidth()),
                           static_cast<float>(image.getSourceHeight())};
        const bool reduced =
            image.getWidth() != image.getSourceWidth() || image.getHeight() != image.getSourceHeight();
        if (reduced) {
            if (reduced_.insert(path).second) {
                log("TextureCache: %s (%g x %g) is far larger than a screen shows; kept at %d x %d",
                    path.c_str(), content.width, content.height, image.getWidth(), image.getHeight());
            }
        }
        const size_t need =
            static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight()) * 4;
        if (!makeRoom(need)) {
            if (refused_.insert(path).second) {
                log("TextureCache: refused %s (%d x %d): the pictures in use hold %zu of the %zu MiB allowed",
                    path.c_str(), image.getWidth(), image.getHeight(), mib(bytes_), mib(budget_));
            }
            // Not a fault of the file: asked for again when it is next used, when there may be room.
            return nullptr;
        }
        Texture* texture = Texture::createWithImage(image);
        if (!texture) continue;
        texture->setPath(path);
        if (reduced) texture->setSize(content);
        textures_.emplace(path, texture);
        bytes_ += bytesOf(*texture);
        return texture;
    }
    failed_.insert(fileName);
    return nullptr;
}

bool TextureCache::makeRoom(size_t bytes) {
    if (bytes_ + bytes <= budget_) return true;
    releaseUnused();
    if (bytes_ + bytes <= budget_) return true;
    // The renderer's masks and prepared copies of pictures the last frame did not draw (a scene left, or one
    // under the stage) hold them as much as a node does.
    if (SceneManager* manager = SceneManager::instanceIfAlive()) {
        if (Renderer* renderer = manager->getRenderer()) {
            renderer->releaseUndrawnPictures();
            releaseUnused();
        }
    }
    return bytes_ + bytes <= budget_;
}

Texture* TextureCache::getTextureForKey(const std::string& fileName) const {
    // The name is tried as it stands first, which finds textures stored by addTexture under a key
    // that is no file.
    if (auto it = textures_.find(fileName); it != textures_.end()) return it->second.get();
    for (const std::string& path : Files::instance()->allPathsFor(fileName)) {
        if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    }
    return nullptr;
}

Texture* TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (!texture || key.empty()) return nullptr;
    if (auto it = textures_.find(key); it != textures_.end()) erase(it);
    textures_.emplace(key, texture);
    bytes_ += bytesOf(*texture);
    return texture;
}

void TextureCache::erase(std::unordered_map<std::string, RefPtr<Texture>>::iterator it) {
    // Counted before the entry goes, since erasing it may free the texture.
    bytes_ -= std::min(bytes_, bytesOf(*it->second));
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    if (ahead_) ahead_->clear();
    textures_.clear();
    failed_.clear();
    refused_.clear();
    reduced_.clear();
    bytes_ = 0;
}

void TextureCache::releaseUnused() {
    const size_t before = bytes_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache's own reference is the only one left. An auto-released texture still pending in the
        // pool counts as used until the pool drains.
        if (it->second->referenceCount() == 1) {
            auto gone = it++;
            erase(gone);
        } else {
            ++it;
        }
    }
    if (bytes_ < before) giveMemoryBack();
}

void TextureCache::giveMemoryBack() {
#if defined(__GLIBC__)
    // Once glibc has freed one large mapping it serves blocks up to that size from the heap and keeps up to
    // twice that free at the heap's top, so the pictures of a scene left stayed in the process as free heap,
    // more of it with each new mix of scenes (random play grew by about 35 MB over a few hundred scenes).
    // Trimming hands their pages back, in the middle of the heap too, once per scene and not per picture.
    malloc_trim(0);
#endif
}

bool TextureCache::takeDecodedAhead(const std::string& path, Image& image) {
    return ahead_ && ahead_->take(path, image);
}

void TextureCache::decodeAhead(const std::vector<std::string>& prefixes) {
    namespace fs = std::filesystem;
    if (prefixes.empty()) return endDecodeAhead();
    Files* files = Files::instance();
    std::vector<std::string> folders;
    for (const std::string& root : files->getResourceRoots()) {
        for (const std::string& sub : files->getSearchPaths())
            folders.push_back((fs::path(root) / sub).string());
        folders.push_back(root);
    }
    // By name, as a scene asks; the lookup below then picks the place addImage would try first.
    std::set<std::string> names;
    for (const std::string& folder : folders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            const std::string ext = it->path().extension().string();
            if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
            for (const std::string& prefix : prefixes) {
                if (name.compare(0, prefix.size(), prefix) == 0) names.insert(name);
            }
        }
    }
    decodeAheadNames({names.begin(), names.end()});
}

void TextureCache::decodeAheadNames(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        if (name.empty() || failed_.count(name)) continue;
        const std::vector<std::string> found = Files::instance()->allPathsFor(name);
        // Only a picture addImage would decode: one it holds under any of its places it returns as it is.
        const bool loaded = std::any_of(found.begin(), found.end(),
                                        [&](const std::string& path) { return textures_.count(path) != 0; });
        if (found.empty() || loaded || !std::filesystem::path(found.front()).is_absolute()) continue;
        paths.push_back(found.front());
    }
    if (paths.empty()) return endDecodeAhead();
    if (!ahead_) {
        ahead_ = std::make_unique<DecodeAhead>(kDecodeAheadBytes, static_cast<int64_t>(kMaxPictureBytes / 4));
    }
    ahead_->request(paths);
}

void TextureCache::endDecodeAhead() {
    if (ahead_) ahead_->clear();
}

size_t TextureCache::decodedAheadCount() const {
    return ahead_ ? ahead_->waitingCount() : 0;
}

}  // namespace engine
