// The two popups of the haldi ceremony: making the paste from four ingredients (or skipping it with a
// rewarded video) and choosing the pan that carries it.
#include <cstdio>

#include "activities/haldi/HaldiView.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "screens/ScreenCover.h"
#include "services/AdsHelper.h"
#include "services/FeedbackEffects.h"
#include "services/Pour.h"
#include "services/Stir.h"
#include "state/GameState.h"

using engine::Vec2;
using namespace haldi;

namespace {

// checkVideoAdReward stops the polling by this same string, so scheduling and unscheduling must go
// on sharing the constant.
const char* const kSkipPollKey = "HaldiView.checkVideoAdReward";

// Maps an ingredient to its held flag by adding its index to kHaldiHeld, so the four ingredient
// flags must follow one another in Held in the order of Ingredient. Index 0 gives kHaldiHeld
// itself and index 3 gives the flag three places after it. Reordering one enum alone would make a
// finger drag the wrong container.
HaldiView::Held heldFlagOf(Ingredient which) {
    return static_cast<HaldiView::Held>(static_cast<int>(HaldiView::kHaldiHeld) + static_cast<int>(which));
}

// Stops every action on the node, not just the pulse, so a caller that wants a new animation has
// to start it afterwards, as tapSkip does. The scale is put back because a pulse can be cut off at
// any size.
void stopPulse(engine::Node* node) {
    node->stopActions();
    node->setScale(1.f);
}

}  // namespace

// ---- Creation -------------------------------------------------------------------------------------------

void HaldiView::addMakingPopup() {
    using namespace engine;
    makingPopup_ = Layer::create();
    // Scale 0 is the closed state: makingPopupOpen reads the scale, and with it takeIngredient and
    // takeSpoon decide whether a touch counts.
    makingPopup_->setScale(0.f);
    addChild(makingPopup_, kPopupZ);
    makingBackdrop_ = Sprite::create(kBlackBG);
    makingBackdrop_->setPosition(kBlackBGAt);
    coverScreen(makingBackdrop_);
    makingPopup_->addChild(makingBackdrop_);
    Sprite* frame = Sprite::create(kMakingFrame);
    frame->setPosition(kFrameAt);
    makingPopup_->addChild(frame);
    for (int i = 0; i < kIngredientCount; ++i) {
        const IngredientRow& row = kIngredients[i];
        Sprite* container = Sprite::create(row.container);
        container->setPosition(row.home);
        // Opacity doubles as the state marker here. takeIngredient accepts a container only while
        // its opacity equals kActive, so changing an opacity for looks also changes what can be
        // picked up.
        container->setOpacity(row.startMarker);
        makingPopup_->addChild(container);
        if (row.content) {
            contents_[i] = Sprite::create(row.content);
            contents_[i]->setPosition(kContentAt);
            container->addChild(contents_[i]);
        }
        if (row.front) {
            Sprite* front = Sprite::create(row.front);
            front->setPosition(kContentAt);
            container->addChild(front);
        }
        containers_[i] = container;
    }
    mixingBowl_ = Sprite::create(kMixingBowl);
    mixingBowl_->setPosition(kMixingBowlAt);
    makingPopup_->addChild(mixingBowl_);
    char name[64];
    // Layers are numbered from 1 to match their picture names, so mixingLayers_ needs room for
    // index kIngredientCount and slot 0 is not filled here. Each layer starts at scale 0 and is
    // handed to a pour as its fill.
    for (int layer = 1; layer <= kIngredientCount; ++layer) {
        std::snprintf(name, sizeof name, kMixingLayerPicture, layer);
        mixingLayers_[layer] = Sprite::create(name);
        mixingLayers_[layer]->setPosition(kMixingLayerAt);
        mixingLayers_[layer]->setScale(0.f);
        mixingBowl_->addChild(mixingLayers_[layer]);
    }
    Sprite* front = Sprite::create(kMixingBowlFront);
    front->setPosition(kMixingLayerAt);
    mixingBowl_->addChild(front);
}

