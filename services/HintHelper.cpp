#include "services/HintHelper.h"

#include <climits>

#include "engine/Actions.h"

namespace {

float handRotation(HINT_DIRECTION direction) { return 45.f * static_cast<float>(direction + 1); }

// A negative count repeats until the hint is hidden or replaced.
unsigned passes(int repeatCount) { return repeatCount < 0 ? UINT_MAX / 2 : static_cast<unsigned>(repeatCount); }

}  // namespace

bool HintHelper::init() {
    if (!Layer::init()) return false;
    hand_ = engine::Sprite::create("hand.png");
    hand_->setAnchorPoint({0.85f, 0.1f});
    hand_->setPosition(kParkedX, kParkedY);
    addChild(hand_, 1);
    return true;
}

void HintHelper::showHandHint(const engine::Vec2& from, const engine::Vec2& to, HINT_DIRECTION direction,
                              int repeatCount, float delay) {
    using namespace engine;
    glideDuration_ = from.distance(to) / 300.f;
    hideHandHint();
    hand_->setRotation(handRotation(direction));
    auto* pass = Sequence::create(Place::create(from), MoveTo::create(glideDuration_, to),
                                  Place::create({kParkedX, kParkedY}), DelayTime::create(0.2f));
    hand_->runAction(Sequence::create(DelayTime::create(delay), Repeat::create(pass, passes(repeatCount)),
                                      CallFunc::create([this] { hideHandHint(); })));
}

void HintHelper::showHandTapHint(const engine::Vec2& position, HINT_DIRECTION direction, int repeatCount,
                                 float delay) {
    using namespace engine;
    hideHandHint();
    hand_->setRotation(handRotation(direction));
    auto* pass = Sequence::create(ScaleTo::create(0.25f, 0.9f), ScaleTo::create(0.25f, 1.f));
    hand_->runAction(Sequence::create(DelayTime::create(delay), Place::create(position),
                                      Repeat::create(pass, passes(repeatCount)),
                                      CallFunc::create([this] { hideHandHint(); })));
}

void HintHelper::hideHandHint() {
    hand_->stopAllActions();
    hand_->setPosition(kParkedX, kParkedY);
    hand_->setScale(1.f);
}

void HintHelper::hideHint() {
    stopAllActions();
    hideHandHint();
}
