#pragma once
#include "engine/Node.h"

namespace engine {

// The root of a running tree: design-sized, placed by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // A transition scene answers true; the director waits for it before applying another change.
    virtual bool isTransition() const { return false; }
    // Called by a transition when it is done; the director then shows its incoming scene.
    virtual Scene* getIncomingScene() const { return nullptr; }
};

}  // namespace engine