void HaldiView::addPasteParticles() {
    using namespace engine;
    for (int i = 0; i < kPasteParticleCount; ++i) {
        ParticleSystem* system = ParticleSystem::create(kPasteParticles[i].file);
        system->setPosition(kPasteParticles[i].position);
        system->setDuration(kPasteParticleSeconds);
        // Stopped right after creation so that nothing streams before a pour uses the system.
        system->stopSystem();
        addChild(system, kPopupZ);
        pasteParticles_[i] = system;
    }
    spoon_ = Sprite::create(kSpoonIdle);
    spoon_->setPosition(kSpoonAway);
    // The spoon, the arrow and the particle systems are children of the scene, not of
    // makingPopup_. Shrinking the popup therefore does not take them along, and both ways of
    // finishing the paste have to send the spoon and the arrow away themselves.
    addChild(spoon_, kPopupZ);
    arrow_ = Sprite::create(kArrow);
    arrow_->setPosition(kArrowAt);
    arrow_->setScale(kArrowScale);
    arrow_->setVisible(false);
    addChild(arrow_, kPopupZ);
}

void HaldiView::addPanPopup() {
    using namespace engine;
    panPopup_ = Layer::create();
    panPopup_->setScale(0.f);
    addChild(panPopup_, kPopupZ);
    Sprite* backdrop = Sprite::create(kBlackBG);
    backdrop->setPosition(kBlackBGAt);
    coverScreen(backdrop);
    panPopup_->addChild(backdrop);
    Sprite* frame = Sprite::create(kPanFrame);
    frame->setPosition(kFrameAt);
    panPopup_->addChild(frame);
    char name[64];
    for (int pan = 1; pan <= kPanCount; ++pan) {
        std::snprintf(name, sizeof name, kPopupPanPicture, pan);
        Sprite* sprite = Sprite::create(name);
        // Pans count from 1 in the picture names, pans_ and doneSigns_, but from 0 in
        // kPanPositions, so pan 1 stands at kPanPositions[0].
        sprite->setPosition(kPanPositions[pan - 1]);
        sprite->setOpacity(kActive);
        panPopup_->addChild(sprite);
        Sprite* done = Sprite::create(kDoneSign);
        // The sign is a child of the pan, so its position is in the pan's own space: on a picture
        // of 200 by 100 the centre is (100, 50). The last pan adds kLastDoneSignLift to that.
        const Vec2 centre{sprite->size().width / 2, sprite->size().height / 2};
        done->setPosition(pan == kPanCount ? centre + kLastDoneSignLift : centre);
        done->setVisible(false);
        sprite->addChild(done);
        pans_[pan] = sprite;
        doneSigns_[pan] = done;
    }
}

// ---- Hints ----------------------------------------------------------------------------------------------

void HaldiView::ShowHint(int step) {
    using namespace engine;
    // Pours and the spoon still under way when the skip closed the popup point at nothing any more.
    if (haldiReady_) return;
    // Steps 1 to 4 point from that ingredient to the bowl, so step 1 uses containers_[0]. Step 5
    // belongs to the spoon and turns the arrow once every two seconds. Other step numbers do
    // nothing.
    if (step >= 1 && step <= kIngredientCount) {
        hint_->showHandHint(containers_[step - 1]->getPosition(), mixingBowl_->getPosition(), 0, -1, 0);
    } else if (step == 5) {
        arrow_->setVisible(true);
        arrow_->run(act::forever(act::turnBy(2.f, 360.f)));
    }
}

// True for any scale above 0, so it already holds while the popup is still growing and goes on
// holding until the closing animation has ended.
bool HaldiView::makingPopupOpen() const {
    return makingPopup_->getScale() > 0.f;
}

// ---- Opening the making popup ---------------------------------------------------------------------------

bool HaldiView::tapBowlTray(const Vec2& point) {
    using namespace engine;
    if (!bowlTray_->bounds().containsPoint(point) || bowlTray_->getOpacity() != kActive) return false;
    // Marked spent before anything else happens, so a second tap on the tray cannot open the popup
    // again. Setting popupOpen_ at once also blocks Home during the opening animation.
    bowlTray_->setOpacity(kSpent);
    stopPulse(bowlTray_);
    TapSound();
    makingPopup_->run(act::fadeTo(0.5f, 255));
    popupOpen_ = true;
    skip_->setVisible(true);
    pulseForever(skip_, kPulseHalf);
    // Runs beside the fade started above. The first hint comes after 0.2 + 0.3 = 0.5 seconds, when
    // the popup has reached full size.
    makingPopup_->run(
        act::sequence(act::wait(0.2f), act::scaleTo(0.3f, 1.f), act::call([this] { ShowHint(1); })));
    return true;
}

// ---- The ingredients ------------------------------------------------------------------------------------

