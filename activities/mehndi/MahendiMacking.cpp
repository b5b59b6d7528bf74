/*
 * Runs the paste making as a chain of steps: stove on, water, tea, stir, stove off, three bowls,
 * oil, a second stir, filling the cone, and a last tap that leads to MahendiView. No step number
 * is stored. A sprite's opacity doubles as its state marker, and touchBegan finds the step from
 * these markers, from stirCounter_ and from whether an item is idle. A finished step slides in the
 * next item, whose arrival shows its hint. mixing_ tells the two stirs apart, and leaving_ keeps
 * delayed callbacks from starting a second scene change.
 */
#include "activities/mehndi/MahendiMacking.h"

#include "activities/mehndi/MahendiView.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "screens/LevelScreen.h"
#include "screens/ScreenCover.h"
#include "services/FeedbackEffects.h"
#include "state/Layout.h"

using engine::Vec2;
using namespace mehndi;

namespace {

constexpr int kHintZ = 50;
const char* const kPanelSound = "sfx_panel entry.mp3";
const char* const kSkipMessage = "watch video to skip mehndi making process";
const char* const kSpoon = "MahendiMacking_Spoon.png";
const char* const kRedirectKey = "MahendiMacking.Redirect";

using engine::addSprite;

// A stream that emits only when reset.
engine::ParticleSystem* addStream(engine::Node* parent, const char* file, Vec2 position) {
    engine::ParticleSystem* stream = engine::ParticleSystem::create(file);
    stream->setPosition(position);
    parent->addChild(stream);
    stream->stopSystem();
    return stream;
}

}  // namespace

engine::Scene* MahendiMacking::createScene() {
    return engine::sceneWith<MahendiMacking>();
}

MahendiMacking::~MahendiMacking() = default;

bool MahendiMacking::init() {
    FrameOptions options;
    // Both exits are handed over as functions, so a level screen is created only when one of them
    // is called.
    options.homeScene = [] { return LevelScreen::createScene(); };
    options.backScene = [] { return LevelScreen::createScene(); };
    if (!beginFrame(options)) return false;

    hint_ = HintHelper::create();
    addChild(hint_, kHintZ);
    background_ = addSprite(this, "MahendiMacking_BG.jpg", {320, 568});
    coverScreen(background_);
    addCounter();
    addContainers();
    addBigBowl();
    addSmallContainers();
    addSpoonsAndCone();
    // An unseen probe that is placed at the working end of a spoon. Its bounds, not those of the
    // large spoon picture, decide whether the cone's mouth is reached, so it must stay hidden but
    // present.
    tip_ = addSprite(this, "Dummy_Dot.png", {0, 0}, 10);
    tip_->setVisible(false);
    // Takes background_, so it has to come after the background has been created.
    stir_ = std::make_unique<Stir>(this, background_, "TeaAnimation");

    endFrame();
    skip_ = addSprite(this, "skip.png", {kSkipAt.x + mrXGap, kSkipAt.y}, 5);
    pulseForever(skip_, 0.2f);
    ShowHint(1);
    return true;
}

void MahendiMacking::addCounter() {
    using namespace engine;
    stove_ = addSprite(this, "MahendiMacking_Stove.png", {326, 298});
    knob_ = addSprite(this, "MahendiMacking_StoveBtn.png", kKnobAt);
    // 90 degrees is the off position: stoveOn turns the knob to 0 and stoveOff turns it back to
    // 90.
    knob_->setRotation(90.f);
    fire_ = addSprite(this, "MahendiMacking_StoveFire1.png", {311, 318});
    fire_->setVisible(false);
    // The flicker runs from the start, even while the fire is hidden, so lighting and putting out
    // the stove only switch visibility.
    fire_->run(act::forever(act::animate(
        Frames::fromFiles({"MahendiMacking_StoveFire2.png", "MahendiMacking_StoveFire1.png"}, 0.1f))));
    // The bowl is built as back, water, tea, front, which puts the contents between its two
    // halves. All of them are children of the back, so moving smallBowl_ moves everything.
    smallBowl_ = addSprite(this, "MahendiMacking_BowlBack.png", kSmallBowlAt);
    waterLayer_ = addSprite(smallBowl_, "MahendiMacking_Water1.png", kBowlLayerAt);
    waterLayer_->setScale(0.f);
    teaPowderLayer_ = addSprite(smallBowl_, "MahendiMacking_BowlTea.png", kBowlLayerAt);
    teaPowderLayer_->setScale(0.f);
    addSprite(smallBowl_, "MahendiMacking_BowlFront.png", kBowlLayerAt);
}

