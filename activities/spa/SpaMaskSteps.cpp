// The second half of the Spa: three masks painted on and showered off, the fruit pack on the eyes, the
// towels, the steamer, the glow wand and the finale.
#include <string>
#include <vector>

#include "activities/spa/SpaProbe.h"
#include "activities/spa/SpaView.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Widget.h"
#include "screens/ScreenCover.h"
#include "services/FeedbackEffects.h"
#include "services/SoundTimer.h"
#include "state/GameState.h"

using engine::Vec2;
using namespace spa;

namespace {

// Drives the later spa steps largely from tables: a brush or shower finds its row by tool number,
// and the row names the mask and what follows. A mask is painted through brush_ over the drop
// points, then faded by its shower, which shows the drops for the towel. The fruit choice sits
// between the first mask and its shower: the pack opens a popup, a bowl sets the pictures, and two
// slices must lie on the eyes before the shower becomes active. The steamer and the glow wand come
// last, and the wand leads to the finale.
void play(const char* file) {
    engine::Audio::instance()->playEffect(file);
}

// Tool 16 gives mask 2 and next tool 17; a tool without a row gets the first row. The result
// refers to the constant table itself, so callbacks may hold on to it.
const MaskStep& maskStepOf(int tool) {
    for (const MaskStep& step : kMaskSteps) {
        if (step.tool == tool) return step;
    }
    return kMaskSteps[0];
}

// Tool 17 gives mask 2 and stage 9. A tool without a row falls back to the row of tool 14.
const ShowerStep& showerStepOf(int tool) {
    for (const ShowerStep& step : kShowerSteps) {
        if (step.tool == tool) return step;
    }
    return kShowerSteps[0];
}

const char* const kEnableTouchKey = "SpaView.enableTouch";

}  // namespace

// ---- Creation -------------------------------------------------------------------------------------------

void SpaView::addFruitPopup() {
    using namespace engine;
    // Built once at scale 0, which keeps the popup out of sight until tapFruitPack scales it up.
    fruitPopup_ = Layer::create();
    fruitPopup_->setScale(0.f);
    addChild(fruitPopup_, 10);

    popupBackground_ = Button::create("BlackBG.png");
    popupBackground_->setPressZoom(0.f);
    popupBackground_->setPressEffect(false);
    popupBackground_->setPosition(320, 568);
    // It stops the touches that miss the bowls, so it must reach every edge: home under it does nothing.
    coverScreen(popupBackground_);
    fruitPopup_->addChild(popupBackground_, 0);
    popupPicture_ = Sprite::create("SpaView_FruitPopup.png");
    popupPicture_->setPosition(320, 568);
    fruitPopup_->addChild(popupPicture_, 0);
    char name[64];
    for (int tag = 1; tag <= kFruitCount; ++tag) {
        std::snprintf(name, sizeof name, "SpaView_FruitBowel%d.png", tag);
        Button* bowl = Button::create(name);
        // The tag is how touchEvent learns which bowl was tapped. It runs from 1 to 4, so the
        // tables are read at tag - 1 while fruitBowls_ and doneSigns_ use the tag itself.
        bowl->setTag(tag);
        bowl->setPosition(kFruitBowlPositions[tag - 1]);
        bowl->setOpacity(kActive);
        bowl->onTap([this](RefCounted* sender, engine::TapPhase type) { touchEvent(sender, type); });
        fruitPopup_->addChild(bowl, 0);
        fruitBowls_[tag] = bowl;
        Sprite* done = Sprite::create("DoneSign.png");
        const Size size = bowl->size();
        done->setPosition(size.width / 2, size.height / 2);
        done->setVisible(false);
        bowl->addChild(done);
        doneSigns_[tag] = done;
    }

    auto below = [this](const char* file, Vec2 position, float scale, int z) {
        Sprite* sprite = Sprite::create(file);
        sprite->setScale(scale);
        sprite->setPosition(position);
        addChild(sprite, z);
        return sprite;
    };
    // The bowl and the loose slices start far below the screen and rise in closeFruitPopup. The
    // eye slices already sit in their final places, made invisible by opacity 0, which
    // fruitSliceCarry reads as a free eye.
    secondBowlBack_ = below("SpaView_JwellBowlBack.png", {331, -700}, 0.85f, 0);
    fruitSlices_[0] = below(kFruits[0].left, {291, -700}, 0.6f, 2);
    fruitSlices_[1] = below(kFruits[0].right, {367, -700}, 0.6f, 2);
    eyeSlices_[0] = below(kFruits[0].left, kEyeSlicePositions[0], 1.f, 5);
    eyeSlices_[1] = below(kFruits[0].right, kEyeSlicePositions[1], 1.f, 5);
    for (Sprite* slice : eyeSlices_) slice->setOpacity(0);
    secondBowlFront_ = below("SpaView_JwellBowlFront.png", {331, -700}, 0.85f, 2);
}

