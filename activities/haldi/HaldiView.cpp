/*
 * Builds the haldi scene and sends each touch to the tool or popup it belongs to. init creates the
 * sprites, the brush and the stirring helper, and touches then drive everything through the held_
 * flags: a touch that begins on something usable sets a flag, moves go to the first flag found
 * set, and lifting the finger puts that thing down. Sprite opacity serves as a second piece of
 * shared state, marking whether a thing can be used.
 */
#include "activities/haldi/HaldiView.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "screens/LevelScreen.h"
#include "screens/ScreenCover.h"
#include "services/DropWipe.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "state/Layout.h"

using engine::Vec2;
using namespace haldi;

namespace {

using engine::addSprite;

}  // namespace

engine::Scene* HaldiView::createScene() {
    return engine::sceneWith<HaldiView>();
}

// Defined here because destroying brush_ and stir_ needs the complete types BrushMask and Stir.
HaldiView::~HaldiView() = default;

// Subtracted from the height of the panel, the tray tools and the pan tray: with a gap of 40, a
// slot at y 100 ends up at 60. New items on the panel need the same shift.
float HaldiView::gap() const {
    return mrYMaxGap;
}

// The order of the steps matters. addTray must run before the shower spray is attached to
// handTools_[1], and background_ must exist before stir_ receives it. If beginFrame fails, nothing
// has been created yet.
bool HaldiView::init() {
    FrameOptions options;
    options.hasNext = true;
    options.buttonZ = kButtonZ;
    options.homePosition = Vec2(kHomeAt.x - mrXGap, kHomeAt.y);
    options.nextPosition = Vec2(kNextAt.x + mrXGap, kNextAt.y);
    options.homeScene = [] { return LevelScreen::createScene(); };
    options.backScene = [] { return LevelScreen::createScene(); };
    // Next leaves nextScene empty: it opens the level increaseLevel moved WhichLevel to.
    if (!beginFrame(options)) return false;

    hint_ = HintHelper::create();
    addChild(hint_, kHintZ);
    background_ = addSprite(this, kBackground, kBackgroundAt);
    coverScreen(background_);
    addCharacter();
    addTray();
    addDrops();
    tip_ = addSprite(this, kTip, {0, 0}, kInHandZ);
    tip_->setVisible(false);
    showerSpray_ = engine::ParticleSystem::create(kShowerSpray);
    showerSpray_->setPosition(kShowerSprayAt);
    handTools_[1]->addChild(showerSpray_, kInHandZ);
    addMakingPopup();
    addPasteParticles();
    addTrayItems();
    addPanPopup();
    skip_ = addSprite(this, kSkip, {kSkipAt.x - mrXGap, kSkipAt.y}, kSkipZ);
    skip_->setVisible(false);

    BrushMask::Config cover;
    cover.offset = kSpreadStampOffset;
    cover.encoding = BrushMask::CheckpointEncoding::TAG;
    cover.threshold = kSpreadCheckpoints;
    brush_ = std::make_unique<BrushMask>(this, cover);
    stir_ = std::make_unique<Stir>(this, background_, "HaldiView.stroke");

    endFrame();
    return true;
}

void HaldiView::addCharacter() {
    characterLayer_ = engine::Layer::create();
    addChild(characterLayer_, 0);
    bed_ = addSprite(characterLayer_, kBed, kBedAt);
    character_ = addSprite(characterLayer_, kCharacter, kCharacterAt);
    haldiMask_ = addSprite(characterLayer_, kHaldiMask, kCharacterAt);
    haldiMask_->setVisible(false);
    // Hands and flowers share the character's position but sit in the scene at kOverCoverZ,
    // outside characterLayer_, so moving that layer alone would leave them behind.
    charHands_ = addSprite(this, kCharHands, kCharacterAt, kOverCoverZ);
    charFlowers_ = addSprite(this, kCharFlowers, kCharacterAt, kOverCoverZ);
}

void HaldiView::addTray() {
    panel_ = addSprite(this, kPanel, {kPanelAt.x, kPanelAt.y - gap()}, kOverCoverZ);
    for (int tool = 1; tool <= kTrayToolCount; ++tool) {
        const TrayToolRow& row = kTrayTools[tool - 1];
        const Vec2 slot{row.slot.x, row.slot.y - gap()};
        // Tools count from 1 and the table from 0. The tray picture starts kTrayEnterDx to the
        // right of its slot and slides in. The hidden hand picture waits the same distance to the
        // left.
        trayTools_[tool] = addSprite(this, row.trayPicture, slot + Vec2(kTrayEnterDx, 0), kOverCoverZ);
        trayTools_[tool]->setOpacity(row.startMarker);
        handTools_[tool] = addSprite(this, row.handPicture, slot - Vec2(kTrayEnterDx, 0), kInHandZ);
        handTools_[tool]->setVisible(false);
        tools_[tool] = TrayTool(trayTools_[tool], handTools_[tool], row.returnsToSlot ? slot : kShowerAway);
        // No hint and no pulse yet: the shower's arrival is the cue.
        slideTool(tool, 0.5f, slot, tool == 1, false);
    }
}