bool HaldiView::takeIngredient(const Vec2& point) {
    if (!makingPopupOpen()) return false;
    for (int i = 0; i < kIngredientCount; ++i) {
        engine::Sprite* container = containers_[i];
        // A container with a running action is refused: it is either pouring or gliding home, and
        // moving it by hand would fight that action. Where containers overlap, the lowest index
        // wins.
        if (!container->bounds().containsPoint(point) || container->getOpacity() != kActive ||
            container->runningActionCount() != 0) {
            continue;
        }
        TapSound();
        held_[heldFlagOf(static_cast<Ingredient>(i))] = true;
        hint_->hideHint();
        return true;
    }
    return false;
}

// Called for each touch move while the ingredient's flag is set. The raised depth lasts until the
// container is home again, when putIngredientDown or the gone hook in pour sets it back to 0.
void HaldiView::moveIngredient(Ingredient which) {
    engine::Sprite* container = containers_[which];
    container->setPosition(currentPoint_ + kHeldIngredient);
    container->setDepth(kPopupZ);
    // Pours as soon as it touches the bowl, wherever the finger is going.
    if (container->bounds().intersectsRect(mixingBowl_->bounds())) pour(which);
}

// Starts the pour and ends the drag in one go. Because the held flag is cleared here, further
// moves of the same finger no longer reach moveIngredient and cannot start a second pour, and
// lifting the finger does not call putIngredientDown.
void HaldiView::pour(Ingredient which) {
    using namespace engine;
    const IngredientRow& row = kIngredients[which];
    Sprite* container = containers_[which];
    ParticleSystem* stream = pasteParticles_[row.particle];
    // A copy of the shared motion, so that each ingredient can get its own home as the place to
    // leave for.
    PourMotion motion = kPourMotion;
    motion.leave = row.home;
    PourParts parts;
    parts.container = container;
    parts.stream = stream;
    parts.fill = mixingLayers_[row.mixingLayer];
    parts.content = contents_[which];
    PourHooks hooks;
    // Rows without whitePowder keep the colours the particle system already has.
    if (row.whitePowder) {
        hooks.started = [stream] {
            stream->setStartColor(RgbaF{1.f, 1.f, 1.f, 1.f});
            stream->setEndColor(RgbaF{1.f, 1.f, 1.f, 1.f});
        };
    }
    hooks.gone = [this, which] {
        containers_[which]->setDepth(0);
        burst(mixingBowl_->getPosition(), kPopupZ);
        // The chain from one ingredient to the next. After index 0, containers_[1] becomes active
        // and ShowHint(2) points at it. After index 3 there is no next container, and the spoon's
        // arrival below carries the ceremony on.
        if (which + 1 < kIngredientCount) {
            containers_[which + 1]->setOpacity(kActive);
            ShowHint(which + 2);
        }
    };
    runPour(motion, pourStepOf(row.sound), parts, hooks);
    container->setPosition(row.pourAt);
    held_[heldFlagOf(which)] = false;
    container->setOpacity(kSpent);
    // The spoon's wait counts from the start of the water pour, not from its gone hook. takeSpoon
    // refuses the spoon until this whole sequence is over, so the arrow appears just as stirring
    // becomes possible.
    if (which == kWaterBowl) {
        spoon_->run(act::sequence(act::wait(kSpoonArrivesAfter), act::moveTo(1.f, kSpoonHome),
                                  act::call([this] { ShowHint(5); })));
    }
}

// Glides an ingredient that never reached the bowl back home and then repeats its own hint: index
// 2 shows step 3. Its marker stays kActive, so it can be taken again once the glide has ended.
void HaldiView::putIngredientDown(Ingredient which) {
    using namespace engine;
    Sprite* container = containers_[which];
    container->run(act::sequence(act::moveTo(kToolGlide, kIngredients[which].home), act::call([this, which] {
                                     containers_[which]->setDepth(0);
                                     ShowHint(which + 1);
                                 })));
    held_[heldFlagOf(which)] = false;
}

// ---- Stirring -------------------------------------------------------------------------------------------

bool HaldiView::takeSpoon(const Vec2& point) {
    // The popup test is needed because the spoon is not a child of the popup and keeps its bounds
    // when the popup shrinks.
    if (!spoon_->bounds().containsPoint(point) || spoon_->getOpacity() != kActive ||
        spoon_->runningActionCount() != 0 || !makingPopupOpen()) {
        return false;
    }
    TapSound();
    held_[kSpoon] = true;
    arrow_->setVisible(false);
    return true;
}

