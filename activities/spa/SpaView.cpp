/*
 * Builds the spa scene and turns touches into tool actions. init() creates the sprites in a fixed
 * order, and ToolEnter() later slides groups of tools in and out of the tray from a stage table. A
 * touch-down tries the jewels first, then walks a priority list until one tool can be taken up.
 * That sets the tool's flag in held_, and the flag decides where the following move and up events
 * go. takeUp(), carry() and putBack() do the shared work and then call the hook named in the
 * tool's ToolSpec row. The hooks take no arguments, so current_ and touchPoint_ must be set before
 * they run.
 */
#include "activities/spa/SpaView.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Widget.h"
#include "screens/LevelScreen.h"
#include "screens/SceneRegistry.h"
#include "screens/ScreenCover.h"
#include "services/AdsHelper.h"
#include "services/FeedbackEffects.h"
#include "services/SoundTimer.h"
#include "state/Layout.h"

using engine::Vec2;
using namespace spa;

namespace {

// Higher than kHandZ, so a hint is drawn over a tool in the hand.
constexpr int kHintZ = 50;
constexpr int kToolZ = 2;
constexpr int kHandZ = 10;
// Hand images wait here, far outside the screen, instead of being hidden; bringing one into view
// is a matter of moving it.
constexpr Vec2 kParked{50000, 50000};
const char* const kPanelSound = "sfx_panel entry.mp3";
// blinkEye() schedules and cancels under this one key, so at most one blink is pending.
const char* const kBlinkKey = "SpaView.blink";

using engine::addSprite;

}  // namespace

engine::Scene* SpaView::createScene() {
    return engine::sceneWith<SpaView>();
}

SpaView::~SpaView() = default;

// The build order matters. The hints and jewels must exist before the bowl's arrival calls
// ShowHint(0), and the eye before blinkEye(). When beginFrame() fails, nothing of the spa has been
// built and init() reports the failure.
bool SpaView::init() {
    FrameOptions options;
    options.hasNext = true;
    options.buttonZ = 5;
    options.homePosition = Vec2(55 - mrXGap, 973);
    options.nextPosition = Vec2(587 + mrXGap, 973);
    options.homeScene = [] { return LevelScreen::createScene(); };
    options.backScene = [] { return LevelScreen::createScene(); };
    options.showBanner = false;  // shown below, after the gradient, as the Spa orders it
    if (!beginFrame(options)) return false;
    logCounter_ = 1;

    gradient_ = engine::GradientLayer::create(engine::Rgba::White, engine::Rgba::Black, Vec2(1, 1));
    addChild(gradient_);
    AdsHelper::showBannerAd(AdsHelper::TopBannerAd);
    hint1_ = HintHelper::create();
    hint2_ = HintHelper::create();
    addChild(hint1_, kHintZ);
    addChild(hint2_, kHintZ);

    background_ = addSprite(this, "SpaView_BG.jpg", {320, 568});
    coverScreen(background_);
    addCharacter();
    addSceneOverlays();
    addJewelBowl();
    addTray();
    tip_ = addSprite(this, "Dummy_Dot.png", {0, 0}, kHandZ);
    tip_->setVisible(false);
    // Must follow addTray(), because the emitters become children of the hand images.
    addParticles();
    // addCharacter() has filled drops_ by now; the dripping works on those sprites.
    dropwipe::startDripping(drops_);

    BrushMask::Config cover;
    cover.offset = kMaskSteps[0].stampOffset;
    cover.encoding = BrushMask::CheckpointEncoding::TAG;
    cover.threshold = kMaskThreshold;
    brush_ = std::make_unique<BrushMask>(this, cover);
    // A shortcut to the brush's own cover, kept for getCover().
    cover_ = brush_->cover();

    addFruitPopup();
    addProgress();

    endFrame();
    next_->setVisible(false);
    blinkEye(false);
    // Takes the larger reciprocal for both axes. With mrXscale 0.8 and mrYscale 1 the candidates
    // are 1.25 and 1, so the gradient is scaled by 1.25; the smaller value would not make up for
    // the 0.8 axis.
    gradient_->setScale(std::max(1.f / mrXscale, 1.f / mrYscale));
    return true;
}

