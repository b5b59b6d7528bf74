#pragma once
// The level table, the one place that says where a level leads: level number -> the first scene of its
// activity and where its next sprite goes. The app fills it at start-up; the router, the level screen and
// every "next" sprite ask it, so screens never name the activities and no scene decides a route.
#include <functional>

namespace engine {
class Scene;
}

namespace zumbara {

using SceneFactory = std::function<engine::Scene*()>;

// A level's next sprite leads to the level that increaseLevel opened (WhichLevel) unless its row names one.
inline constexpr int kOpenedLevel = 0;

struct LevelRoute {
    int level = 0;
    SceneFactory firstScene;
    int next = kOpenedLevel;
};

void registerLevel(LevelRoute route);
// A row whose next is the opened level.
void registerLevelScene(int level, SceneFactory factory);
bool hasLevelScene(int level);
// The first scene of `level`; null for a level without one.
engine::Scene* createLevelScene(int level);
// Where the next sprite of a scene of `level` leads: its row's level, else the one increaseLevel opened.
int nextLevel(int level);
void clearLevelScenes();

}  // namespace zumbara
