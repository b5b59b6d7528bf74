// The first half of the Spa: the jewels, the hair towel, the eyebrows, the nose strip, the creams, the first
// shower and towel, and the cucumber slices.
#include <algorithm>

#include "activities/spa/SpaProbe.h"
#include "activities/spa/SpaView.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "services/SoundTimer.h"

using engine::Vec2;
using namespace spa;

namespace {

// Runs the first spa tools as touch-driven steps: take-up calls show hints or speak, carry calls
// test the tool against targets on the face, and put-back calls reset what an unfinished tool
// changed. Opacity doubles as state, with 255 for an item that can still be used and 254 for a
// used one that looks the same. The shared step counter tallies the finished parts of the current
// step, so it has to be back at zero before the next counted step. A finished step either makes
// another tool of the same tray active or calls ToolEnter for the next tray stage.
void play(const char* file) {
    engine::Audio::instance()->playEffect(file);
}

// Opacity arithmetic on the 8-bit marker, kept inside 0..255.
uint8_t clampOpacity(int value) {
    // The sum arrives as an int and is clamped before the cast, because eight bits would wrap: 3 -
    // 9 is -6, which becomes 0 here but 250 by the cast alone.
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

// ---- Jewels ---------------------------------------------------------------------------------------------

void SpaView::jewelDown(const Vec2& point) {
    // Jewels count from 1. The loop does not stop at a hit, so where two jewels overlap under the
    // finger the higher number ends up selected.
    for (int i = 1; i <= kJewelCount; ++i) {
        engine::Sprite* jewel = jewels_[i];
        // A jewel already in the bowl has opacity 0 and one gliding home has a running action, so
        // neither can be taken up.
        if (!jewel->bounds().containsPoint(point) || jewel->getOpacity() != kActive ||
            jewel->runningActionCount() != 0) {
            continue;
        }
        TapSound();
        selectedJewel_ = i;
        held_[kJewelSlot] = true;
        hint1_->hideHint();
    }
}

void SpaView::jewelMove() {
    engine::Sprite* jewel = jewels_[selectedJewel_];
    jewel->setPosition(touchPoint_ + Vec2(0, 50));
    jewel->setDepth(20);
    if (!jewel->bounds().intersectsRect(probeSquare(jewelBowlBack_, 30))) return;
    // Opacity 0 also takes the jewel out of play, since jewelDown accepts 255 alone. The bowl item
    // of the same number takes its place.
    jewel->setOpacity(0);
    bowlItems_[selectedJewel_]->setVisible(true);
    completionBurst(jewelBowlBack_->getPosition());
    held_[kJewelSlot] = false;
    setStepCounter(getStepCounter() + 1);
    ShowHint(0);
    // After the third jewel, stage 1 sends the bowl away and brings in tool 1. The hint requested
    // just above is no longer wanted, so it is hidden again.
    if (getStepCounter() == kJewelCount) {
        hint1_->hideHint();
        ToolEnter(1);
        setStepCounter(0);
    }
}

void SpaView::jewelUp() {
    using namespace engine;
    // Copied because the call at the end of the glide comes half a second later, when
    // selectedJewel_ may name another jewel. The home table counts from 0: jewel 3 goes to entry
    // 2, {321, 332}.
    const int index = selectedJewel_;
    Sprite* jewel = jewels_[index];
    jewel->run(act::sequence(act::moveTo(0.5f, kJewelHome[index - 1]), act::call([this, index] {
                                 ShowHint(0);
                                 // jewelMove raised the jewel to depth 20. The earrings go back to
                                 // 2, while the necklace goes to 0 with the hair at 1, which keeps
                                 // the hair in front of it.
                                 if (index < 3) {
                                     jewels_[index]->setDepth(2);
                                 } else {
                                     jewels_[index]->setDepth(0);
                                     hair_->setDepth(1);
                                 }
                             })));
    held_[kJewelSlot] = false;
}

// ---- T1, hair towel -------------------------------------------------------------------------------------

void SpaView::hairTowelCarry() {
    const ToolSpec& toolEntry = *current_;
    engine::Sprite* hand = handOf(toolEntry);
    // The tray shows this second picture while the towel is out; hairTowelPutBack restores the
    // first if the towel never reaches the head.
    trayTools_[1]->setTexture("SpaView_PTool1_1.png");
    if (!hand->bounds().intersectsRect(probeSquare(hairTowel_, 50))) return;
    hint1_->hideHint();
    hand->setOpacity(0);
    // The pulse can be stopped at any size, so the scale must be set back to 1 explicitly.
    trayTools_[1]->stopActions();
    trayTools_[1]->setScale(1.f);
    makeSpent(1);
    hairTowel_->setOpacity(255);
    hair_->setVisible(false);
    held_[toolEntry.slot] = false;
    completionBurst(hairTowel_->getPosition());
    ToolEnter(2);
}

void SpaView::hairTowelPutBack() {
    trayTools_[1]->setTexture("SpaView_PTool1.png");
    ShowHint(1);
}

// ---- T2, eyebrow plucker --------------------------------------------------------------------------------

void SpaView::pluckerTakeUp() {
    // The warning is spoken once for the whole step, however often the plucker is put down. pluck
    // clears the flag after the last hair, which frees it for the shower's line.
    if (!voicePlayed_) {
        voicePlayed_ = true;
        play("BE CAREFUL .mp3");
    }
    ShowHint(4);
}

void SpaView::pluckerCarry() {
    const engine::Rect tip = tip_->bounds();
    // One pass can pluck several hairs, and the held_ test ends it if the slot is released on the
    // way.
    for (int i = 0; i < kHairCount && held_[kSlotT2]; ++i) {
        if (tip.intersectsRect(eyebrowLeft_[i]->bounds()) && eyebrowLeft_[i]->getOpacity() == kActive) {
            pluck(true, i);
        }
        if (tip.intersectsRect(eyebrowRight_[i]->bounds()) && eyebrowRight_[i]->getOpacity() == kActive) {
            pluck(false, i);
        }
    }
}

void SpaView::pluck(bool left, int i) {
    using namespace engine;
    Sprite* hair = left ? eyebrowLeft_[i] : eyebrowRight_[i];
    EyeBrowToolAnim();
    // The value 254 fails the test in pluckerCarry, so a hair still under the tip is not plucked
    // and counted again.
    hair->setOpacity(kSpent);
    (left ? hint1_ : hint2_)->hideHint();
    scratch_->setVisible(true);
    lips_->setTexture("SpaView_CharecterLips1.png");
    if (i == 0 || i == 3) play(left ? "Aauch.mp3" : "Ex_Pain.mp3");
    hair->run(act::sequence(act::wait(0.2f),
                            act::together(act::moveBy(2.f, Vec2(0, -1200)), act::turnTo(1.f, 360.f))));
    setStepCounter(getStepCounter() + 1);
    play("sfx_eyebro_plucker.mp3");
    // Both brows share the counter, so the step ends after 2 * 4 = 8 hairs in whatever order they
    // go.
    if (getStepCounter() < 2 * kHairCount) return;

    voicePlayed_ = false;
    scratch_->setVisible(false);
    lips_->setTexture("SpaView_CharecterLips.png");
    // The point handed over lies on the brow that lost the last hair.
    finishTool(*current_, left ? Vec2(247, 727) : Vec2(400, 726));
    makeActive(4);
}

// Removes the scratch and the changed lips that pluck leaves in place between hairs. The count and
// the plucked hairs stay, so the next take-up carries on from there.
void SpaView::pluckerPutBack() {
    scratch_->setVisible(false);
    lips_->setTexture("SpaView_CharecterLips.png");
    hint1_->hideHint();
    hint2_->hideHint();
}

// ---- T4, nose strip -------------------------------------------------------------------------------------

void SpaView::noseStripTakeUp() {
    hint1_->showHandTapHint(noseDirt_->getPosition(), 4, -1, 0);
}

// Laying the strip does not finish the stage. The tray stays as it is until the strip is tapped
// again in peelNoseStrip, which is why a new hint points at it.
void SpaView::noseStripCarry() {
    const ToolSpec& toolEntry = *current_;
    engine::Sprite* hand = handOf(toolEntry);
    if (!noseDirt_->bounds().intersectsRect(probeSquare(hand, 50))) return;
    hint1_->hideHint();
    hand->setOpacity(0);
    trayTools_[4]->stopActions();
    trayTools_[4]->setScale(1.f);
    makeSpent(4);
    noseDirt_->setVisible(false);
    noseStrip_->setVisible(true);
    held_[toolEntry.slot] = false;
    completionBurst(noseStrip_->getPosition());
    hint1_->showHandTapHint(noseStrip_->getPosition(), 0, -1, 0);
}

bool SpaView::peelNoseStrip(const Vec2& point) {
    using namespace engine;
    // Visibility is tested as well, since a strip that has not been laid yet could pass the other
    // two tests while hidden.
    if (!noseStrip_->bounds().containsPoint(point) || noseStrip_->getOpacity() != kActive ||
        !noseStrip_->isVisible()) {
        return false;
    }
    TapSound();
    hint1_->hideHint();
    // Locks the strip at once, so a second tap during the peel returns false instead of starting
    // it again.
    noseStrip_->setOpacity(kSpent);
    scratch_->setVisible(true);
    lips_->setTexture("SpaView_CharecterLips1.png");
    std::vector<std::string> frames;
    for (int f = 1; f <= 5; ++f) frames.push_back("SpaView_UTool3_" + std::to_string(f) + ".png");
    noseStrip_->run(act::sequence(act::animate(Frames::fromFiles(frames, 0.3f)),
                                  act::moveBy(1.f, Vec2(1200, 0)), act::call([this] {
                                      scratch_->setVisible(false);
                                      lips_->setTexture("SpaView_CharecterLips.png");
                                  })));
    // The tray moves on while the strip is still peeling; the call at the end of the sequence only
    // resets the scratch and the lips.
    ToolEnter(3);
    play("wax stik.mp3");
    play("Ex_Pain.mp3");
    return true;
}

// ---- T5 and T6, the creams ------------------------------------------------------------------------------

void SpaView::dabberTakeUp() {
    ShowHint(2);
}

void SpaView::dabberCarry() {
    const engine::Rect tip = tip_->bounds();
    for (engine::Sprite* dab : creamDabs_) {
        // Each touching call adds 3. From 0 a dab needs 84 calls: 249 is still below 250, then 252
        // snaps to 255 and is counted. From then on this test skips it, so it cannot count twice.
        if (!tip.intersectsRect(dab->bounds()) || dab->getOpacity() >= 252) continue;
        dab->setOpacity(clampOpacity(dab->getOpacity() + 3));
        // The timer kept on background_ limits the sound to one start per 1.06 s, although this
        // code runs on every carry call and possibly for several dabs.
        if (isSoundTimerIdle(background_)) {
            startSoundTimer(background_, 1.06f);
            play("spreading mask.mp3");
        }
        if (dab->getOpacity() < 250) continue;
        dab->setOpacity(255);
        completionBurst(dab->getPosition());
        setStepCounter(getStepCounter() + 1);
        hint1_->hideHint();
        ShowHint(2);
    }
    if (getStepCounter() < kCreamCount) return;
    // The fifth dab's burst is this step's completion burst, so the tool finishes without one of its own.
    hint1_->hideHint();
    blinkEye(false);
    setStepCounter(0);
    trayTools_[5]->stopActions();
    trayTools_[5]->setScale(1.f);
    makeSpent(5);
    flyBack(*current_);
    held_[kSlotT5] = false;
    makeActive(6);
}

void SpaView::spreaderTakeUp() {
    ShowHint(3);
}

// Works like dabberCarry, with the same steps of 3 and the same snap to 255, but on the full
// patches. The tool animation is started together with the sound, so it too is held to the timer's
// pace.
void SpaView::spreaderCarry() {
    const engine::Rect tip = tip_->bounds();
    for (engine::Sprite* cream : creamFull_) {
        if (!tip.intersectsRect(cream->bounds()) || cream->getOpacity() >= 252) continue;
        cream->setOpacity(clampOpacity(cream->getOpacity() + 3));
        if (isSoundTimerIdle(background_)) {
            CreamToolAnim();
            startSoundTimer(background_, 1.06f);
            play("spreading mask.mp3");
        }
        if (cream->getOpacity() < 250) continue;
        cream->setOpacity(255);
        completionBurst(cream->getPosition());
        setStepCounter(getStepCounter() + 1);
        hint1_->hideHint();
        ShowHint(3);
    }
    if (getStepCounter() < kCreamCount) return;
    hint1_->hideHint();
    blinkEye(false);
    setStepCounter(0);
    dirt1_->setVisible(false);
    trayTools_[6]->stopActions();
    trayTools_[6]->setScale(1.f);
    makeSpent(6);
    stopLoop(LoopSound::Dryer);
    flyBack(*current_);
    held_[kSlotT6] = false;
    // Tools 5 and 6 are both done now, so stage 4 takes them out and brings the shower and its
    // towel.
    ToolEnter(4);
}

// ---- T7, first shower, and the towels -------------------------------------------------------------------

void SpaView::showerTakeUp() {
    // Taking the shower up again within the same step stays silent, because the flag is cleared
    // only when the washing is complete.
    if (voicePlayed_) return;
    voicePlayed_ = true;
    play("COOL SHOWER.mp3");
}

void SpaView::firstShowerCarry() {
    const engine::Rect tip = tip_->bounds();
    for (int i = 0; i < kCreamCount; ++i) {
        engine::Sprite* cream = creamFull_[i];
        // Each call takes off 9. From 255 the 27th call leaves 12, which goes on, and the 28th
        // leaves 3, which snaps to 0 and counts. Anything below 12 is snapped, so no patch can
        // stay faint and uncounted.
        if (!tip.intersectsRect(cream->bounds()) || cream->getOpacity() <= 10) continue;
        cream->setOpacity(clampOpacity(cream->getOpacity() - 9));
        creamDabs_[i]->setOpacity(clampOpacity(creamDabs_[i]->getOpacity() - 9));
        if (cream->getOpacity() >= 12) continue;
        cream->setOpacity(0);
        creamDabs_[i]->setOpacity(0);
        setStepCounter(getStepCounter() + 1);
    }
    if (getStepCounter() < kCreamCount) return;
    voicePlayed_ = false;
    finishTool(*current_, creamFull_[4]->getPosition());
    // The drops must be shown before the towel is used, as they are what towelCarry wipes away.
    dropwipe::setAll(drops_, dropwipe::kShown);
    makeActive(8);
}

void SpaView::towelCarry() {
    // The count of wiped drops lives in the step counter between calls. It is written back before
    // the early return, or the progress of this pass would be lost.
    int wiped = getStepCounter();
    const bool dry = dropwipe::wipe(kTowelWipe, drops_, tip_, background_, wiped);
    setStepCounter(wiped);
    if (!dry) return;
    // The reference is bound to the tool's entry, not to the current_ pointer, so it still names
    // this towel after finishTool even if current_ changes.
    const ToolSpec& toolEntry = *current_;
    finishTool(toolEntry, creamFull_[4]->getPosition());
    // The same code serves all four towels and the table picks the stage: tool 8 leads to stage 5,
    // tool 15 to stage 8.
    for (const TowelStep& step : kTowelSteps) {
        if (step.tool == toolEntry.tool) ToolEnter(step.nextStage);
    }
}

// ---- T10 and T11, cucumber slices -----------------------------------------------------------------------

void SpaView::cucumberLeftTakeUp() {
    ShowHint(5);
}

void SpaView::cucumberRightTakeUp() {
    ShowHint(6);
}

void SpaView::cucumberCarry() {
    using namespace engine;
    const ToolSpec& toolEntry = *current_;
    Sprite* hand = handOf(toolEntry);
    Sprite* slice = cucumberSlices_[toolEntry.tool == 10 ? 0 : 1];
    if (!probeSquare(hand, 50).intersectsRect(slice->bounds())) return;
    hint1_->hideHint();
    play("Cucumber put.mp3");
    cucumberOnEyes_ = true;
    trayTools_[toolEntry.tool]->stopActions();
    trayTools_[toolEntry.tool]->setScale(1.f);
    makeSpent(toolEntry.tool);
    hand->setVisible(false);
    slice->setVisible(true);
    held_[toolEntry.slot] = false;
    completionBurst(slice->getPosition());
    setStepCounter(getStepCounter() + 1);
    // The slices may be laid in either order; the first one only counts, the second starts the
    // rest period below.
    if (getStepCounter() < 2) return;

    blinkEye(false);
    setStepCounter(0);
    // The new tools of stage 6 wait 5 s before they glide in, exactly the 4 s rest plus the 1 s
    // fade started below.
    ToolEnter(6);
    for (Sprite* resting : {cucumberSlices_[0], cucumberSlices_[1], eyeDirtLeft_, eyeDirtRight_}) {
        resting->run(act::sequence(act::wait(4.f), act::fadeTo(1.f, 0)));
    }
    progressBack_->setVisible(true);
    // The bar is emptied and its back hidden afterwards because the steamer uses the same bar and
    // reads its starting value from it.
    progressBar_->run(act::sequence(act::fillTo(4.f, 100.f), act::call([this] {
                                        progressBack_->setVisible(false);
                                        progressBar_->setPercentage(0);
                                    })));
}