// Everything here hangs under characterLayer_, so VisitMethod() can hand the whole face to the
// brush as one node. The eyelashes, lips, jewels and masks are children of the scene instead. The
// parts that appear later start hidden or at opacity 0, depending on which of the two the later
// steps test.
void SpaView::addCharacter() {
    characterLayer_ = engine::Layer::create();
    addChild(characterLayer_, 0);
    engine::Node* face = characterLayer_;
    whitePart_ = addSprite(face, "SpaView_WhitePart.png", {321, 673});
    eyeball_ = addSprite(face, "SpaView_Eyeball.png", {319, 670});
    body_ = addSprite(face, "SpaView_Charecter.png", {325, 411});
    scratch_ = addSprite(face, "SpaView_CharecterScratch.png", {322, 756});
    scratch_->setVisible(false);
    dirt1_ = addSprite(face, "SpaView_Dirt1.png", {326, 638});
    dirt2_ = addSprite(face, "SpaView_Dirt2.png", {326, 638});
    char name[64];
    for (int i = 0; i < kHairCount; ++i) {
        // File names count from 1 and the arrays from 0: i = 0 loads SpaView_EyebrowL1.png into
        // eyebrowLeft_[0].
        std::snprintf(name, sizeof name, "SpaView_EyebrowL%d.png", i + 1);
        eyebrowLeft_[i] = addSprite(face, name, kEyebrowLeft[i]);
        std::snprintf(name, sizeof name, "SpaView_EyebrowR%d.png", i + 1);
        eyebrowRight_[i] = addSprite(face, name, kEyebrowRight[i]);
    }
    hair_ = addSprite(face, "SpaView_Hair.png", {306, 606});
    noseDirt_ = addSprite(face, "SpaView_NoseDirt.png", {320, 607});
    noseStrip_ = addSprite(face, "SpaView_UTool3.png", {356, 619}, 1);
    noseStrip_->setVisible(false);
    eyeDirtLeft_ = addSprite(face, "SpaView_EyeDirL.png", {241, 642});
    eyeDirtRight_ = addSprite(face, "SpaView_EyeDirR.png", {401, 641});
    cucumberSlices_[0] = addSprite(face, "SpaView_UTool8.png", {230, 641});
    cucumberSlices_[1] = addSprite(face, "SpaView_UTool9.png", {407, 640});
    for (engine::Sprite* slice : cucumberSlices_) slice->setVisible(false);
    for (int i = 0; i < kCreamCount; ++i) {
        std::snprintf(name, sizeof name, "SpaView_CreamPart%d.png", i + 1);
        creamDabs_[i] = addSprite(face, name, kCreamDab[i]);
        // Opacity is the progress mark here: ShowHint() takes 255 as done and anything lower as
        // still to do.
        creamDabs_[i]->setOpacity(0);
        std::snprintf(name, sizeof name, "SpaView_CreamPartFull%d.png", i + 1);
        creamFull_[i] = addSprite(face, name, kCreamFull[i]);
        creamFull_[i]->setOpacity(0);
    }
    hairTowel_ = addSprite(face, "SpaView_Towl.png", {320, 802});
    hairTowel_->setOpacity(0);
    panel_ = addSprite(face, "SpaView_Panel.png", {320, 0}, 2);
    for (int i = 0; i < kDropCount; ++i) {
        drops_[i] = addSprite(face, "spaDrop.png", kDropPositions[i]);
        drops_[i]->setOpacity(0);
    }
}

