#pragma once
// Level 8, the mandap: eight decorations around the burning havan, each switched to its next design from the
// thumbnail strip, until all eight have been changed and the mandap can be shared.
#include "activities/dressup/DesignCycler.h"

namespace engine {
class Scene;
}

class MandapDecoration : public DesignCycler {
public:
    static engine::Scene* createScene();
    static MandapDecoration* create() { return ::engine::make<MandapDecoration>(); }
    MandapDecoration();
    bool init() override;

    engine::Sprite* getHavan() const { return havan_; }
    engine::Sprite* getFire() const { return fire_; }

private:
    engine::Sprite* havan_ = nullptr;
    engine::Sprite* fire_ = nullptr;
};