// ---- Mask brushes and the glow wand ---------------------------------------------------------------------

void SpaView::maskBrushTakeUp() {
    const MaskStep& step = maskStepOf(current_->tool);
    if (step.handPicture) handOf(*current_)->setTexture(step.handPicture);
    // Preparation runs on the first take-up of each mask only; putting the brush down and taking
    // it again must not repeat it.
    if (!coverReady_[step.mask]) {
        coverReady_[step.mask] = true;
        VisitMethod(step.mask);
    }
}

void SpaView::maskBrushCarry() {
    const MaskStep& step = maskStepOf(current_->tool);
    MaskingTool();
    const bool glow = step.mask == 4;
    std::vector<engine::Node*> checkpoints(drops_, drops_ + kDropCount);
    BrushMask::CountHooks hooks;
    // Capturing step by reference is sound here because it refers to a row of the constant table,
    // not to a local. The timer spaces the rub sounds: 1.06 s for the brushes, 0.5 s for the glow
    // wand.
    hooks.onHit = [this, &step, glow] {
        if (!isSoundTimerIdle(background_)) return;
        if (glow) GlowAnim();
        startSoundTimer(background_, step.soundPeriod);
        play(step.sound);
    };
    hooks.onComplete = [this, &step] { maskDone(step); };
    brush_->count(tip_, checkpoints, hooks);
}

void SpaView::maskDone(const MaskStep& step) {
    using namespace engine;
    const ToolSpec& toolEntry = *current_;
    // The dirt fades as the masks progress: 200 after the first, 150 after the second, 0 after the
    // third.
    dirt2_->setOpacity(step.dirtOpacity);
    brush_->complete(std::vector<Node*>(drops_, drops_ + kDropCount));
    finishTool(toolEntry, masks_[1]->getPosition());
    // After mask 1 this activates the fruit pack, after masks 2 and 3 the matching shower. The
    // glow wand has 0 here and goes to the finale after two seconds instead.
    if (step.nextTool != 0) {
        makeActive(step.nextTool);
        return;
    }
    run(act::sequence(act::wait(2.f), act::call([this] { finale(); })));
}

// ---- T13, the fruit pack --------------------------------------------------------------------------------

bool SpaView::tapFruitPack(const Vec2& point) {
    using namespace engine;
    Sprite* pack = trayTools_[13];
    // The pack is tapped, not carried, and returns true only when it took the tap. It stays closed
    // until the first mask makes it active, and makeSpent then keeps it from opening twice.
    if (!pack->bounds().containsPoint(point) || pack->getOpacity() != kActive) return false;
    TapSound();
    pack->stopActions();
    pack->setScale(1.f);
    makeSpent(13);
    fruitPopup_->run(act::sequence(act::wait(0.5f), act::scaleTo(0.2f, 1.f)));
    return true;
}