void SpaView::addSceneOverlays() {
    eye_ = addSprite(this, "SpaView_EyeLash.png", {321, 683}, 3);
    lips_ = addSprite(this, "SpaView_CharecterLips.png", {322, 521}, 3);
    // Jewels are numbered from 1 while kJewelHome starts at 0, so jewel 3 takes kJewelHome[2].
    jewels_[1] = addSprite(this, "SpaView_Earring.png", kJewelHome[0], 1);
    jewels_[2] = addSprite(this, "SpaView_Earring.png", kJewelHome[1], 1);
    jewels_[3] = addSprite(this, "SpaView_Necklash.png", kJewelHome[2], 2);
    char name[64];
    for (int m = 1; m <= kMaskCount; ++m) {
        std::snprintf(name, sizeof name, "SpaView_Mask%d.png", m);
        // Masks 1 to 3 share one place on the face; the fourth sits lower, at y 410.
        masks_[m] = addSprite(this, name, m < 4 ? Vec2(325, 632) : Vec2(326, 410));
        masks_[m]->setVisible(false);
    }
}

// The bowl is two sprites, a back and a front with a higher z, so that things can lie between
// them. Both start at x 1400 and must run the same wait and glide, or the halves would drift
// apart.
void SpaView::addJewelBowl() {
    using namespace engine;
    jewelBowlBack_ = addSprite(this, "SpaView_JwellBowlBack.png", {1400, 149});
    jewelBowlFront_ = addSprite(this, "SpaView_JwellBowlFront.png", {1400, 149}, 2);
    char name[64];
    for (int i = 1; i <= kJewelCount; ++i) {
        std::snprintf(name, sizeof name, "SpaView_BowlItem%d.png", i);
        // Children of the back half, so they travel with the bowl. Items 1 and 2 get z 1 and lie
        // over item 3, which gets z 0.
        bowlItems_[i] = addSprite(jewelBowlBack_, name, kBowlItemPositions[i - 1], i < 3 ? 1 : 0);
        bowlItems_[i]->setVisible(false);
    }
    // The hint is the last step because ShowHint(0) reads the bowl's position as the end of the
    // drag; asked during the glide, it would aim at a spot the bowl is just passing.
    jewelBowlBack_->run(
        act::sequence(act::wait(0.5f), act::overshoot(act::moveTo(0.7f, kJewelBowlHome)), act::call([this] {
                          engine::Audio::instance()->playEffect(kPanelSound);
                          ShowHint(0);
                      })));
    jewelBowlFront_->run(act::sequence(act::wait(0.5f), act::overshoot(act::moveTo(0.7f, kJewelBowlHome))));
}

// Tool n lives at index n, but its slot and hand image name are at n - 1 in the tables. The tray
// pictures start kTrayStartDx away from their slots and stay there until a stage brings them in.
void SpaView::addTray() {
    char name[64];
    for (int n = 1; n <= kToolCount; ++n) {
        std::snprintf(name, sizeof name, "SpaView_PTool%d.png", n);
        const Vec2 slot = kTrayPositions[n - 1];
        trayTools_[n] = addSprite(this, name, {slot.x + kTrayStartDx, slot.y}, kToolZ);
        handImages_[n] = addSprite(this, kHandImageNames[n - 1], kParked, kHandZ);
    }
    for (int n : kSpentAtStart) makeSpent(n);
}

void SpaView::addParticles() {
    // Hand image entries that carry a shower emitter, in the order of showerParticles_: index 0
    // belongs to entry 6, index 3 to entry 20.
    constexpr int kShowerEntries[4] = {6, 14, 17, 20};
    for (int i = 0; i < 4; ++i) {
        showerParticles_[i] = engine::ParticleSystem::create("spaShowerParticle.plist");
        // Relative to the hand image, so the water follows the shower head without any code in the
        // carry step.
        showerParticles_[i]->setPosition(52, 1640);
        handImages_[kShowerEntries[i]]->addChild(showerParticles_[i], kHandZ);
    }
    steamParticle_ = engine::ParticleSystem::create("SteamParticle.plist");
    steamParticle_->setPosition(100, 120);
    handImages_[22]->addChild(steamParticle_, kHandZ);
}

