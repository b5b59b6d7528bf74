#pragma once
// The level table, the one place that says where a level leads: level number -> the first scene of its
// activity and where its next sprite goes. The app fills it at start-up; the router, the level screen and
// every "next" sprite ask it, so screens never name the activities and no scene decides a route.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {
class Scene;
}

namespace zumbara {

using SceneFactory = std::function<engine::Scene*()>;

// A level's next sprite leads to the level that increaseLevel opened (WhichLevel) unless its row names one.
inline constexpr int kOpenedLevel = 0;

struct LevelRoute {
    int level = 0;
    SceneFactory firstScene = nullptr;
    int next = kOpenedLevel;
    // The scene classes the level is played in; a scene of one of them makes this the level being played.
    std::vector<std::type_index> scenes = {};
    // For scenes that two levels share: true while this row's level is the one being made.
    std::function<bool()> isPlaying = nullptr;
    // How the pictures of its first scene are named (their file names begin with one of these), so that they
    // can be decoded ahead while the route to it is on screen.
    std::vector<std::string> pictures = {};
};

void registerLevel(LevelRoute route);
// A row whose next is the opened level.
void registerLevelScene(int level, SceneFactory factory);
bool hasLevelScene(int level);
// Starts decoding the pictures of `level`'s first scene ahead, for createLevelScene to take.
void decodeLevelAhead(int level);
// The first scene of `level`; null for a level without one. What was decoded ahead and not taken is dropped.
engine::Scene* createLevelScene(int level);
// Builds a scene, then drops what was decoded ahead for it and not taken.
engine::Scene* buildDecodedAhead(const std::function<engine::Scene*()>& build);
// Where the next sprite of a scene of `level` leads, once its completion has run increaseLevel: the level
// after it (its row's next, else level + 1) when that is open, else the level increaseLevel opened, else the
// first open level after it. Never a locked level.
int nextLevel(int level);
// The level a scene of this class belongs to; 0 when no row lists it.
int levelOfScene(const std::type_info& sceneClass);
void clearLevelScenes();

}  // namespace zumbara
