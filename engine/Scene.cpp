/*
 * Sizes a scene once, at init, to the window size the scene manager reports then.
 */
#include "engine/Scene.h"

#include "engine/SceneManager.h"

namespace engine {

Scene* Scene::create() {
    return make<Scene>();
}

bool Scene::init() {
    setPlacedByCorner(true);
    setAnchor(Vec2::Centre);
    setSize(SceneManager::instance()->getWindowSize());
    return true;
}

}  // namespace engine
