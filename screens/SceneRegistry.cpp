/*
 * Keeps one row for each level and answers from it which scene to build, which pictures to decode
 * and which level follows. Rows have to be registered before they are asked for; a level without
 * one yields no scene. Callers start with decodeLevelAhead, and createLevelScene later builds the
 * scene and ends that decoding.
 */
#include "screens/SceneRegistry.h"

#include <cassert>

#include <array>

#include "engine/ProcessState.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "screens/ActivityScene.h"
#include "state/GameState.h"

namespace zumbara {
namespace {

// Index = level; 0 is unused.
struct LevelTable {
    std::array<LevelRoute, 11> rows;
};

// Returns a reference to the process-wide table, so writes through it last.
std::array<LevelRoute, 11>& rows() {
    return engine::processPart<LevelTable>().rows;
}

bool inRange(int level) {
    return level >= 1 && level <= 10;
}

}  // namespace

void registerLevel(LevelRoute route) {
    // The app's own table: a bad level number is a programming fault.
    assert(inRange(route.level) && (route.next == kOpenedLevel || inRange(route.next)));
    // Registering a level again replaces its whole row. With assertions compiled out, a number
    // outside 1..10 is ignored.
    if (inRange(route.level)) rows()[static_cast<size_t>(route.level)] = std::move(route);
}

void registerLevelScene(int level, SceneFactory factory) {
    registerLevel({.level = level, .firstScene = std::move(factory)});
}

bool hasLevelScene(int level) {
    return inRange(level) && rows()[static_cast<size_t>(level)].firstScene != nullptr;
}

void decodeLevelAhead(int level) {
    if (!inRange(level)) return;
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    if (manager && manager->getTextureCache()) {
        // A copy, because the frame pictures are appended below and must not pile up in the row
        // with each call.
        std::vector<std::string> pictures = rows()[static_cast<size_t>(level)].pictures;
        if (!pictures.empty()) {
            for (std::string& name : ActivityScene::framePictures()) pictures.push_back(std::move(name));
        }
        manager->getTextureCache()->decodeAhead(pictures);
    }
}

engine::Scene* buildDecodedAhead(const std::function<engine::Scene*()>& build) {
    // Built before endDecodeAhead, so the scene can still take the decoded pictures.
    engine::Scene* scene = build ? build() : nullptr;
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    if (manager && manager->getTextureCache()) manager->getTextureCache()->endDecodeAhead();
    return scene;
}

engine::Scene* createLevelScene(int level) {
    if (!inRange(level)) return nullptr;
    const SceneFactory& factory = rows()[static_cast<size_t>(level)].firstScene;
    return factory ? buildDecodedAhead(factory) : nullptr;
}

namespace {

bool isOpen(int level) {
    // The range is checked first, so no key is formed for a number that is not a level.
    return inRange(level) && getUDint(levelKey(level)) == 1;
}

}  // namespace

int nextLevel(int level) {
    if (!inRange(level)) return WhichLevel;
    const int named = rows()[static_cast<size_t>(level)].next;
    // Wraps around when the row names no level: 4 gives 5 and 10 gives 1.
    const int following = named != kOpenedLevel ? named : level % 10 + 1;
    if (isOpen(following)) return following;
    // A first completion opened the lowest locked level and moved WhichLevel there.
    if (WhichLevel != level && isOpen(WhichLevel)) return WhichLevel;
    // A repeated completion moved WhichLevel to a level that is still locked.
    for (int step = 1; step <= 10; ++step) {
        // From level 9 the candidates are 10, 1, 2 and so on, with 9 itself last at step 10.
        const int candidate = (level + step - 1) % 10 + 1;
        if (isOpen(candidate)) return candidate;
    }
    return level;
}

int levelOfScene(const std::type_info& sceneClass) {
    const std::type_index wanted(sceneClass);
    for (const LevelRoute& row : rows()) {
        bool listed = false;
        for (const std::type_index& scene : row.scenes) listed |= scene == wanted;
        // When two rows list the same class, isPlaying decides; a row without it matches at once,
        // so the lower level wins.
        if (listed && (!row.isPlaying || row.isPlaying())) return row.level;
    }
    return 0;
}

void clearLevelScenes() {
    // Rows are reset to their defaults and not removed, so indexing by level stays valid.
    for (LevelRoute& row : rows()) row = LevelRoute{};
}

}  // namespace zumbara