void MahendiMacking::addContainers() {
    // Items wait at x 1500, past the right edge, at the height where they will be used. The jug
    // goes from (1500, 650) to (511, 650), so its entrance is purely horizontal.
    containers_[kWaterJug] = addSprite(this, "MahendiMacking_WaterJug.png", {1500, 650});
    // The stream belongs to the scene and not to the jug, so it stays at this point however the
    // jug moves or tilts.
    streams_[kWaterJug] = addStream(this, "WaterJug.plist", {367, 593});
    containers_[kTeaBowl] = addSprite(this, "MahendiMacking_TeaBowlBack.png", {1500, 630});
    contents_[kTeaBowl] = addSprite(containers_[kTeaBowl], "MahendiMacking_TeaBowlTea.png", {141, 96});
    addSprite(containers_[kTeaBowl], "MahendiMacking_TeaBowlFront.png", {144, 87});
    streams_[kTeaBowl] = addStream(this, "TeaParticle.plist", {336, 600});
}

void MahendiMacking::addBigBowl() {
    bigBowl_ = addSprite(this, "MahendiMacking_BigBowlBack.png", {-800, 305});
    // Unlike the layers below, this one keeps its full scale: the big bowl comes in with the tea
    // already in it.
    teaWaterLayer_ = addSprite(bigBowl_, "MahendiMacking_TeaMB.png", kBigBowlLayerAt);
    // The order is a rule: pour finds the layer by the container's distance from kMehndiBowl, and
    // tapOil uses index 3 for the oil.
    const char* const layers[4] = {"MahendiMacking_MendiMB.png", "MahendiMacking_SugerMB.png",
                                   "MahendiMacking_LamonMB.png", "MahendiMacking_OilMB.png"};
    for (int i = 0; i < 4; ++i) {
        mixLayers_[i] = addSprite(bigBowl_, layers[i], kBigBowlLayerAt);
        mixLayers_[i]->setScale(0.f);
    }
    addSprite(bigBowl_, "MahendiMacking_BigBowlFront.png", kBigBowlLayerAt);
}

void MahendiMacking::addSmallContainers() {
    struct Bowl {
        Container container;
        float y;
        const char* content;
    };
    const Bowl bowls[] = {{kMehndiBowl, 630, "MahendiMacking_MendiBowl.png"},
                          {kSugarBowl, 554, "MahendiMacking_BowlSugar.png"},
                          {kLemonBowl, 554, "MahendiMacking_BowlLamon.png"}};
    for (const Bowl& b : bowls) {
        engine::Sprite* bowl = addSprite(this, "MahendiMacking_MBBack.png", {1500, b.y});
        contents_[b.container] = addSprite(bowl, b.content, kBowlContentAt);
        addSprite(bowl, "MahendiMacking_MBFront.png", kBowlContentAt);
        containers_[b.container] = bowl;
    }
    oilBottle_ = addSprite(this, "MahendiMacking_OilBottle.png", {1500, 709});
    // One loop makes both the oil drops and the paste blobs, so there are kOilDrops blobs. scoop
    // takes one blob per spoonful, so kScoops must not be larger than kOilDrops.
    for (int i = 0; i < kOilDrops; ++i) {
        oilDrops_[i] = addSprite(this, "MahendiMacking_OilDrop.png", {292, 484});
        oilDrops_[i]->setScale(0.f);
        pasteBlobs_[i] = addSprite(this, "MahendiMacking_DropPart.png", {448, 800}, 5);
        pasteBlobs_[i]->setScale(0.f);
    }
    streams_[kMehndiBowl] = addStream(this, "MendiParticle.plist", {360, 528});
    streams_[kSugarBowl] = addStream(this, "SugerParticle.plist", {360, 528});
    streams_[kLemonBowl] = addStream(this, "LamonParticle.plist", {360, 528});
}

