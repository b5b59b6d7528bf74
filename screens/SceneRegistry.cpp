#include "screens/SceneRegistry.h"

#include <cassert>

#include <array>

#include "engine/ProcessState.h"
#include "state/GameState.h"

namespace zumbara {
namespace {

// Index = level; 0 is unused.
struct LevelTable {
    std::array<LevelRoute, 11> rows;
};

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
    if (inRange(route.level)) rows()[static_cast<size_t>(route.level)] = std::move(route);
}

void registerLevelScene(int level, SceneFactory factory) {
    registerLevel({.level = level, .firstScene = std::move(factory)});
}

bool hasLevelScene(int level) {
    return inRange(level) && rows()[static_cast<size_t>(level)].firstScene != nullptr;
}

engine::Scene* createLevelScene(int level) {
    if (!inRange(level)) return nullptr;
    const SceneFactory& factory = rows()[static_cast<size_t>(level)].firstScene;
    return factory ? factory() : nullptr;
}

int nextLevel(int level) {
    if (inRange(level) && rows()[static_cast<size_t>(level)].next != kOpenedLevel) {
        return rows()[static_cast<size_t>(level)].next;
    }
    return WhichLevel;
}

void clearLevelScenes() {
    for (LevelRoute& row : rows()) row = LevelRoute{};
}

}  // namespace zumbara
