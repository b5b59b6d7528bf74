#pragma once
// The finger a mehndi scene follows: the first one down. Further fingers that come down while it is still
// on the screen take nothing up, move nothing and put nothing down, so a child's second hand cannot tear a
// tool away from the first.
#include "engine/Events.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"

namespace mehndi {

class OneFinger {
public:
    // True when the scene follows this new touch.
    bool begin(const engine::Touch* touch) {
        // A finger whose end never arrived (input was off then) is not on the screen any more when this one
        // is the only touch.
        const bool alone = engine::SceneManager::instance()->getView()->getActiveTouchCount() <= 1;
        if (id_ != kNone && id_ != touch->getID() && !alone) return false;
        id_ = touch->getID();
        return true;
    }
    bool follows(const engine::Touch* touch) const { return touch && touch->getID() == id_; }
    // True when the followed finger lifted.
    bool end(const engine::Touch* touch) {
        if (!follows(touch)) return false;
        id_ = kNone;
        return true;
    }

private:
    static constexpr int kNone = -1000;
    int id_ = kNone;
};

}  // namespace mehndi
