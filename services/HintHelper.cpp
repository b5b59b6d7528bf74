/*
 * Moves one hand sprite by actions: each hint first stops the old one and parks the hand far off
 * screen, then queues a delay, its passes and, for a finite count, the return to the parking
 * place.
 */
#include "services/HintHelper.h"

#include "engine/Actions.h"

namespace {

float handRotation(HINT_DIRECTION direction) {
    // Direction 0 gives 45 degrees, 1 gives 90 and 7 a full 360.
    return 45.f * static_cast<float>(direction + 1);
}

}  // namespace

bool HintHelper::init() {
    if (!Layer::init()) return false;
    hand_ = engine::Sprite::create("hand.png");
    hand_->setAnchor({0.85f, 0.1f});
    hand_->setPosition(kParkedX, kParkedY);
    addChild(hand_, 1);
    return true;
}

// After the delay: the passes, then the hand parks. A negative count repeats until the hint is hidden or
// replaced, which a forever action does without ever reaching the parking step.
void HintHelper::runPasses(engine::TimedAction* lead, engine::TimedAction* pass, int repeatCount) {
    using namespace engine;
    if (repeatCount < 0) {
        // The pass is not part of the sequence below, so this reference keeps it alive until the
        // lead has run.
        RefPtr<TimedAction> kept(pass);
        hand_->run(act::sequence(lead, act::call([this, kept] { hand_->run(act::forever(kept.get())); })));
        return;
    }
    hand_->run(act::sequence(lead, act::repeat(pass, static_cast<unsigned>(repeatCount)),
                             act::call([this] { hideHandHint(); })));
}

void HintHelper::showHandHint(const engine::Vec2& from, const engine::Vec2& to, HINT_DIRECTION direction,
                              int repeatCount, float delay) {
    using namespace engine;
    // The hand glides at 300 units per second: a 450-unit path takes 1.5 s.
    glideDuration_ = from.distance(to) / 300.f;
    hideHandHint();
    hand_->setRotation(handRotation(direction));
    auto* pass = act::sequence(act::place(from), act::moveTo(glideDuration_, to),
                               act::place({kParkedX, kParkedY}), act::wait(0.2f));
    runPasses(act::wait(delay), pass, repeatCount);
}

void HintHelper::showHandTapHint(const engine::Vec2& position, HINT_DIRECTION direction, int repeatCount,
                                 float delay) {
    using namespace engine;
    hideHandHint();
    hand_->setRotation(handRotation(direction));
    auto* pass = act::sequence(act::scaleTo(0.25f, 0.9f), act::scaleTo(0.25f, 1.f));
    // Placing belongs to the lead, so the hand stays out of sight during the delay and the repeats
    // only pulse.
    runPasses(act::sequence(act::wait(delay), act::place(position)), pass, repeatCount);
}

void HintHelper::hideHandHint() {
    hand_->stopActions();
    hand_->setPosition(kParkedX, kParkedY);
    // A pulse may be cut off midway, say at 0.95, and the next glide would keep that size.
    hand_->setScale(1.f);
}

void HintHelper::hideHint() {
    stopActions();
    hideHandHint();
}