void SpaView::addProgress() {
    progressBack_ = addSprite(this, "SpaView_ProgressBack.png", {597, 613}, 2);
    // Only the frame is hidden here; the bar itself stays visible at 0 percent.
    progressBack_->setVisible(false);
    progressBar_ = engine::ProgressTimer::create(engine::Sprite::create("SpaView_Progress.png"));
    progressBar_->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint {0, 0} with change rate {0, 1} keeps the width fixed and lets the bar grow upwards
    // from its bottom edge.
    progressBar_->setMidpoint({0, 0});
    progressBar_->setBarChangeRate({0, 1});
    progressBar_->setPercentage(0);
    progressBar_->setPosition(597, 613);
    addChild(progressBar_, 3);
}

// ---- Tray stages ----------------------------------------------------------------------------------------

void SpaView::runTrayMove(const TrayMove& move, bool entering) {
    using namespace engine;
    engine::Sprite* tool = trayTools_[move.tool];
    const Vec2 slot = kTrayPositions[move.tool - 1];
    // Leaving keeps the slot's height and shifts x by kTrayLeaveDx, measured from the slot and not
    // from where the picture is now.
    const Vec2 target = entering ? slot : Vec2(slot.x + kTrayLeaveDx, slot.y);
    std::vector<TimedAction*> steps{act::wait(move.delay)};
    if (move.sound) {
        steps.push_back(act::call([] { engine::Audio::instance()->playEffect(kPanelSound); }));
    }
    steps.push_back(act::overshoot(act::moveTo(kTrayGlide, target)));
    // A first entry of 0 means no pulsing, a second of 0 means one tool only. The pulse comes
    // after the glide in the sequence, so the tools start to pulse once this move has ended; they
    // need not be the tool that moved.
    if (move.pulse[0] != 0) {
        const int first = move.pulse[0], second = move.pulse[1];
        steps.push_back(act::call([this, first, second] {
            pulseForever(trayTools_[first], 0.3f);
            if (second != 0) pulseForever(trayTools_[second], 0.3f);
        }));
    }
    tool->run(act::sequence(steps));
}

void SpaView::ToolEnter(int stage) {
    using namespace engine;
    // Stages count from 1: stage 1 reads kTrayStages[0] and stage 13 reads index 12. Numbers
    // outside that range are ignored.
    if (stage < 1 || stage > 13) return;
    const TrayStage& table = kTrayStages[stage - 1];
    // Leaving and entering moves are all started in this one call and run side by side; what the
    // player sees first depends on each move's delay, not on the order of the loops. A tool number
    // of 0 marks an unused table entry.
    for (const TrayMove& move : table.leaves) {
        if (move.tool != 0) runTrayMove(move, false);
    }
    for (const TrayMove& move : table.enters) {
        if (move.tool != 0) runTrayMove(move, true);
    }
    if (table.bowl == BowlExit::JewelBowl) {
        const Vec2 away{-800, 149};
        // Both halves wait 1 s and glide for 2 s at the height they already have. The panel sound
        // is attached to the back half alone, so it plays once.
        jewelBowlBack_->run(act::sequence(
            act::wait(1.f), act::call([] { engine::Audio::instance()->playEffect(kPanelSound); }),
            act::overshoot(act::moveTo(2.f, away))));
        jewelBowlFront_->run(act::sequence(act::wait(1.f), act::overshoot(act::moveTo(2.f, away))));
    } else if (table.bowl == BowlExit::SecondBowl) {
        const Vec2 away{-700, 169};
        for (engine::Sprite* part : {secondBowlBack_, secondBowlFront_}) {
            part->run(act::sequence(act::wait(1.f), act::overshoot(act::moveTo(1.5f, away))));
        }
    }
}

// ---- Hints, eyes and the small animations ---------------------------------------------------------------

