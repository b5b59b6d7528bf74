#include "screens/SceneRegistry.h"

#include <cassert>

#include <array>

#include "app/state/GameState.h"
#include "engine/ProcessState.h"

namespace zumbara {
namespace {

// Index = level; 0 is unused.
struct LevelSceneTable {
    std::array<SceneFactory, 11> factories;
};

std::array<SceneFactory, 11>& factories() {
    return engine::processPart<LevelSceneTable>().factories;
}

bool inRange(int level) {
    return level >= 1 && level <= 10;
}

}  // namespace

void registerLevelScene(int level, SceneFactory factory) {
    assert(inRange(level));  // the app's own table: a bad level number is a programming fault
    if (inRange(level)) factories()[static_cast<size_t>(level)] = std::move(factory);
}

bool hasLevelScene(int level) {
    return inRange(level) && factories()[static_cast<size_t>(level)] != nullptr;
}

engine::Scene* createLevelScene(int level) {
    if (!inRange(level)) return nullptr;
    // Levels 3 and 4 share the mehndi scenes: the hand design, then the leg design.
    if (level == 3) isHandMendi = true;
    if (level == 4) isHandMendi = false;
    const SceneFactory& factory = factories()[static_cast<size_t>(level)];
    return factory ? factory() : nullptr;
}

void clearLevelScenes() {
    for (SceneFactory& f : factories()) f = nullptr;
}

}  // namespace zumbara
