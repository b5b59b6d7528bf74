#include "platform/common/ArtReload.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleCache.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace host {
namespace fs = std::filesystem;
namespace {

// Pictures read from a file: not render targets, nor the pictures embedded in particle files.
void add(engine::Texture* texture, std::set<engine::Texture*>& out) {
    if (texture && !texture->getPath().empty() && texture->getPath().find('#') == std::string::npos)
        out.insert(texture);
}

void collect(const engine::Node* node, std::set<engine::Texture*>& out) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) add(sprite->getTexture(), out);
    if (const auto* timer = dynamic_cast<const engine::ProgressTimer*>(node)) {
        if (timer->getSprite()) add(timer->getSprite()->getTexture(), out);
    }
    if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(node))
        add(particles->getTexture(), out);
    for (const engine::Node* child : node->getChildren()) collect(child, out);
}

std::set<engine::Texture*> scenePictures() {
    std::set<engine::Texture*> pictures;
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    if (!manager) return pictures;
    for (const engine::Scene* scene : {manager->runningScene(), manager->getNextScene()}) {
        if (scene) collect(scene, pictures);
    }
    return pictures;
}

// Where the picture's name is found now: a real asset added since wins over the placeholder.
std::string currentPath(const engine::Texture& texture) {
    const std::string name = fs::path(texture.getPath()).filename().string();
    const std::string found = engine::Files::instance()->fullPathFor(name);
    return found.empty() ? texture.getPath() : found;
}

int64_t modified(const std::string& path) {
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    return ec ? -1 : static_cast<int64_t>(time.time_since_epoch().count());
}

}  // namespace

ReloadCount reloadSceneArt() {
    ReloadCount count;
    for (engine::Texture* texture : scenePictures()) {
        const std::string path = currentPath(*texture);
        engine::Image image;
        // Within the one picture's share of the cache, as at its first load.
        const int64_t maxPixels = static_cast<int64_t>(engine::TextureCache::kMaxPictureBytes / 4);
        if (!image.initWithImageData(engine::Files::instance()->readBytes(path), path, maxPixels) ||
            image.empty()) {
            engine::log("reload: cannot read %s again; the picture stays as it was", path.c_str());
            ++count.failed;
            continue;
        }
        // The layout keeps the picture's size in the game's units; other pixels are drawn stretched over it.
        const engine::Size size = texture->size();
        if (!texture->initWithImage(image)) {
            ++count.failed;
            continue;
        }
        texture->setSize(size);
        texture->setPath(path);
        texture->markChanged();
        ++count.pictures;
    }
    if (engine::SceneManager* manager = engine::SceneManager::instanceIfAlive()) {
        if (engine::ParticleCache* particles = manager->getParticleCache()) particles->clear();
    }
    engine::log("reload: %d pictures read again (%d could not be)", count.pictures, count.failed);
    return count;
}

bool ArtWatch::changed() {
    std::map<std::string, int64_t> now;
    bool differs = false;
    for (const engine::Texture* texture : scenePictures()) {
        const std::string found = currentPath(*texture);
        // A real picture added under a placeholder's name is found first now.
        if (found != texture->getPath()) differs = true;
        now[found] = modified(found);
    }
    // A path seen for the first time (a new scene) is no change.
    for (const auto& [path, time] : now) {
        const auto it = seen_.find(path);
        if (it != seen_.end() && it->second != time) differs = true;
    }
    seen_ = std::move(now);
    return differs;
}

}  // namespace host
