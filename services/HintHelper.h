#pragma once
// A transparent layer with a pointing hand that glides from one point to another or pulses on one point.
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace engine {
class TimedAction;
}

// 0..7: the hand is turned by 45 * (direction + 1) degrees, clockwise.
using HINT_DIRECTION = int;

class HintHelper : public engine::Layer {
public:
    static HintHelper* create() { return ::engine::make<HintHelper>(); }
    bool init() override;

    // repeatCount -1 repeats until the hint is hidden or replaced.
    void showHandHint(const engine::Vec2& from, const engine::Vec2& to, HINT_DIRECTION direction,
                      int repeatCount, float delay);
    void showHandTapHint(const engine::Vec2& position, HINT_DIRECTION direction, int repeatCount,
                         float delay);
    void hideHandHint();
    void hideHint();

    engine::Sprite* getHand() const { return hand_; }
    float getGlideDuration() const { return glideDuration_; }

    static constexpr float kParkedX = 10000.f;
    static constexpr float kParkedY = 10000.f;

private:
    void runPasses(engine::TimedAction* lead, engine::TimedAction* pass, int repeatCount);

    engine::Sprite* hand_ = nullptr;
    float glideDuration_ = 0.f;
};