void MahendiMacking::addSpoonsAndCone() {
    coneSpoon_ = addSprite(this, kSpoon, {-900, 436}, 4);
    stirSpoon_ = addSprite(this, kSpoon, {1500, 774});
    cone_ = addSprite(this, "MahendiMacking_ConeBack.png", {1200, 479});
    // Marked as used so that a tap does nothing until the last spoonful sets it to kReady.
    cone_->setOpacity(kUsed);
    conePaste_ = addSprite(cone_, "MahendiMacking_ConeMendi.png", {134, 559});
    conePaste_->setScale(0.f);
    // The front is a sprite of its own, at depth 6, so that blobs at depth 5 fall behind it. It is
    // not a child of cone_, so each move of the cone has to be repeated for it.
    coneFront_ = addSprite(this, "MahendiMacking_ConeFront.png", {1200, 479}, 6);
}

// ---- Hints and the shared patterns ----------------------------------------------------------------------

void MahendiMacking::ShowHint(int step) {
    // Steps 1 to 3 and 5 to 8 end in a tap hint on the target, step 4 shows a drag and returns
    // early, and any other number shows nothing. Step 1 serves both turns of the knob.
    engine::Sprite* target = nullptr;
    switch (step) {
        case 1:
            target = knob_;
            break;
        case 2:
            target = containers_[kWaterJug];
            break;
        case 3:
            target = containers_[kTeaBowl];
            break;
        case 4: {
            // This is the layer's position inside its bowl, so moving the bowl on the screen does
            // not move the end of the hint. The second stir uses the same end point.
            const Vec2 layer = teaPowderLayer_->getPosition();
            hint_->showHandHint(stirSpoon_->getPosition(), layer + Vec2(40, 140), 0, -1, 0);
            return;
        }
        case 5:
            target = containers_[kMehndiBowl];
            break;
        case 6:
            target = containers_[kSugarBowl];
            break;
        case 7:
            target = containers_[kLemonBowl];
            break;
        case 8:
            target = oilBottle_;
            break;
        default:
            return;
    }
    hint_->showHandTapHint(target->getPosition(), 0, -1, 0);
}

// The cone spoon's drag: from where it rests to where the finger puts its spoonful on the cone's mouth.
void MahendiMacking::showConeSpoonHint() {
    // The call comes at the end of a spoon move, so the state is checked at that moment: no hint
    // once the cone is full or while the spoon is in hand.
    if (stirCounter_ >= kScoops || coneSpoonHeld_) return;
    const Vec2 mouth(kConeMouth.getMidX(), kConeMouth.getMidY());
    // coneSpoonMove puts the tip at finger + kConeSpoonTip. The finger must therefore stop at
    // mouth - kConeSpoonTip, which brings the tip exactly to the mouth's centre.
    hint_->showHandHint(coneSpoon_->getPosition(), mouth - kConeSpoonTip, 0, -1, 0);
}

void MahendiMacking::slideIn(engine::Sprite* item, const Vec2& to, float after, int hint) {
    using namespace engine;
    // The hint comes last because ShowHint reads the item's position when it is called; any
    // earlier, the hand would point at the place off screen.
    item->run(act::sequence(act::wait(after), act::call([] { Audio::instance()->playEffect(kPanelSound); }),
                            act::overshoot(act::moveTo(1.f, to)),
                            act::call([this, hint] { ShowHint(hint); })));
}

void MahendiMacking::burst(const Vec2& at) {
    addParticle("ToolCompleteNew.plist", at, this, 50, false, true);
    particleSFX(false);
}

engine::Sprite* MahendiMacking::arrival(Arrival a) const {
    switch (a) {
        case Arrival::TeaBowl:
            return containers_[kTeaBowl];
        case Arrival::StirSpoon:
            return stirSpoon_;
        case Arrival::SugarBowl:
            return containers_[kSugarBowl];
        case Arrival::LemonBowl:
            return containers_[kLemonBowl];
        case Arrival::OilBottle:
            return oilBottle_;
    }
    // Reached only by a value without a case above. slideIn uses the result without a null check,
    // so a new Arrival needs its case here before a table row names it.
    return nullptr;
}

// ---- Touches --------------------------------------------------------------------------------------------

