#pragma once
// Level number -> the first scene of that level's activity. The app fills it at start-up; the router, the
// level screen and every "next" button create a level's scene through it, so screens never name the
// activities.
#include <functional>

namespace engine {
class Scene;
}

namespace zumbara {

using SceneFactory = std::function<engine::Scene*()>;

void registerLevelScene(int level, SceneFactory factory);
bool hasLevelScene(int level);
// Sets isHandMendi for levels 3 (hand) and 4 (leg), then creates the scene; null for a level without one.
engine::Scene* createLevelScene(int level);
void clearLevelScenes();

}  // namespace zumbara
