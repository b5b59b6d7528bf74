#pragma once
// Level 7, the wedding card: seven elements of the invitation, each switched to its next design from the
// thumbnail strip, until all seven have been changed and the card can be shared.
#include "activities/dressup/DesignCycler.h"

namespace engine {
class Scene;
}

class CardWriting : public DesignCycler {
public:
    static engine::Scene* createScene();
    static CardWriting* create() { return ::engine::make<CardWriting>(); }
    CardWriting();
    bool init() override;
};
