#include "activities/haldi/HaldiView.h"

#include <cstdio>

#include "app/state/GameState.h"
#include "app/state/Layout.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "screens/LevelScreen.h"
#include "services/FeedbackEffects.h"

using engine::Vec2;
using namespace haldi;

namespace {

engine::Sprite* addSprite(engine::Node* parent, const char* file, Vec2 position, int z = 0) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

engine::Scene* HaldiView::createScene() {
    return engine::sceneWith<HaldiView>();
}

HaldiView::~HaldiView() = default;

float HaldiView::gap() const {
    return mrYMaxGap;
}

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
    cover.testBeforeIncrement = true;
    brush_ = std::make_unique<BrushMask>(this, cover);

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
    charHands_ = addSprite(this, kCharHands, kCharacterAt, kOverCoverZ);
    charFlowers_ = addSprite(this, kCharFlowers, kCharacterAt, kOverCoverZ);
}

void HaldiView::addTray() {
    panel_ = addSprite(this, kPanel, {kPanelAt.x, kPanelAt.y - gap()}, kOverCoverZ);
    for (int tool = 1; tool <= kTrayToolCount; ++tool) {
        const TrayTool& row = kTrayTools[tool - 1];
        const Vec2 slot{row.slot.x, row.slot.y - gap()};
        trayTools_[tool] = addSprite(this, row.trayPicture, slot + Vec2(kTrayEnterDx, 0), kOverCoverZ);
        trayTools_[tool]->setOpacity(row.startMarker);
        handTools_[tool] = addSprite(this, row.handPicture, slot - Vec2(kTrayEnterDx, 0), kInHandZ);
        handTools_[tool]->setVisible(false);
        // No hint and no pulse yet: the shower's arrival is the cue.
        slideTool(tool, 0.5f, slot, tool == 1, false);
    }
}

// Each drop trickles down and shrinks away, then pops back, at its own random phase.
void HaldiView::addDrops() {
    using namespace engine;
    for (int i = 0; i < kDropCount; ++i) {
        Sprite* drop = addSprite(this, kDrop, kDropPositions[i]);
        drop->setOpacity(0);
        const float wait = random01();
        drop->runAction(RepeatForever::create(Sequence::create(
            Delay::create(wait),
            Spawn::create(ScaleTo::create(kDripSeconds, 0.f),
                          MoveBy::create(kDripSeconds, Vec2(0, -kDripFall))),
            Spawn::create(ScaleTo::create(0.f, 1.f), MoveBy::create(0.f, Vec2(0, kDripFall))))));
        drops_[i] = drop;
    }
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
    return brush_ ? brush_->counter() : 0;
}

void HaldiView::setStepCounter(int value) {
    brush_->setCounter(value);
}

// ---- The tray tools -------------------------------------------------------------------------------------

void HaldiView::slideTool(int tool, float delay, const Vec2& to, bool sound, bool activate) {
    using namespace engine;
    std::vector<TimedAction*> steps{Delay::create(delay)};
    if (sound) steps.push_back(CallBack::create([] { Audio::instance()->playEffect(kPanelSound); }));
    steps.push_back(EaseBackOut::create(MoveTo::create(kTrayMove, to)));
    if (activate) {
        Sprite* tray = trayTools_[tool];
        steps.push_back(CallBack::create([tray] { tray->setOpacity(kActive); }));
    }
    trayTools_[tool]->runAction(Sequence::create(steps));
}

bool HaldiView::canTakeUp(int tool, const Vec2& point) const {
    const engine::Sprite* tray = trayTools_[tool];
    return tray->getBoundingBox().containsPoint(point) && tray->getOpacity() == kActive &&
           handTools_[tool]->runningActionCount() == 0;
}

void HaldiView::carryTool(int tool) {
    const TrayTool& row = kTrayTools[tool - 1];
    engine::Sprite* hand = handTools_[tool];
    hand->setPosition(currentPoint_ + row.handOffset);
    hand->setVisible(true);
    trayTools_[tool]->setVisible(false);
    tip_->setPosition(currentPoint_ + row.tipOffset);
    if (row.tipScale > 0.f) tip_->setScale(row.tipScale);
}

// The in-hand picture glides home, hides, and the tray picture shows again.
void HaldiView::returnTool(int tool) {
    using namespace engine;
    const TrayTool& row = kTrayTools[tool - 1];
    const Vec2 target = row.returnsToSlot ? Vec2(row.slot.x, row.slot.y - gap()) : kShowerAway;
    Sprite* tray = trayTools_[tool];
    handTools_[tool]->runAction(Sequence::create(MoveTo::create(kToolGlide, target), Hide::create(),
                                                 CallBack::create([tray] { tray->setVisible(true); })));
}

// ---- Touch dispatch -------------------------------------------------------------------------------------

void HaldiView::touchBegan(const Vec2& point, engine::Touch*) {
    currentPoint_ = point;
    // Home is dead while a popup is open; the skip is tested only when neither frame button acted.
    const bool frameActed = (!popupOpen_ && handleHome(point)) || handleNext(point);
    if (!frameActed) tapSkip(point);

    if (canTakeUp(1, point)) {
        showerDown();
    } else if (canTakeUp(2, point)) {
        towelDown();
    } else if (takeIngredient(point) || takeSpoon(point)) {
    } else if (tapBowlTray(point)) {
    } else if (tapPanTray(point)) {
    } else if (panTray_->getBoundingBox().containsPoint(point) && panTray_->getOpacity() == kSpreads &&
               haldiReady_ && !haldiApplied_) {
        panDown();
    }
    choosePan(point);
}

void HaldiView::touchMoved(const Vec2& point, engine::Touch* touch) {
    currentPoint_ = point;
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
        returnTool(1);
        held_[kShower] = false;
        Audio::instance()->stopEffect(showerSoundId_);
    } else if (held_[kTowel]) {
        returnTool(2);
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
        panTray_->runAction(MoveTo::create(kPanGlide, Vec2(kPanRest.x, kPanRest.y - gap())));
        held_[kPan] = false;
    }
    engine::log("PopupPan[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}
