#pragma once
#include "engine/Node.h"

namespace engine {

// The root of a running tree: design-sized, placed by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // Transition scenes: the scene manager hands them the outgoing scene before they enter, waits until they
    // are done (a later request waits meanwhile), then exits them and keeps their incoming scene running.
    virtual bool isTransition() const { return false; }
    virtual bool isTransitionDone() const { return true; }
    virtual Scene* getIncomingScene() const { return nullptr; }
    virtual void setOutgoingScene(Scene*) {}
};

// The usual scene of a screen or an activity: a new scene holding one new layer of class L, or null when the
// layer cannot be built.
template <class L>
Scene* sceneWith() {
    Scene* scene = Scene::create();
    L* layer = L::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

}  // namespace engine