void MahendiMacking::touchBegan(const Vec2& point, engine::Touch* touch) {
    if (home_ && home_->getOpacity() != kReady) leaving_ = true;  // the frame has just sent it home
    // One finger is followed at a time. A touch that is refused here starts nothing, and its moves
    // are dropped in touchMoved.
    if (!finger_.begin(touch)) return;
    touchPoint_ = point;
    tapSkip(point);

    if (inside(knob_, point) && knob_->getOpacity() == kReady) {
        stoveOn();
        return;
    }
    // stirringDone sets this marker after the second stir as well, when the stove is already out.
    // The fire test keeps that second marker from running stoveOff again.
    if (inside(knob_, point) && knob_->getOpacity() == kKnobToTurnOff && fire_->isVisible()) {
        stoveOff();
        return;
    }
    for (Container c : {kWaterJug, kTeaBowl}) {
        engine::Sprite* container = containers_[c];
        // Containers carry the ready marker while they are still off screen or sliding in, so the
        // marker alone is not enough; the idle test holds the tap back until the item has come to
        // rest.
        if (inside(container, point) && container->getOpacity() == kReady && idle(container)) {
            pour(c);
            return;
        }
    }
    if (inside(stirSpoon_, point) && stirSpoon_->getOpacity() == kReady && idle(stirSpoon_)) {
        TapSound();
        stirSpoonHeld_ = true;
        hint_->hideHint();
        return;
    }
    for (Container c : {kMehndiBowl, kSugarBowl, kLemonBowl}) {
        engine::Sprite* container = containers_[c];
        if (inside(container, point) && container->getOpacity() == kReady && idle(container)) {
            pour(c);
            return;
        }
    }
    // The first tap tilts the bottle and waits for the lemon bowl to be idle. The three drop taps
    // have no such condition and may follow each other quickly.
    const uint8_t oil = oilBottle_->getOpacity();
    if (inside(oilBottle_, point) && ((oil == kReady && idle(containers_[kLemonBowl])) || oil == kUsed ||
                                      oil == kOilSecond || oil == kOilThird)) {
        tapOil();
        return;
    }
    // By now stirCounter_ counts spoonfuls, since stirringDone has set it back to 0. With kScoops
    // reached, the spoon can't be picked up again.
    if (inside(coneSpoon_, point) && coneSpoon_->getOpacity() == kReady && idle(coneSpoon_) &&
        stirCounter_ <= kScoops - 1) {
        TapSound();
        coneSpoonHeld_ = true;
        hint_->hideHint();
        coneSpoon_->setTexture("MahendiMacking_ConeSpoon.png");
        return;
    }
    if (inside(cone_, point) && cone_->getOpacity() == kReady && idle(coneSpoon_) &&
        stirCounter_ == kScoops) {
        coneReady();
    }
}

void MahendiMacking::touchMoved(const Vec2& point, engine::Touch* touch) {
    if (!finger_.follows(touch)) return;
    touchPoint_ = point;
    // stirringDone and scoop clear these flags while the finger may still be down, so the rest of
    // that drag moves nothing.
    if (stirSpoonHeld_) {
        stirMove();
    } else if (coneSpoonHeld_) {
        coneSpoonMove();
    }
}