// Progress is kept in the step counter, which the stirring shares with the later spreading. That
// is why stirringDone and skipPaidOut both set it back to 0.
void HaldiView::moveSpoon() {
    const Stir::Result result = stir_->move(kStirring, currentPoint_, spoon_, tip_, mixingBowl_,
                                            getStepCounter(), [this] { HaldiAnimation(); });
    if (result == Stir::Result::Done) stirringDone();
}

// Puts the spoon back at once, without a glide, so it can be picked up again immediately. The step
// counter is left alone, and stirring resumes where it stopped.
void HaldiView::putSpoonDown() {
    spoon_->setPosition(kSpoonHome);
    held_[kSpoon] = false;
    arrow_->setVisible(true);
}

// Handed to Stir::move as its callback. The layers 1 to 3 left by the pours are hidden, and the
// stirring is shown on the last layer alone. The counter belongs to brush_, so advance works on a
// local that is then written back.
void HaldiView::HaldiAnimation() {
    for (int layer = 1; layer < kIngredientCount; ++layer) mixingLayers_[layer]->setVisible(false);
    int counter = getStepCounter();
    Stir::advance(kStirring, counter, mixingLayers_[kIngredientCount]);
    setStepCounter(counter);
}

void HaldiView::stirringDone() {
    using namespace engine;
    held_[kSpoon] = false;
    // A stroke started by the finishing move would land after the reset and count into the spreading.
    stir_->cancelPending();
    setStepCounter(0);
    spoon_->setOpacity(kSpent);
    spoon_->setTexture(kSpoonIdle);
    // The paste counts as ready only when the spoon has left, 0.5 + 1 = 1.5 seconds later. The
    // skip stays usable during that time, hence the guard at the top of pasteReady.
    spoon_->run(act::sequence(act::moveBy(0.5f, Vec2(0, 70)), act::moveBy(1.f, Vec2(1300, 0)),
                              act::call([this] { pasteReady(); })));
}

void HaldiView::pasteReady() {
    using namespace engine;
    if (haldiReady_) return;  // the skip paid out while the spoon was leaving
    makingBackdrop_->run(act::fadeTo(1.f, 0));
    readyPaste_->setVisible(true);
    popupOpen_ = false;
    stopPulse(skip_);
    skip_->setVisible(false);
    makingPopup_->run(act::sequence(act::wait(0.5f), act::scaleTo(0.3f, 0.f)));
    readyThePan();
    haldiReady_ = true;
    burst(mixingBowl_->getPosition(), kPopupZ);
    arrow_->stopActions();
    arrow_->setPosition(kOutOfSight);
}

// Both ways to a finished paste end here. The tray pulses at once, but tapPanTray refuses it for
// another 0.7 seconds, until the marker turns kActive.
void HaldiView::readyThePan() {
    using namespace engine;
    pulseForever(panTray_, kPulseHalf);
    panTray_->run(act::sequence(act::wait(0.7f), act::call([this] {
                                    // A pan chosen meanwhile keeps its spreading marker.
                                    if (panTray_->getOpacity() == kSpent) panTray_->setOpacity(kActive);
                                })));
}

// ---- The rewarded skip ----------------------------------------------------------------------------------

bool HaldiView::tapSkip(const Vec2& point) {
    using namespace engine;
    if (!skip_->isVisible() || skip_->getOpacity() != kActive || !skip_->bounds().containsPoint(point))
        return false;
    // A quick second tap, before the question is up, asks nothing more.
    if (NativeAlert::pendingCount() != 0) return true;
    TapSound();
    stopPulse(skip_);
    skip_->run(act::sequence(act::scaleTo(0.2f, 0.85f), act::scaleTo(0.2f, 1.f)));
    // The reference keeps the scene alive until the dialog is answered. The scene may have been
    // left by then, so the answer is used only if it is still running.
    engine::RefPtr<HaldiView> self(this);
    NativeAlert::showWithCallback(kSkipTitle, kSkipMessage, "No", "Yes", "", kSkipTag,
                                  [self](int tag, NativeAlert::ButtonType button) {
                                      if (self->isRunning()) self->onNativeAlertDismissed(tag, button);
                                  });
    return true;
}