void HaldiView::addDrops() {
    for (const Vec2& at : kDropPositions) {
        engine::Sprite* drop = addSprite(this, kDrop, at);
        drop->setOpacity(dropwipe::kWiped);
        drops_.push_back(drop);
    }
    dropwipe::startDripping(drops_);
}

void HaldiView::addTrayItems() {
    bowlTray_ = addSprite(this, kBowlTray, kBowlTrayStart, kOverCoverZ);
    // Usable once it has arrived after the first drying.
    bowlTray_->setOpacity(kSpent);
    readyPaste_ = addSprite(bowlTray_, kReadyPaste, kReadyPasteAt, 1);
    readyPaste_->setVisible(false);
    addSprite(bowlTray_, kBowlTrayFront, kReadyPasteAt, 1);
    panTray_ = addSprite(this, kPanTray, {kPanTrayStart.x, kPanTrayStart.y - gap()}, kOverCoverZ);
    panTray_->setOpacity(kSpent);
}

void HaldiView::burst(const Vec2& at, int z) {
    addParticle(kToolBurst, at, this, z, false, true);
    particleSFX(false);
}

int HaldiView::getStepCounter() const {
    // brush_ is created near the end of init, so an earlier read gives 0. setStepCounter has no
    // such check and may be called only after that.
    return brush_ ? brush_->counter() : 0;
}

void HaldiView::setStepCounter(int value) {
    brush_->setCounter(value);
}

// ---- The tray tools -------------------------------------------------------------------------------------

void HaldiView::slideTool(int tool, float delay, const Vec2& to, bool sound, bool activate) {
    using namespace engine;
    // Builds one sequence of wait, optional sound, slide and optional activation. Activation comes
    // last, so the tool is marked usable only when it has landed. addTray asks for the sound on
    // tool 1 alone, so the shared entrance plays it once.
    std::vector<TimedAction*> steps{act::wait(delay)};
    if (sound) steps.push_back(act::call([] { Audio::instance()->playEffect(kPanelSound); }));
    steps.push_back(act::overshoot(act::moveTo(kTrayMove, to)));
    if (activate) {
        Sprite* tray = trayTools_[tool];
        steps.push_back(act::call([tray] { tray->setOpacity(kActive); }));
    }
    trayTools_[tool]->run(act::sequence(steps));
}

// ---- Touch dispatch -------------------------------------------------------------------------------------

void HaldiView::touchBegan(const Vec2& point, engine::Touch*) {
    currentPoint_ = point;
    // Home is dead while a popup is open; the skip is tested only when neither frame button acted.
    const bool frameActed = (!popupOpen_ && handleHome(point)) || handleNext(point);
    if (!frameActed) tapSkip(point);

    // The first match takes the touch. The branches with empty bodies have already done their work
    // inside the condition, so reordering them changes which of two overlapping things reacts.
    if (tools_[1].canTakeUp(point)) {
        showerDown();
    } else if (tools_[2].canTakeUp(point)) {
        towelDown();
    } else if (takeIngredient(point) || takeSpoon(point)) {
    } else if (tapBowlTray(point)) {
    } else if (tapPanTray(point)) {
    } else if (panTray_->bounds().containsPoint(point) && panTray_->getOpacity() == kSpreads && haldiReady_ &&
               !haldiApplied_) {
        panDown();
    }
    // Comes after the test for kSpreads, so the touch that chooses a pan cannot also pick it up.
    choosePan(point);
}

void HaldiView::touchMoved(const Vec2& point, engine::Touch* touch) {
    currentPoint_ = point;
    // pour and stirringDone clear their flag in the middle of a drag. The rest of that drag then
    // matches no branch here or in touchEnded.
    if (held_[kShower]) {
        washMove();
    } else if (held_[kTowel]) {
        dryMove();
    } else if (held_[kHaldiHeld]) {
        moveIngredient(kHaldiBowl);
    } else if (held_[kFlourHeld]) {
        moveIngredient(kFlourBowl);
    } else if (held_[kRoseHeld]) {
        moveIngredient(kRoseBottle);
    } else if (held_[kWaterHeld]) {
        moveIngredient(kWaterBowl);
    } else if (held_[kSpoon]) {
        moveSpoon();
    } else if (held_[kPan]) {
        spreadMove(touch);
    }
}

void HaldiView::touchEnded(const Vec2& point, engine::Touch*) {
    using namespace engine;
    currentPoint_ = point;
    if (held_[kShower]) {
        tools_[1].glideHome();
        held_[kShower] = false;
        Audio::instance()->stopEffect(showerSoundId_);
    } else if (held_[kTowel]) {
        tools_[2].glideHome();
        held_[kTowel] = false;
    } else if (held_[kHaldiHeld]) {
        putIngredientDown(kHaldiBowl);
    } else if (held_[kFlourHeld]) {
        putIngredientDown(kFlourBowl);
    } else if (held_[kRoseHeld]) {
        putIngredientDown(kRoseBottle);
    } else if (held_[kWaterHeld]) {
        putIngredientDown(kWaterBowl);
    } else if (held_[kSpoon]) {
        putSpoonDown();
    } else if (held_[kPan]) {
        // The paste spread so far and the count stay for the next pick-up.
        panTray_->run(act::moveTo(kPanGlide, Vec2(kPanRest.x, kPanRest.y - gap())));
        held_[kPan] = false;
    }
    engine::log("PopupPan[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}