void SpaView::ShowHint(int kind) {
    // The drag hints join positions from different parents: the towel belongs to characterLayer_,
    // the tray pictures to the scene. They share coordinates as long as that layer stays at the
    // origin.
    switch (kind) {
        case 0:
            for (int i = 1; i <= kJewelCount; ++i) {
                // Opacity 0 means the jewel is already off. With jewel 1 at 0 and jewel 2 still
                // showing, the hint runs from jewel 2; with all of them at 0 there is no hint.
                if (jewels_[i]->getOpacity() == 0) continue;
                hint1_->hideHint();
                hint1_->showHandHint(jewels_[i]->getPosition(), jewelBowlBack_->getPosition(), 4, -1, 0);
                return;
            }
            return;
        case 1:
            hint1_->showHandHint(trayTools_[1]->getPosition(), hairTowel_->getPosition(), 4, -1, 0);
            return;
        case 2:
        case 3: {
            engine::Sprite* const* overlays = kind == 2 ? creamDabs_ : creamFull_;
            for (int i = 0; i < kCreamCount; ++i) {
                // Stops at the first part that is not fully opaque, so one still fading in at,
                // say, 128 gets the hint again.
                if (overlays[i]->getOpacity() == 255) continue;
                hint1_->hideHint();
                hint1_->showHandTapHint(overlays[i]->getPosition(), 0, -1, 0);
                return;
            }
            return;
        }
        case 4: {
            // True while at least one hair is at full opacity, not only when all are. The right
            // brow therefore gets its hint after the last left hair has changed, and the hint
            // points at the third hair whichever ones remain.
            auto untouched = [](engine::Sprite* const* hairs) {
                return std::any_of(hairs, hairs + kHairCount,
                                   [](engine::Sprite* h) { return h->getOpacity() == 255; });
            };
            if (untouched(eyebrowLeft_)) {
                hint1_->hideHint();
                hint1_->showHandTapHint(eyebrowLeft_[2]->getPosition(), 0, -1, 0);
            } else if (untouched(eyebrowRight_)) {
                hint2_->hideHint();
                hint2_->showHandTapHint(eyebrowRight_[2]->getPosition(), 0, -1, 0);
            }
            return;
        }
        case 5:
        case 6: {
            // Kind 5 maps to slice 0 and kind 6 to slice 1. A visible slice has been placed
            // already and needs no hint.
            engine::Sprite* slice = cucumberSlices_[kind - 5];
            if (slice->isVisible()) return;
            hint1_->hideHint();
            hint1_->showHandTapHint(slice->getPosition(), 0, -1, 0);
            return;
        }
        default:
            return;
    }
}

// With true the eyes shut and stay shut, since both the reopening and the next blink are
// cancelled. With false they shut, open after 0.1 s and blink again after 2 to 5 s, so a single
// call keeps the blinking going.
void SpaView::blinkEye(bool close) {
    using namespace engine;
    if (close) unschedule(kBlinkKey);
    // Drops a reopening still waiting from an earlier blink; left running, it would open eyes that
    // were just told to stay shut.
    eye_->stopActions();
    eye_->setTexture("SpaView_CharecterEB.png");
    // The two pictures need different positions to sit on the same eyes, so texture and position
    // must change together.
    eye_->setPosition(322, 665);
    if (close) return;
    eye_->run(act::sequence(act::wait(0.1f), act::call([this] {
                                eye_->setTexture("SpaView_EyeLash.png");
                                eye_->setPosition(321, 683);
                            })));
    // A new delay replaces a blink still pending, so the 2-5 s count starts from this blink.
    unschedule(kBlinkKey);
    after(
        static_cast<float>(engine::randomInt(2, 5)), [this](float) { blinkEye(false); }, kBlinkKey);
}