void HaldiView::onNativeAlertDismissed(int tag, NativeAlert::ButtonType button) {
    if (tag != kSkipTag) {
        ActivityScene::onNativeAlertDismissed(tag, button);
        return;
    }
    // A paste finished by hand while the dialog was up needs no video.
    if (button != NativeAlert::POSITIVE || haldiReady_) return;
    // Polling begins only if the call reports that a video was shown. Otherwise nothing changes
    // and the ingredients can still be mixed by hand.
    if (AdsHelper::showRewardVideoAd("reward_video")) {
        schedule([this](float) { checkVideoAdReward(); }, kSkipPollKey);
    }
}

// Called by the scheduler until isVideoWatch turns true. It then unschedules itself, so one video
// pays out once, and clears the flag so the next video starts from false.
void HaldiView::checkVideoAdReward() {
    if (!isVideoWatch) return;
    unschedule(kSkipPollKey);
    skipPaidOut();
    isVideoWatch = false;
}

void HaldiView::skipPaidOut() {
    using namespace engine;
    if (haldiReady_) return;
    // Set before anything is taken down, so a late ShowHint or pasteReady returns without effect.
    haldiReady_ = true;
    stopPulse(skip_);
    skip_->setVisible(false);
    hint_->hideHint();
    makingBackdrop_->run(act::fadeTo(1.f, 0));
    readyPaste_->setVisible(true);
    popupOpen_ = false;
    makingPopup_->run(act::scaleTo(0.1f, 0.f));
    readyThePan();

    // The making stops where it stood: pours under way end here, the spoon and the arrow leave with the
    // popup, and no stroke still on its way counts into the spreading.
    for (int i = 0; i < kIngredientCount; ++i) {
        containers_[i]->stopActions();
        // A finger may still be down when the reward arrives. With its flag cleared, its next move
        // drags nothing.
        held_[heldFlagOf(static_cast<Ingredient>(i))] = false;
    }
    for (ParticleSystem* system : pasteParticles_) system->stopSystem();
    held_[kSpoon] = false;
    stir_->cancelPending();
    setStepCounter(0);
    spoon_->stopActions();
    spoon_->setOpacity(kSpent);
    spoon_->setPosition(kSpoonAway);
    arrow_->stopActions();
    arrow_->setVisible(false);
    arrow_->setPosition(kOutOfSight);
}

// ---- The pan popup --------------------------------------------------------------------------------------

bool HaldiView::tapPanTray(const Vec2& point) {
    using namespace engine;
    if (!panTray_->bounds().containsPoint(point) || panTray_->getOpacity() != kActive) return false;
    panTray_->setOpacity(kSpent);
    stopPulse(panTray_);
    TapSound();
    panPopup_->run(act::fadeTo(0.5f, 255));
    popupOpen_ = true;
    panPopup_->run(act::sequence(act::wait(0.2f), act::scaleTo(0.3f, 1.f)));
    return true;
}

void HaldiView::choosePan(const Vec2& point) {
    using namespace engine;
    // touchBegan calls this for every touch, including the one that opens the popup. The scale is
    // still 0 at that moment, so that tap cannot also choose a pan.
    if (panPopup_->getScale() <= 0.f) return;
    for (int pan = 1; pan <= kPanCount; ++pan) {
        Sprite* sprite = pans_[pan];
        if (!sprite->bounds().containsPoint(point) || sprite->getOpacity() != kActive) continue;
        TapSound();
        sprite->run(act::sequence(act::scaleTo(0.2f, 0.85f), act::scaleTo(0.2f, 1.f)));
        doneSigns_[pan]->setVisible(true);
        burst(sprite->getPosition(), kPanBurstZ);
        // All pans are spent at once, the chosen one included, so another tap while the popup is
        // closing finds nothing to choose.
        for (int other = 1; other <= kPanCount; ++other) pans_[other]->setOpacity(kSpent);
        popupOpen_ = false;
        panPopup_->run(act::fadeTo(0.5f, 0));
        panPopup_->run(act::sequence(act::wait(0.2f), act::scaleTo(0.3f, 0.f)));
        char name[64];
        std::snprintf(name, sizeof name, kPanPicture, pan);
        panTray_->setTexture(name);
        panTray_->setPosition(kPanRest.x, kPanRest.y - gap());
        // From here the tray sprite itself is the chosen pan. kSpreads, unlike kActive, keeps
        // tapPanTray from opening the popup again and is what touchBegan looks for before it lets
        // the pan be picked up.
        panTray_->setOpacity(kSpreads);
        return;
    }
}