void SpaView::touchEvent(engine::RefCounted* sender, engine::TapPhase eventType) {
    using namespace engine;
    if (eventType != engine::TapPhase::Ended) return;
    const int tag = static_cast<Node*>(sender)->getTag();
    chosenFruit_ = tag;
    // The tag range is tested first, so the array is never read outside 1..4. Once a fruit is
    // chosen all bowls are at 254, and later taps end here.
    if (tag < 1 || tag > kFruitCount || fruitBowls_[tag]->getOpacity() != kActive) return;
    TapSound();
    for (int i = 1; i <= kFruitCount; ++i) {
        fruitBowls_[i]->stopActions();
        fruitBowls_[i]->setScale(1.f);
        fruitBowls_[i]->setOpacity(kSpent);
        fruitBowls_[i]->setPressZoom(0.f);
    }
    doneSigns_[tag]->setVisible(true);
    // Must follow the loop, which stops the actions of every bowl, the chosen one included.
    pulseForever(fruitBowls_[tag], 0.3f);
    // Tray slices and eye slices get the same pair of pictures, so a slice looks the same once it
    // is laid. Tag 2 reads entry 1, the pictures ending in _2.
    const Fruit& fruit = kFruits[tag - 1];
    fruitSlices_[0]->setTexture(fruit.left);
    eyeSlices_[0]->setTexture(fruit.left);
    fruitSlices_[1]->setTexture(fruit.right);
    eyeSlices_[1]->setTexture(fruit.right);
    run(act::sequence(act::wait(1.f), act::call([this] { closeFruitPopup(); })));
    for (Sprite* slice : fruitSlices_) {
        slice->run(act::forever(act::sequence(act::scaleTo(0.2f, 0.5f), act::scaleTo(0.2f, 0.6f))));
    }
}

void SpaView::closeFruitPopup() {
    using namespace engine;
    DisableTouch();
    // Input comes back after 1.5 s, later than the longest movement below (0.5 s wait plus 0.7 s
    // glide, 1.2 s), so no slice can be grabbed while it is still rising.
    after(
        1.5f, [this](float) { EnablleTouch(); }, kEnableTouchKey);
    fruitPopup_->run(act::sequence(act::wait(0.5f), act::scaleTo(0.f, 0.f)));
    // The pack leaves the tray here by itself, since stage 7 moves out only tools 12 and 14.
    trayTools_[13]->run(act::moveBy(0.7f, Vec2(0, -500)));
    for (Sprite* part : {secondBowlBack_, secondBowlFront_}) {
        part->run(act::sequence(act::wait(0.5f), act::moveTo(0.7f, kSecondBowlHome)));
    }
    for (int side = 0; side < 2; ++side) {
        fruitSlices_[side]->run(act::sequence(act::wait(0.5f), act::moveTo(0.7f, kFruitSliceRest[side])));
    }
}

// ---- The fruit slices -----------------------------------------------------------------------------------

void SpaView::fruitSliceTakeUp() {
    // Ends the pulse and any glide home, which would otherwise fight the position and scale set
    // while carrying.
    fruitSlices_[current_->slot == kSlotFruitLeft ? 0 : 1]->stopActions();
}

void SpaView::fruitSliceCarry() {
    const ToolSpec& toolEntry = *current_;
    engine::Sprite* slice = fruitSlices_[toolEntry.slot == kSlotFruitLeft ? 0 : 1];
    slice->setPosition(touchPoint_ + Vec2(0, 50));
    slice->setScale(1.f);
    slice->setDepth(10);
    for (engine::Sprite* eyeSlice : eyeSlices_) {
        // Either slice may go on either eye, provided that eye is still empty. The eye shows its
        // own side's picture, whichever slice was carried there.
        if (!probeSquare(slice, 50).intersectsRect(eyeSlice->bounds()) || eyeSlice->getOpacity() != 0) {
            continue;
        }
        fruitPlaced_ = true;
        fruitOnEyes_ = true;
        play("Cucumber put.mp3");
        eyeSlice->setOpacity(255);
        slice->setOpacity(0);
        addParticle("ToolCompleteNew.plist", eyeSlice->getPosition(), this, 10, false, true);
        particleSFX(false);
        held_[toolEntry.slot] = false;
        setStepCounter(getStepCounter() + 1);
        // One slice fills one eye; without the break a slice touching both would fill both and
        // count twice.
        break;
    }
    if (getStepCounter() < 2) return;
    setStepCounter(0);
    makeActive(14);
}