void SpaView::EyeBrowToolAnim() {
    using namespace engine;
    // The timer on background_ is a throttle: a drag calls this again and again, and calls made
    // while the 0.1 s timer runs do nothing. Anything else that times on background_ shares the
    // limit.
    if (!isSoundTimerIdle(background_)) return;
    handImages_[2]->run(
        act::animate(Frames::fromFiles({"SpaView_UTool2_1.png", "SpaView_UTool2.png"}, 0.1f, 3)));
    startSoundTimer(background_, 0.1f);
}

void SpaView::CreamToolAnim() {
    using namespace engine;
    // No timer check here, unlike EyeBrowToolAnim(): each call starts another animation.
    handImages_[5]->run(
        act::animate(Frames::fromFiles({"SpaView_UTool5_1.png", "SpaView_UTool5.png"}, 0.2f, 2)));
}

void SpaView::GlowAnim() {
    using namespace engine;
    handImages_[23]->run(
        act::animate(Frames::fromFiles({"SpaView_UTool13_1.png", "SpaView_UTool13.png"}, 0.2f, 2)));
}

void SpaView::DisableTouch() {
    TouchDisable();
}

void SpaView::EnablleTouch() {
    TouchEnable();
}

// ---- Brush mask
// ---------------------------------------------------------------------------------------------

void SpaView::VisitMethod(int mask) {
    // Rejects 0 as well, because masks_[0] is an empty place and holds no sprite.
    if (mask < 1 || mask > kMaskCount) return;
    engine::Sprite* result = masks_[mask];
    // The mask sprite is made visible in the callback, not here, so refresh() decides the moment.
    brush_->refresh({background_, characterLayer_, result}, [result] { result->setVisible(true); });
}

void SpaView::MaskingTool() {
    // Set on every call because one brush serves several tools, and the T23 tool stamps at a
    // different offset from the others.
    brush_->setOffset(held_[kSlotT23] ? kMaskSteps[3].stampOffset : kMaskSteps[0].stampOffset);
    // Stamps between the last two touch points, so this belongs in a move, after touchMoved() has
    // updated both.
    brush_->stamp(touchPoint_, previousPoint_);
}

int SpaView::getStepCounter() const {
    // Reads as 0 until init() has made the brush. The setter has no such fallback and needs the
    // brush to exist.
    return brush_ ? brush_->counter() : 0;
}

void SpaView::setStepCounter(int value) {
    brush_->setCounter(value);
}

// ---- Touch dispatch -------------------------------------------------------------------------------------

namespace {

// Touch-down order: the draggable tools by slot, with the two tap targets where they are tested.
constexpr int kNoseStripTap = -1;
// Negative like kNoseStripTap, so neither marker can equal a Slot, whose values start at 0.
constexpr int kFruitPackTap = -2;
// Position is priority: where two targets overlap, the earlier entry gets the touch. The jewels
// are absent because jewelDown() handles them before the list is walked.
constexpr int kTouchDownOrder[] = {
    SpaView::kSlotT1,        SpaView::kSlotT2,         SpaView::kSlotT4,  kNoseStripTap,
    SpaView::kSlotT5,        SpaView::kSlotT6,         SpaView::kSlotT7,  SpaView::kSlotT8,
    SpaView::kSlotT10,       SpaView::kSlotT11,        SpaView::kSlotT12, kFruitPackTap,
    SpaView::kSlotFruitLeft, SpaView::kSlotFruitRight, SpaView::kSlotT14, SpaView::kSlotT15,
    SpaView::kSlotT16,       SpaView::kSlotT17,        SpaView::kSlotT18, SpaView::kSlotT19,
    SpaView::kSlotT20,       SpaView::kSlotT21,        SpaView::kSlotT22, SpaView::kSlotT23,
};

}  // namespace