void MahendiMacking::touchEnded(const Vec2& point, engine::Touch* touch) {
    using namespace engine;
    if (finger_.end(touch)) {
        touchPoint_ = point;
        // Only a spoon that is still held goes home. If the drag already finished its step, the
        // flag is false and the step's own moves are left alone.
        if (stirSpoonHeld_) {
            stirSpoon_->run(act::sequence(act::moveTo(0.4f, kSpoonHome), act::call([this] { ShowHint(4); })));
            stirSpoon_->setTexture(kSpoon);
            stirSpoonHeld_ = false;
        } else if (coneSpoonHeld_) {
            coneSpoon_->run(
                act::sequence(act::moveTo(0.4f, kConeSpoonHome), act::call([this] { showConeSpoonHint(); })));
            coneSpoonHeld_ = false;
        }
    }
    // Logs the end of any touch, followed or not, as a numbered setPosition line with the point
    // rounded to whole units.
    engine::log("WaterDrop[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}

void MahendiMacking::onNativeAlertDismissed(int tag, NativeAlert::ButtonType button) {
    // The back key's "Yes" leaves for the level screen.
    if (tag == 100 && button == NativeAlert::POSITIVE) leaving_ = true;
    ActivityScene::onNativeAlertDismissed(tag, button);
}

// ---- Skip -----------------------------------------------------------------------------------------------

bool MahendiMacking::tapSkip(const Vec2& point) {
    using namespace engine;
    // A tap counts only while the button is visible and carries the ready marker; otherwise the
    // offer is not opened.
    if (!skip_->isVisible() || skip_->getOpacity() != kReady || !inside(skip_, point)) return false;
    TapSound();
    skip_->run(act::sequence(act::scaleTo(0.2f, 0.85f), act::scaleTo(0.2f, 1.f)));
    offerRewardedUnlock([this] { skipToApplication(); }, kSkipMessage);
    return true;
}

void MahendiMacking::skipToApplication() {
    // The reward callback can come after the player has left by another way, and a second scene
    // change must not start then.
    if (leaving_) return;
    leaving_ = true;
    // Input comes back when the fade has finished.
    TouchDisable();
    engine::fadeToScene(1.f, MahendiView::createScene());
}

void MahendiMacking::Redirect() {
    engine::fadeToScene(1.f, MahendiView::createScene());
}

// ---- The steps ------------------------------------------------------------------------------------------

void MahendiMacking::stoveOn() {
    using namespace engine;
    // The pulse can stop at any size, so the scale is put back to 1 by hand.
    skip_->stopActions();
    skip_->setScale(1.f);
    hint_->hideHint();
    knob_->setOpacity(kUsed);
    TapSound();
    knob_->run(act::turnTo(0.2f, 0.f));
    fire_->setVisible(true);
    slideIn(containers_[kWaterJug], {511, 650}, 0.5f, 2);
    burst(knob_->getPosition());
}

void MahendiMacking::stoveOff() {
    using namespace engine;
    hint_->hideHint();
    knob_->setOpacity(kUsed);
    TapSound();
    knob_->run(act::turnTo(0.2f, 90.f));
    fire_->setVisible(false);
    for (Sprite* part : {stove_, knob_, smallBowl_}) {
        // The exits and entrances follow one another: the stove parts leave from 2 to 3 seconds,
        // the big bowl enters from 3 to 4, and the mehndi bowl starts at 4. Changing one delay
        // means shifting the others.
        part->run(act::sequence(act::wait(2.f), act::moveBy(1.f, Vec2(-800, 0))));
    }
    bigBowl_->run(act::sequence(act::wait(3.f), act::moveTo(1.f, kBigBowlIn)));
    slideIn(containers_[kMehndiBowl], {368, 630}, 4.f, 5);
    burst(knob_->getPosition());
}

void MahendiMacking::pour(Container c) {
    const ContainerRow& row = kContainers[c];
    engine::Sprite* container = containers_[c];
    hint_->hideHint();
    container->setOpacity(kUsed);
    TapSound();
    // The jug and the tea bowl fill layers of the small bowl, the others a layer of the big one.
    // The mehndi, sugar and lemon bowls give 0, 1 and 2, which holds only while their enum values
    // are consecutive.
    engine::Node* fill = c == kWaterJug  ? waterLayer_
                         : c == kTeaBowl ? teaPowderLayer_
                                         : mixLayers_[c - kMehndiBowl];
    PourHooks hooks;
    // burstAt is copied into the hook, while the position is read when the hook runs, so the burst
    // appears where the bowl is by then.
    hooks.stopped = [this, c, burstAt = row.burst] {
        const engine::Node* at = burstAt == BurstAt::SmallBowl ? smallBowl_
                                 : burstAt == BurstAt::TeaBowl ? containers_[c]
                                                               : bigBowl_;
        burst(at->getPosition());
    };
    runPour(kPourMotion, row.pour, {container, streams_[c], fill, contents_[c]}, hooks);
    // The delay counts from the tap, not from the end of the pour, so a longer pour needs a longer
    // kArrivalDelay.
    slideIn(arrival(row.next), row.nextTo, kArrivalDelay, row.hint);
}

void MahendiMacking::tapOil() {
    using namespace engine;
    const uint8_t marker = oilBottle_->getOpacity();
    hint_->hideHint();
    // The tap that tilts the bottle releases no oil. It moves the marker to kUsed, from which the
    // drops are counted.
    if (marker == kReady) {
        oilBottle_->setOpacity(kUsed);
        TapSound();
        oilBottle_->setRotation(-120.f);
        ShowHint(8);
        return;
    }
    const int drop = marker == kUsed ? 0 : marker == kOilSecond ? 1 : 2;
    // The marker steps down by one per drop, so kOilSecond and kOilThird must be one and two below
    // kUsed. After the third drop it is below kOilThird, and touchBegan has no case for that.
    oilBottle_->setOpacity(static_cast<uint8_t>(marker - 1));
    Audio::instance()->playEffect("drop.mp3");
    oilDrops_[drop]->run(
        act::sequence(act::scaleTo(0.1f, 1.f), act::moveBy(1.f, Vec2(0, -150)), act::hide()));
    if (drop < kOilDrops - 1) {
        oilBottle_->run(act::sequence(act::scaleTo(0.1f, 0.9f), act::scaleTo(0.1f, 1.f)));
        // The drop grows for 0.1 seconds and falls for 1, so the wait of 1.5 lets it land before
        // the oil spreads. The first drop brings the layer to 0.3 and the second to 0.6.
        mixLayers_[3]->run(act::sequence(act::wait(1.5f), act::scaleTo(0.3f, drop == 0 ? 0.3f : 0.6f)));
        ShowHint(8);
        return;
    }
    oilBottle_->run(act::sequence(act::scaleTo(0.1f, 0.9f), act::scaleTo(0.1f, 1.f), act::wait(1.5f),
                                  act::scaleTo(0.3f, 1.f), act::wait(0.5f), act::turnTo(0.3f, 0.f),
                                  act::moveBy(1.f, Vec2(1200, 0))));
    burst(bigBowl_->getPosition());
    slideIn(stirSpoon_, kSpoonHome, kArrivalDelay, 4);
}

void MahendiMacking::stirMove() {
    engine::Sprite* bowl = mixing_ ? bigBowl_ : smallBowl_;
    const StirSpec& setup = mixing_ ? kMixStir : kTeaStir;
    const Stir::Result result =
        stir_->move(setup, touchPoint_, stirSpoon_, tip_, bowl, stirCounter_, [this] { TeaAnimation(); });
    if (result == Stir::Result::Done) stirringDone();
}

void MahendiMacking::TeaAnimation() {
    if (!mixing_) {
        Stir::advance(kTeaStir, stirCounter_, waterLayer_);
        return;
    }
    // From the first stroke of the second stir the separate ingredients disappear, and
    // teaWaterLayer_ alone shows the mixture. Hiding them again on later strokes changes nothing.
    for (engine::Sprite* layer : mixLayers_) layer->setVisible(false);
    Stir::advance(kMixStir, stirCounter_, teaWaterLayer_);
}

void MahendiMacking::stirringDone() {
    using namespace engine;
    // A stroke still on its way would count into the next phase and undo the last picture.
    stir_->cancelPending();
    // The counter is shared by both stirs and by the spoonfuls, so each phase has to begin at 0.
    stirCounter_ = 0;
    teaPowderLayer_->setVisible(false);
    stirSpoonHeld_ = false;
    stirSpoon_->setTexture(kSpoon);
    // The callback below runs 1.5 seconds later and sets mixing_ itself, so it works with the
    // value from the moment the stir ended.
    const bool mixing = mixing_;
    stirSpoon_->run(act::sequence(act::moveBy(0.5f, Vec2(0, 100)), act::moveBy(1.f, Vec2(1300, 0)),
                                  act::call([this, mixing] {
                                      knob_->setOpacity(kKnobToTurnOff);
                                      if (mixing) return;  // the cone spoon's hint follows instead
                                      ShowHint(1);
                                      // Switched only when the spoon has left the screen, so that
                                      // no touch can stir with the big bowl's settings at the
                                      // small bowl.
                                      mixing_ = true;
                                  })));
    if (mixing) {
        bigBowl_->run(act::sequence(
            act::wait(0.7f), act::together(act::scaleTo(0.5f, 0.75f), act::moveBy(1.f, Vec2(-130, 20)))));
        coneSpoon_->run(act::sequence(act::wait(1.f), act::moveTo(1.f, kConeSpoonHome),
                                      act::call([this] { showConeSpoonHint(); })));
        for (Sprite* part : {cone_, coneFront_}) {
            part->run(act::sequence(act::wait(1.f), act::moveTo(1.f, kConeIn)));
        }
    }
    burst((mixing ? bigBowl_ : smallBowl_)->getPosition());
}

void MahendiMacking::coneSpoonMove() {
    coneSpoon_->setPosition(touchPoint_ + kConeSpoonOffset);
    tip_->setPosition(touchPoint_ + kConeSpoonTip);
    coneSpoon_->setDepth(8);
    // scoop clears coneSpoonHeld_, so one drag delivers one spoonful even if the finger stays over
    // the mouth.
    if (tip_->bounds().intersectsRect(kConeMouth)) scoop();
}

void MahendiMacking::scoop() {
    using namespace engine;
    const int n = ++stirCounter_;
    Audio::instance()->playEffect("sfx_plate put.mp3");
    // Depth 3 puts the spoon behind the blobs at 5 and the cone's front at 6, as if it reached
    // inside. While dragged it is at 8, in front of both.
    coneSpoon_->setDepth(3);
    coneSpoon_->setOpacity(kUsed);
    // The first spoonful grows the paste from nothing; each later one lifts it by 20, so the third
    // leaves it 40 above its start. The cast gives both branches one pointer type, as the
    // conditional operator needs.
    conePaste_->run(act::sequence(act::wait(0.8f), n == 1 ? static_cast<TimedAction*>(act::scaleTo(0.5f, 1.f))
                                                          : act::moveBy(0.5f, Vec2(0, 20))));
    Sprite* blob = pasteBlobs_[n - 1];
    // Two sequences run on the blob side by side. It appears at 0.2 seconds, just as the spoon
    // reaches the cone, and falls from 0.5 to 1.5 seconds before it hides.
    blob->run(act::sequence(act::wait(0.2f), act::call([this, blob] {
                                blob->setScale(1.f);
                                coneSpoon_->setTexture(kSpoon);
                            })));
    blob->run(act::sequence(act::wait(0.5f), act::moveBy(1.f, Vec2(0, -130)), act::hide()));
    coneSpoonHeld_ = false;
    if (n < kScoops) {
        coneSpoon_->run(act::sequence(act::moveTo(0.2f, kConeSpoonPut), act::wait(0.8f),
                                      act::call([this] { coneSpoon_->setDepth(8); }),
                                      act::moveTo(0.4f, kConeSpoonHome), act::call([this] {
                                          // The spoon is ready again only 1.4 seconds after the
                                          // spoonful, once it is back home. On the last spoonful
                                          // this step is missing, so the spoon stays used.
                                          coneSpoon_->setOpacity(kReady);
                                          showConeSpoonHint();
                                      })));
        return;
    }
    // The last spoonful: the spoon and the bowl leave, and the cone comes forward to be finished.
    coneSpoon_->run(act::sequence(act::moveTo(0.2f, kConeSpoonPut), act::wait(0.8f),
                                  act::call([this] { coneSpoon_->setDepth(8); }),
                                  act::moveTo(1.f, kConeSpoonAway)));
    // The spoon and the bowl are both gone after 2 seconds, so the cone moves at 2.3 into a clear
    // scene. It accepts the tap from the start of that move.
    cone_->run(act::sequence(
        act::wait(2.3f), act::call([this] { cone_->setOpacity(kReady); }), act::moveBy(0.5f, Vec2(-130, 0)),
        act::call([this] { hint_->showHandTapHint(cone_->getPosition(), 0, -1, 2.f); })));
    // Same wait, time and distance as the cone's back, or the two halves would come apart.
    coneFront_->run(act::sequence(act::wait(2.3f), act::moveBy(0.5f, Vec2(-130, 0))));
    bigBowl_->run(act::sequence(act::wait(1.f), act::moveTo(1.f, Vec2(-900, 479))));
}

void MahendiMacking::coneReady() {
    // A marker other than kReady, so a second tap can't schedule the redirect again.
    cone_->setOpacity(kConeReady);
    hint_->hideHint();
    TapSound();
    cone_->setTexture("MahendiMacking_ConeReady.png");
    // The finished picture replaces the whole cone, so the separate front and the paste have to
    // go.
    coneFront_->setVisible(false);
    conePaste_->setVisible(false);
    burst(cone_->getPosition());
    addParticle("ViewComplete.plist", {320, 568}, this, 50, false, true);
    after(
        1.5f,
        [this](float) {
            // In these 1.5 seconds the player may have gone home, back or ahead by the skip.
            // Redirect itself does not test leaving_, so the check has to be made here.
            if (leaving_) return;
            leaving_ = true;
            Redirect();
        },
        kRedirectKey);
}