void SpaView::fruitSlicePutBack() {
    using namespace engine;
    const int side = current_->slot == kSlotFruitLeft ? 0 : 1;
    Sprite* slice = fruitSlices_[side];
    // The slice glides home, jumps to 0.6 and only then pulses again, because the pulse swings
    // between 0.5 and 0.6. The callback holds the slice itself, so it does not depend on current_
    // at that later moment.
    slice->run(act::sequence(
        act::moveTo(0.4f, kFruitSliceRest[side]), act::scaleTo(0.f, 0.6f), act::call([slice] {
            slice->setDepth(1);
            slice->run(act::forever(act::sequence(act::scaleTo(0.2f, 0.5f), act::scaleTo(0.2f, 0.6f))));
        })));
}

// ---- Showers 2..4 ---------------------------------------------------------------------------------------

void SpaView::maskShowerCarry() {
    using namespace engine;
    const ToolSpec& toolEntry = *current_;
    const ShowerStep& step = showerStepOf(toolEntry.tool);
    Sprite* mask = masks_[step.mask];
    // Every shower is aimed at the area of mask 1, while the mask that fades is the one from its
    // own row.
    if (tip_->bounds().intersectsRect(masks_[1]->bounds()) && mask->getOpacity() >= kWashFloor) {
        mask->setOpacity(mask->getOpacity() - 1);
        // The slices slide off under the water; every such move adds another fall, so they go faster.
        if (toolEntry.tool == 14 && handOf(toolEntry)->bounds().intersectsRect(masks_[2]->bounds())) {
            eyeSlices_[0]->run(act::sequence(act::wait(2.f), act::moveBy(3.f, Vec2(0, -1000))));
            eyeSlices_[1]->run(act::sequence(act::wait(2.4f), act::moveBy(3.f, Vec2(0, -1000))));
        }
    }
    // At 1 per call a mask at 255 needs 244 calls to reach 11, and the same call then finishes the
    // step. A mask that is already this faint finishes at once, even without contact, so it must
    // be painted beforehand.
    if (mask->getOpacity() > kWashFloor) return;
    voicePlayed_ = false;
    mask->setOpacity(0);
    finishTool(toolEntry, mask->getPosition());
    dropwipe::setAll(drops_, dropwipe::kShown);
    ToolEnter(step.nextStage);
}

// ---- T22, steamer ---------------------------------------------------------------------------------------

void SpaView::steamerTakeUp() {
    progressBack_->setVisible(true);
}

void SpaView::steamerCarry() {
    using namespace engine;
    const ToolSpec& toolEntry = *current_;
    // The timer paces the progress here: at most one push of 5 percent per 0.8 s. Each fill lasts
    // 0.5 s, so it can end before the next one reads its starting value.
    if (!handOf(toolEntry)->bounds().intersectsRect(masks_[3]->bounds()) || !isSoundTimerIdle(background_)) {
        return;
    }
    startSoundTimer(background_, 0.8f);
    const float now = progressBar_->getPercentage();
    progressBar_->run(act::fill(0.5f, now, now + 5.f));
    if (progressBar_->getPercentage() <= 98.f) return;
    // The fill just started may aim past the end, for example from 100 to 105, so it is stopped
    // before the bar is fixed at 100.
    progressBar_->stopActions();
    progressBar_->setPercentage(100.f);
    finishTool(toolEntry, creamFull_[4]->getPosition());
    progressBack_->setVisible(false);
    progressBar_->setVisible(false);
    ToolEnter(13);
}

// ---- Finale ---------------------------------------------------------------------------------------------

void SpaView::finale() {
    // maskDone schedules this two seconds after the glow wand is finished, which leaves time for
    // the wand's own ending before the celebration.
    celebrate(masks_[3]->getPosition());
    lips_->setTexture("SpaView_CharecterLips2.png");
    increaseLevel();
    showNextAndShare();
}