void SpaView::touchBegan(const Vec2& point, engine::Touch*) {
    // Home and next have been tested by the frame already; neither ends the dispatch.
    touchPoint_ = point;
    jewelDown(point);
    for (int entry : kTouchDownOrder) {
        if (entry == kNoseStripTap) {
            if (peelNoseStrip(point)) return;
            continue;
        }
        if (entry == kFruitPackTap) {
            if (tapFruitPack(point)) return;
            continue;
        }
        // Both markers have been dealt with above, so the cast sees real slots only.
        const ToolSpec& toolEntry = toolSpec(static_cast<Slot>(entry));
        if (canTakeUp(toolEntry, point)) {
            takeUp(toolEntry);
            return;
        }
    }
}

// Starts after the jewel slot, which the callers test themselves. The result points at the table
// row, not at a copy, and is null when no tool is held.
const SpaView::ToolSpec* SpaView::heldTool() const {
    for (int slot = kSlotT1; slot < kSlotCount; ++slot) {
        if (held_[slot]) return &toolSpec(static_cast<Slot>(slot));
    }
    return nullptr;
}

void SpaView::touchMoved(const Vec2& point, engine::Touch* touch) {
    touchPoint_ = point;
    // The touch reports its previous location in another space; toLocal() brings it into line with
    // touchPoint_ so that the brush can join the two.
    previousPoint_ = toLocal(touch->getPreviousLocation());
    // A held jewel takes precedence over any held tool, here and in touchEnded().
    if (held_[kJewelSlot]) {
        jewelMove();
    } else if (const ToolSpec* toolEntry = heldTool()) {
        carry(*toolEntry);
    }
}

