// The ceremony on the bed: the shower, the towel, the paste spread with the pan, the paste showered off, the
// second towel and the finale.
#include <vector>

#include "activities/haldi/HaldiView.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "services/DropWipe.h"
#include "services/FeedbackEffects.h"
#include "services/SoundTimer.h"
#include "state/GameState.h"

using engine::Vec2;
using namespace haldi;

namespace {

void play(const char* file) {
    engine::Audio::instance()->playEffect(file);
}

}  // namespace

// ---- Washing --------------------------------------------------------------------------------------------

void HaldiView::showerDown() {
    TapSound();
    held_[kShower] = true;
    hint_->hideHint();
    showerSoundId_ = engine::Audio::instance()->playEffect(kShowerSound, true);
}

void HaldiView::washMove() {
    tools_[1].carry(kTrayTools[0].carried, currentPoint_, tip_);
    if (!haldiApplied_) {
        // The first washing counts moves with the spray over her hands (the shower's picture is far taller
        // than the spray and meets her from anywhere near the top); the paste is not on her yet.
        if (!tip_->bounds().intersectsRect(charHands_->bounds())) return;
        setStepCounter(getStepCounter() + 1);
        if (getStepCounter() >= kShowerMoves) washingDone();
        return;
    }
    // The washing off: every move with the spray over the paste takes a little of it away.
    if (!tip_->bounds().intersectsRect(haldiMask_->bounds()) || haldiMask_->getOpacity() < kWashFrom) {
        return;
    }
    haldiMask_->setOpacity(static_cast<uint8_t>(haldiMask_->getOpacity() - 1));
    if (haldiMask_->getOpacity() > kWashedAt) return;
    haldiMask_->setOpacity(0);
    washingDone();
}

void HaldiView::washingDone() {
    held_[kShower] = false;
    // Also after the washing off: the spreading's last move may have counted checkpoints past its end, and
    // the drying that follows counts from here.
    setStepCounter(0);
    dropwipe::setAll(drops_, dropwipe::kShown);
    tools_[1].glideHome();
    trayTools_[1]->setOpacity(kSpent);
    tools_[2].makeUsable(kPulseHalf);
    engine::Audio::instance()->stopEffect(showerSoundId_);
    burst(charHands_->getPosition(), 0);
}

// ---- Drying ---------------------------------------------------------------------------------------------

void HaldiView::towelDown() {
    TapSound();
    held_[kTowel] = true;
}

void HaldiView::dryMove() {
    tools_[2].carry(kTrayTools[1].carried, currentPoint_, tip_);
    int counter = getStepCounter();
    const bool dried = dropwipe::wipe(kDrying, drops_, tip_, background_, counter);
    setStepCounter(counter);
    if (dried) dryingDone();
}

void HaldiView::dryingDone() {
    using namespace engine;
    dropwipe::setAll(drops_, dropwipe::kWiped);
    tools_[2].retire();
    setStepCounter(0);
    burst(charHands_->getPosition(), 0);
    tools_[2].glideHome();
    held_[kTowel] = false;

    if (haldiApplied_) {
        run(act::sequence(act::wait(kFinaleDelay), act::call([this] { finale(); })));
        return;
    }
    // The tray makes room for the bowl and the pan.
    for (int tool = 1; tool <= kTrayToolCount; ++tool) {
        const Vec2 slot{kTrayTools[tool - 1].slot.x, kTrayTools[tool - 1].slot.y - gap()};
        slideTool(tool, 0.5f, slot + Vec2(kTrayLeaveDx, 0), tool == 1, false);
    }
    pulseForever(bowlTray_, kPulseHalf);
    bowlTray_->run(
        act::sequence(act::wait(0.5f), act::call([] { Audio::instance()->playEffect(kPanelSound); }),
                      act::overshoot(act::moveTo(kTrayMove, Vec2(kBowlTrayHome.x, kBowlTrayHome.y - gap()))),
                      act::call([this] { bowlTray_->setOpacity(kActive); })));
    panTray_->run(
        act::sequence(act::wait(0.5f),
                      act::overshoot(act::moveTo(kTrayMove, Vec2(kPanTrayHome.x, kPanTrayHome.y - gap())))));
}

// ---- Spreading the paste --------------------------------------------------------------------------------

void HaldiView::Visite() {
    brush_->refresh({background_, characterLayer_, haldiMask_}, [this] { haldiMask_->setVisible(true); });
}

void HaldiView::panDown() {
    panTray_->stopActions();
    panTray_->setScale(1.f);
    TapSound();
    held_[kPan] = true;
    if (!coverReady_) {
        coverReady_ = true;
        Visite();
    }
}

void HaldiView::spreadMove(engine::Touch* touch) {
    panTray_->setPosition(currentPoint_ + kPanHeld);
    tip_->setPosition(currentPoint_ + kPanHeld);
    previousPoint_ = toLocal(touch->getPreviousLocation());
    brush_->stamp(currentPoint_, previousPoint_);
    BrushMask::CountHooks hooks;
    hooks.onHit = [this] {
        if (!isSoundTimerIdle(background_)) return;
        startSoundTimer(background_, kSpreadSoundPeriod);
        play(kSpreadSound);
    };
    hooks.onComplete = [this] { spreadingDone(); };
    brush_->count(tip_, std::vector<engine::Node*>(drops_.begin(), drops_.end()), hooks);
}

void HaldiView::spreadingDone() {
    using namespace engine;
    // The checkpoints stay counted: the washing off and the drying after it do not use them.
    setStepCounter(0);
    brush_->clear();
    burst(character_->getPosition(), 0);
    panTray_->run(act::moveTo(kPanGlide, Vec2(kPanRest.x, kPanRest.y - gap())));
    held_[kPan] = false;
    panTray_->setOpacity(kSpreads);
    haldiApplied_ = true;
    for (Sprite* item : {bowlTray_, panTray_}) {
        item->run(act::sequence(act::wait(0.5f), act::moveBy(kTrayMove, kTrayItemsLeave)));
    }
    for (int tool = 1; tool <= kTrayToolCount; ++tool) {
        const Vec2 slot{kTrayTools[tool - 1].slot.x, kTrayTools[tool - 1].slot.y - gap()};
        slideTool(tool, 1.0f, slot, tool == 1, tool == 1);
    }
}

// ---- Finale ---------------------------------------------------------------------------------------------

void HaldiView::finale() {
    celebrate(kFinaleAt);
    showNextAndShare();
    increaseLevel();
}
