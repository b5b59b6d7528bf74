/*
 * Builds auto-released scenes that take the scene manager's window size as it is during init().
 */
#include "engine/Scene.h"

#include "engine/SceneManager.h"

namespace engine {

Scene* Scene::create() {
    return make<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(SceneManager::instance()->getWindowSize());
    return true;
}

}  // namespace engine