void SpaView::touchEnded(const Vec2& point, engine::Touch*) {
    touchPoint_ = point;
    if (held_[kJewelSlot]) {
        jewelUp();
    } else if (const ToolSpec* toolEntry = heldTool()) {
        putBack(*toolEntry);
    }
    // Written for every touch that ends, whether or not something was held. The line has the form
    // of a statement for placing a drop, with the running count as its index.
    engine::log("WaterDrop[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}

// ---- The tool protocol ----------------------------------------------------------------------------------

engine::Sprite* SpaView::getHandImageOfTool(int tool) const {
    // Hand entries have their own numbering, so the tool number must be looked up through the
    // table. Rows without a hand image are skipped, and a tool with none gives null.
    for (int slot = kSlotT1; slot < kSlotCount; ++slot) {
        const ToolSpec& toolEntry = toolSpec(static_cast<Slot>(slot));
        if (toolEntry.tool == tool && toolEntry.handEntry != 0) return handImages_[toolEntry.handEntry];
    }
    return nullptr;
}

bool SpaView::canTakeUp(const ToolSpec& toolEntry, const Vec2& point) const {
    // Fruit slices have no tray picture, so the slice itself is tested: the point must lie in its
    // bounds and its opacity must be exactly kActive.
    if (toolEntry.tool == 0) {
        const engine::Sprite* slice = fruitSlices_[toolEntry.slot == kSlotFruitLeft ? 0 : 1];
        return slice->bounds().containsPoint(point) && slice->getOpacity() == kActive;
    }
    return trayTool(toolEntry).canTakeUp(point);
}

// The tray picture, the hand picture and where the hand picture goes home to: its tray slot, or below the
// screen for the showers.
TrayTool SpaView::trayTool(const ToolSpec& toolEntry) const {
    // Tool 0 has to leave here, because the next line would otherwise read kTrayPositions[-1].
    if (toolEntry.tool == 0) return {};
    const Vec2 home = toolEntry.returnsToTray ? kTrayPositions[toolEntry.tool - 1] : toolEntry.returnPoint;
    return TrayTool(trayTools_[toolEntry.tool], toolEntry.handEntry != 0 ? handOf(toolEntry) : nullptr, home);
}

// The hook comes last so that it finds the flag, current_ and any looping sound already set.
void SpaView::takeUp(const ToolSpec& toolEntry) {
    TapSound();
    held_[toolEntry.slot] = true;
    hint1_->hideHint();
    if (toolEntry.closesEyes) blinkEye(true);
    engine::Audio* audio = engine::Audio::instance();
    // The id is kept because a looping effect runs until stopLoop() stops it by that id.
    if (toolEntry.loop == LoopSound::Shower) showerSoundId_ = audio->playEffect("Spa_shower.mp3", true);
    if (toolEntry.loop == LoopSound::Dryer) dryerSoundId_ = audio->playEffect("Dryer.mp3", true);
    current_ = &toolEntry;
    if (toolEntry.takeUp) (this->*toolEntry.takeUp)();
}

void SpaView::carry(const ToolSpec& toolEntry) {
    // A tool without a tray picture (the fruit slices) is moved by its own carry routine.
    trayTool(toolEntry).carry(toolEntry.hold, touchPoint_, tip_);
    current_ = &toolEntry;
    if (toolEntry.carry) (this->*toolEntry.carry)();
}

// Also runs when the tool achieved nothing. The hook is called after the flag is cleared, so in it
// the tool no longer counts as held.
void SpaView::putBack(const ToolSpec& toolEntry) {
    if (toolEntry.handEntry != 0) {
        // Copied into the lambda by value: the flight ends after this function has returned.
        const auto arrived = toolEntry.arrived;
        flyBack(toolEntry,
                arrived ? std::function<void()>([this, arrived] { (this->*arrived)(); }) : nullptr);
    }
    held_[toolEntry.slot] = false;
    // With UnlessCucumberOnEyes and cucumberOnEyes_ set, the eyes stay shut. A tool marked Open
    // matches none of the three cases, so putting it down opens the eyes and restarts the
    // blinking.
    const bool keepShut = (toolEntry.eyes == EyesOnPutBack::UnlessCucumberOnEyes && cucumberOnEyes_) ||
                          (toolEntry.eyes == EyesOnPutBack::UnlessFruitOnEyes && fruitOnEyes_) ||
                          (toolEntry.eyes == EyesOnPutBack::UnlessFruitPlaced && fruitPlaced_);
    if (!keepShut) blinkEye(false);
    stopLoop(toolEntry.loop);
    if (toolEntry.putBackHidesHint1) hint1_->hideHint();
    current_ = &toolEntry;
    if (toolEntry.putBack) (this->*toolEntry.putBack)();
}

// Ends a tool in the middle of a drag. Since the flag is cleared, the rest of the touch no longer
// reaches this tool, and neither putBack() nor its hooks run for it. The eyes open whatever the
// row's eyes rule says, and the counter restarts at 0 for the next tool.
void SpaView::finishTool(const ToolSpec& toolEntry, const Vec2& burstAt) {
    trayTool(toolEntry).retire();
    flyBack(toolEntry);
    completionBurst(burstAt);
    setStepCounter(0);
    held_[toolEntry.slot] = false;
    blinkEye(false);
    stopLoop(toolEntry.loop);
}

void SpaView::flyBack(const ToolSpec& toolEntry, std::function<void()> arrived) {
    trayTool(toolEntry).glideHome(std::move(arrived));
}

void SpaView::stopLoop(LoopSound loop) {
    if (loop == LoopSound::Shower) engine::Audio::instance()->stopEffect(showerSoundId_);
    if (loop == LoopSound::Dryer) engine::Audio::instance()->stopEffect(dryerSoundId_);
}

// Tool numbers start at 1 here; 0 would index before the start of kTrayPositions.
void SpaView::makeActive(int tool) {
    TrayTool(trayTools_[tool], nullptr, kTrayPositions[tool - 1]).makeUsable(0.3f);
}

void SpaView::makeSpent(int tool) {
    trayTools_[tool]->setOpacity(kSpent);
}

void SpaView::completionBurst(const Vec2& point) {
    addParticle("ToolCompleteNew.plist", point, this, 5, false, true);
    particleSFX(false);
}

// Has the signature of a ToolSpec hook, so a table row can name it directly.
void SpaView::hideHint1() {
    hint1_->hideHint();
}
