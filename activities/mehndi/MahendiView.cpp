/*
 * Takes a limb through washing, drying, a choice of design and three painting steps, each opened
 * by the one before. init builds the layers, tray and brush cover; after that touches drive the
 * work: touchBegan takes up at most one tool, touchMoved sends the move to that tool's step, and
 * touchEnded puts it down with its progress kept. washingDone, dryingDone and paintingDone close a
 * step and ready what follows. All the tool steps count in brush_, so each must leave that counter
 * at zero for the next.
 */
#include "activities/mehndi/MahendiView.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/SceneRegistry.h"
#include "screens/ScreenCover.h"
#include "services/DropWipe.h"
#include "services/FeedbackEffects.h"
#include "services/SoundTimer.h"
#include "state/GameState.h"
#include "state/Layout.h"

using engine::Vec2;
using namespace mehndi;

namespace {

// A tool in the hand is drawn over the tray it came from, and the hint over both.
constexpr int kHintZ = 50;
constexpr int kTrayZ = 1;
constexpr int kHandZ = 10;
const char* const kPanelSound = "sfx_panel entry.mp3";
const char* const kLockKey = "MahendiLockedItem%d";
const char* const kHandDoneKey = "isHandDone";
const char* const kLemonTray = "MahendiView_Ptool4.png";

using engine::addSprite;

// Fills a picture or key pattern: numbered(kLockKey, 1) gives MahendiLockedItem1. snprintf cuts a
// longer result to 127 characters without an error.
std::string numbered(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// The level table's next level (the leg after the hand), or the loading screen while that level has no scene.
engine::Scene* nextActivity() {
    // WhichLevel is read when this function is called, not when init stores its address in the
    // frame options.
    engine::Scene* scene = zumbara::createLevelScene(WhichLevel);
    return scene ? scene : LoadingScreen::createScene();
}

}  // namespace

engine::Scene* MahendiView::createScene() {
    return engine::sceneWith<MahendiView>();
}

MahendiView::~MahendiView() = default;

bool MahendiView::init() {
    FrameOptions options;
    options.hasNext = true;
    options.hasShare = true;
    options.nextPosition = Vec2(587 + mrXGap, 973);
    options.sharePosition = Vec2(55 - mrXGap, 856);
    options.nextScene = &nextActivity;
    options.homeScene = [] { return LevelScreen::createScene(); };
    options.backScene = [] { return LevelScreen::createScene(); };
    if (!beginFrame(options)) return false;
    // Must be set before addLimb, addDrops and addDesignPanel, which all read their pictures or
    // points from it.
    variant_ = isHandMendi ? &kHand : &kLeg;

    hint_ = HintHelper::create();
    addChild(hint_, kHintZ);
    background_ = addSprite(this, "MahendiView_BG.jpg", {320, 568});
    coverScreen(background_);
    addLimb();
    panel_ = addSprite(this, "MahendiMacking_Panel.png", {320, 51 - mrYMaxGap}, kTrayZ);
    addTray();
    addDrops();
    tip_ = addSprite(this, "Dummy_Dot.png", {0, 0}, kHandZ);
    tip_->setVisible(false);
    addDesignPanel();
    startTray();
    endFrame();

    // The cover goes in last, over the limb and its layers, under the tray and the buttons.
    BrushMask::Config cover;
    cover.offset = kPaint[0].stampOffset;
    cover.encoding = BrushMask::CheckpointEncoding::TAG;
    // 80 of the 92 drops are enough to finish a painting step, so up to 12 may be missed.
    cover.threshold = kPaintCheckpoints;
    cover.completeAfterPass = true;
    brush_ = std::make_unique<BrushMask>(this, cover);
    return true;
}

// The three overlays lie exactly on the limb and stay hidden until VisitMethod shows one. Their
// first pictures only hold the place: touchEventBottomPanel swaps in the chosen design before any
// painting tool is ready.
void MahendiView::addLimb() {
    const LimbVariant& v = *variant_;
    limb_ = addSprite(this, v.limb, v.at);
    paste_ = addSprite(this, v.pasteAtStart, v.at);
    paste_->setVisible(false);
    faint_ = addSprite(this, v.colourAtStart, v.at);
    faint_->setOpacity(100);
    faint_->setVisible(false);
    full_ = addSprite(this, v.colourAtStart, v.at);
    full_->setVisible(false);
}

// Tray numbers start at 1, the table at 0: slot(3) reads kTraySlots[2] and gives (173, 152 -
// mrYMaxGap). n must be 1 to 6, as nothing checks it.
Vec2 MahendiView::slot(int n) const {
    const Vec2 s = kTraySlots[n - 1];
    return {s.x, s.y - mrYMaxGap};
}

// Tray pictures wait 1500 to the right of their slots and in-hand pictures 1500 to the left, so
// tray 1 starts at x 1698 and hand 1 at -1302. All trays begin as used; later steps make them
// ready.
void MahendiView::addTray() {
    for (int n = 1; n <= kTrayCount; ++n) {
        trays_[n - 1] =
            addSprite(this, numbered("MahendiView_Ptool%d.png", n), slot(n) + Vec2(kTrayStartDx, 0), kTrayZ);
        trays_[n - 1]->setOpacity(kUsed);
    }
    for (int n = 1; n <= kHandToolCount; ++n) {
        hands_[n - 1] =
            addSprite(this, numbered("MahendiView_Utool%d.png", n), slot(n) - Vec2(kTrayStartDx, 0), kHandZ);
        hands_[n - 1]->setVisible(false);
    }
    hands_[2]->setRotation(30.f);
    showerSpray_ = engine::ParticleSystem::create("spaShowerParticle.plist");
    showerSpray_->setPosition(52, 1640);
    hands_[0]->addChild(showerSpray_, kHandZ);
    lemonJuice_ = engine::ParticleSystem::create("LamonMendiParticle.plist");
    lemonJuice_->setPosition(52, 50);
    hands_[3]->addChild(lemonJuice_, -1);
    // Joins each tool's tray picture, in-hand picture and home. The numbers need not match:
    // finishing pairs tray 6 with hand 5. Tray 5 belongs to no tool and only slides in and out
    // beside tray 6.
    for (int t = 0; t < kToolCount; ++t) {
        const ToolRow& r = kTools[t];
        const Vec2 home = t == kShower ? kShowerHome : slot(r.tray);
        tools_[t] = TrayTool(trays_[r.tray - 1], hands_[r.hand - 1], home);
    }
}

// The same sprites serve twice: as drops that the towel wipes, tracked by opacity, and as
// checkpoints of the painting steps, for which the cover is set to use tags. drops_ and
// checkpoints_ therefore hold the same nodes in the same order.
void MahendiView::addDrops() {
    const Vec2* points = variant_ == &kHand ? kHandDrops : kLegDrops;
    for (int i = 0; i < kDropCount; ++i) {
        engine::Sprite* drop = addSprite(this, "spaDrop.png", points[i]);
        drop->setOpacity(dropwipe::kWiped);
        drop->setTag(-1);
        drops_.push_back(drop);
        checkpoints_.push_back(drop);
    }
    dropwipe::startDripping(drops_);
}

void MahendiView::addDesignPanel() {
    RowSpec designs;
    designs.count = kDesignCount;
    designs.viewSize = {1200, 370};
    designs.viewX = 80;
    designs.viewY = 10;
    designs.viewXGap = -1;
    designs.innerLength = 2155;
    designs.first = 110;
    designs.step = 160;
    designs.across = 230;
    designs.picture = variant_->thumb;
    // The lock key and number must agree with recordCompletion, which clears the value under the
    // same pattern with the number 1.
    designs.lockKey = kLockKey;
    designs.lockNumber = 1;
    const RowSpec rows[] = {designs};
    rows_.build(panel_, rows, [this](int, int design) { touchEventBottomPanel(design); });
}

// The move takes 1 s, so then runs at after + 1 s: tray 3, sent with a delay of 1 s, becomes ready
// 2 s after the design is chosen. Where two trays slide as a pair, only one asks for the sound, so
// it plays once.
void MahendiView::slideTray(int n, const Vec2& to, float after, bool sound, std::function<void()> then) {
    using namespace engine;
    std::vector<TimedAction*> steps{act::wait(after)};
    if (sound) steps.push_back(act::call([] { Audio::instance()->playEffect(kPanelSound); }));
    steps.push_back(act::overshoot(act::moveTo(1.f, to)));
    if (then) steps.push_back(act::call(std::move(then)));
    trays_[n - 1]->run(act::sequence(steps));
}

// Only the shower is ready at the start. The towel arrives beside it but stays marked as used
// until washingDone.
void MahendiView::startTray() {
    trays_[0]->setOpacity(kReady);
    slideTray(1, slot(1), 0.5f, true);
    pulseForever(trays_[0], 0.2f);
    slideTray(2, slot(2), 0.5f, false);
}

void MahendiView::burstAtLimb() {
    addParticle("ToolCompleteNew.plist", limb_->getPosition(), this, 50, false, true);
    particleSFX(false);
}

std::vector<engine::Node*> MahendiView::shareHiddenNodes() {
    std::vector<engine::Node*> nodes = ActivityScene::shareHiddenNodes();
    if (panel_->isVisible()) nodes.push_back(panel_);
    return nodes;
}

// ---- The cover ------------------------------------------------------------------------------------------

void MahendiView::VisitMethod(int step) {
    if (step < 1 || step > 3) return;
    ++visits_;
    // The list grows with the step: step 1 passes the background, limb and paste, step 2 adds the
    // faint colour and step 3 the full one.
    std::vector<engine::Node*> nodes{background_, limb_, paste_};
    if (step >= 2) nodes.push_back(faint_);
    if (step == 3) nodes.push_back(full_);
    // The layer switch is handed to refresh instead of being made here, so the order of cover and
    // layers stays with the brush. It leaves exactly one of the three layers visible.
    brush_->refresh(nodes, [this, step] {
        paste_->setVisible(step == 1);
        faint_->setVisible(step == 2);
        full_->setVisible(step == 3);
    });
}

void MahendiView::MaskingTool() {
    const int step = heldPaintStep();
    // Without a painting tool (its step has just ended) the cover is clear and a stamp would change nothing.
    if (step < 0) return;
    // Each tool has its own stamp offset, such as (-30, 240) for the paste and (-30, 100) for
    // finishing, so it is set again before each stamp.
    brush_->setOffset(kPaint[step].stampOffset);
    brush_->stamp(touchPoint_, previousPoint_);
}

// Counts from 0, as kPaint does, while VisitMethod and the cover flags' getter count from 1: the
// lemon is step 1 here and step 2 there.
int MahendiView::heldPaintStep() const {
    for (int step = 0; step < 3; ++step) {
        if (held_[kPaint[step].tool]) return step;
    }
    return -1;
}

// ---- Touches --------------------------------------------------------------------------------------------

void MahendiView::touchBegan(const Vec2& point, engine::Touch* touch) {
    // The frame buttons come before the finger is claimed, so a press on one of them never takes
    // up a tool.
    if (handleHome(point)) return;
    if (handleNext(point)) return;
    if (handleShare(point)) return;
    if (!finger_.begin(touch)) return;
    touchPoint_ = point;
    // The first tool that accepts the point wins and the search ends. The move and put-down code
    // relies on this: it handles one held tool and looks no further.
    for (Tool t : {kShower, kTowel, kPaste, kLemon, kFinishing}) {
        if (tools_[t].canTakeUp(point)) {
            takeUp(t);
            return;
        }
    }
}

void MahendiView::takeUp(Tool t) {
    TapSound();
    held_[t] = true;
    switch (t) {
        case kShower:
            hint_->hideHint();
            showerSound_ = engine::Audio::instance()->playEffect("Spa_shower.mp3", true);
            return;
        case kTowel:
            return;
        case kPaste:
        case kLemon:
        case kFinishing: {
            // The lemon's tray picture stays visible while the tool is held, so it changes its
            // look instead of hiding.
            if (t == kLemon) trays_[3]->setTexture("MahendiView_Ptool4_1.png");
            const int step = t == kPaste ? 1 : t == kLemon ? 2 : 3;
            // The cover is refreshed only the first time a step's tool is taken up. Without the
            // flag, lifting the finger and starting again would refresh it anew in the middle of
            // the step.
            if (!coverReady_[step - 1]) {
                coverReady_[step - 1] = true;
                VisitMethod(step);
            }
            return;
        }
        case kToolCount:
            return;
    }
}

void MahendiView::touchMoved(const Vec2& point, engine::Touch* touch) {
    if (!finger_.follows(touch)) return;
    touchPoint_ = point;
    if (held_[kShower]) {
        showerMove();
    } else if (held_[kTowel]) {
        towelMove();
    } else if (const int step = heldPaintStep(); step >= 0) {
        paintMove(step, touch);
    }
}

void MahendiView::touchEnded(const Vec2& point, engine::Touch* touch) {
    if (finger_.end(touch)) {
        touchPoint_ = point;
        for (Tool t : {kShower, kTowel, kPaste, kLemon, kFinishing}) {
            // If the step ended during the stroke, its flag is already cleared and the tool is on
            // its way home, so nothing is put down here.
            if (!held_[t]) continue;
            putDown(t);
            break;
        }
    }
    engine::log("WaterDrop[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}

// The step keeps its progress; the tool can be taken up again once its hand picture is home.
void MahendiView::putDown(Tool t) {
    if (t == kLemon) {
        tools_[t].glideHome([this] { trays_[3]->setTexture(kLemonTray); });
    } else {
        tools_[t].glideHome();
    }
    held_[t] = false;
    if (t == kShower) engine::Audio::instance()->stopEffect(showerSound_);
}

// ---- Washing and drying ---------------------------------------------------------------------------------

void MahendiView::showerMove() {
    tools_[kShower].carry(row(kShower).hold, touchPoint_, tip_);
    // The shower does not move the tip, so its in-hand picture is tested against the limb. Moves
    // elsewhere carry the tool but do not count.
    if (!hands_[0]->bounds().intersectsRect(limb_->bounds())) return;
    brush_->setCounter(brush_->counter() + 1);
    // Equality is enough because the counter rises by one and washingDone resets it: the 300th
    // counted move ends the washing.
    if (brush_->counter() == kShowerMoves) washingDone();
}

void MahendiView::washingDone() {
    held_[kShower] = false;
    // The towel counts its drops from this same counter, so the 300 washing moves must be cleared
    // first.
    brush_->setCounter(0);
    dropwipe::setAll(drops_, dropwipe::kShown);  // the wet limb drips
    tools_[kShower].glideHome();
    tools_[kShower].retire();
    tools_[kTowel].makeUsable(0.2f);
    engine::Audio::instance()->stopEffect(showerSound_);
}

void MahendiView::towelMove() {
    tools_[kTowel].carry(row(kTowel).hold, touchPoint_, tip_);
    int wiped = brush_->counter();
    const bool done = dropwipe::wipe(kTowelWipe, drops_, tip_, background_, wiped);
    // Written back before dryingDone, which sets the counter to zero; the other order would carry
    // the towel's count into the painting.
    brush_->setCounter(wiped);
    if (done) dryingDone();
}

void MahendiView::dryingDone() {
    using namespace engine;
    // Drying ends at 80 wiped drops, so this clears the ones the towel missed.
    dropwipe::setAll(drops_, dropwipe::kWiped);
    tools_[kTowel].retire();
    brush_->setCounter(0);
    burstAtLimb();
    tools_[kTowel].glideHome();
    held_[kTowel] = false;
    slideTray(1, slot(1) - Vec2(1200, 0), 0.5f, true);
    slideTray(2, slot(2) - Vec2(1200, 0), 0.5f, false);
    run(act::sequence(act::wait(1.f), act::call([this] { rows_.show(1, 1.f); })));
    // Tray 3 already pulses while it waits off to the right, but it stays marked as used until a
    // design is chosen and the tray has arrived.
    pulseForever(trays_[2], 0.2f);
}

// ---- Designs --------------------------------------------------------------------------------------------

void MahendiView::touchEventBottomPanel(int design) {
    using namespace engine;
    chosenDesign_ = design;
    TapSound();
    if (rows_.isLocked(1, design)) {
        // The reward unlocks every design; the player then taps the one wanted again.
        offerRewardedUnlock(rows_.unlocker(1));
        return;
    }
    // For design 4 on the hand the paste is MahendiView_UseItem4.png and both colour layers are
    // MahendiView_UseItem1_4.png; the faint one differs only by its opacity of 100.
    paste_->setTexture(numbered(variant_->paste, design));
    faint_->setTexture(numbered(variant_->colour, design));
    full_->setTexture(numbered(variant_->colour, design));
    // The panel is gone after 0.3 + 0.5 = 0.8 s, before the paste and lemon trays start at 1 s.
    getDesignPanel()->run(act::sequence(act::wait(0.3f), act::moveBy(0.5f, Vec2(0, -500)), act::hide()));
    slideTray(3, slot(3), 1.f, true, [this] { trays_[2]->setOpacity(kReady); });
    slideTray(4, slot(4), 1.f, false);
}

// ---- Painting -------------------------------------------------------------------------------------------

void MahendiView::paintMove(int step, engine::Touch* touch) {
    // Carries the tool first, because the overlap test and the checkpoint count both use the tip's
    // new place. A step can end in two ways, by moves or by checkpoints, and the paste layer marks
    // the design's area in all three steps.
    const Tool t = kPaint[step].tool;
    tools_[t].carry(row(t).hold, touchPoint_, tip_);
    previousPoint_ = toLocal(touch->getPreviousLocation());
    if (tip_->bounds().intersectsRect(paste_->bounds())) {
        // The 650th move over the design ends the step, however few checkpoints it found.
        if (moveCounter_++ >= kPaintMoves - 1) paintingDone(step);
    }
    MaskingTool();
    BrushMask::CountHooks hooks;
    hooks.onHit = [this] {
        // Hits can come in quick succession; the timer on the background lets the sound start at
        // most once per 1.06 s.
        if (!isSoundTimerIdle(background_)) return;
        startSoundTimer(background_, kPaintSoundPeriod);
        engine::Audio::instance()->playEffect("spreading mask.mp3");
    };
    hooks.onComplete = [this] {
        // Checkpoints met after a step ended by its moves belong to the next step.
        if (const int held = heldPaintStep(); held >= 0) paintingDone(held);
    };
    brush_->count(tip_, checkpoints_, hooks);
}

void MahendiView::paintingDone(int step) {
    using namespace engine;
    const Tool t = kPaint[step].tool;
    // Both counts restart here, whichever of them ended the step, so the next tool begins with no
    // moves and no checkpoints.
    moveCounter_ = 0;
    brush_->complete(checkpoints_);  // counter 0, cover clear, every checkpoint uncounted
    burstAtLimb();
    tools_[t].retire();
    held_[t] = false;
    if (t == kLemon) {
        tools_[t].glideHome([this] { trays_[3]->setTexture(kLemonTray); });
    } else {
        tools_[t].glideHome();
    }
    switch (t) {
        case kPaste:
            // The lemon tray came in together with the paste, so it only has to be made usable.
            tools_[kLemon].makeUsable(0.2f);
            return;
        case kLemon:
            trays_[5]->setOpacity(kReady);
            // The old pair leaves at 0.5 s and the new pair starts at 1 s. Tray 6 begins to pulse
            // at 2 s, once it has arrived.
            slideTray(3, slot(3) - Vec2(800, 0), 0.5f, false);
            slideTray(4, slot(4) - Vec2(800, 0), 0.5f, false);
            slideTray(5, slot(5), 1.f, true);
            slideTray(6, slot(6), 1.f, false, [this] { pulseForever(trays_[5], 0.2f); });
            return;
        case kFinishing:
            slideTray(5, slot(5) - Vec2(800, 0), 1.5f, false);
            slideTray(6, slot(6) - Vec2(800, 0), 1.5f, false);
            // The level is complete now: home or the back key before the finale must not lose it.
            recordCompletion();
            run(act::sequence(act::wait(2.f), act::call([this] { finale(); })));
            return;
        default:
            return;
    }
}

void MahendiView::recordCompletion() {
    increaseLevel();
    // A design unlock bought before the first mehndi completion ever lasts only until then.
    if (!getUDbool(kHandDoneKey)) {
        setUDbool(kHandDoneKey, true);
        setUDfloat(numbered(kLockKey, 1), 0.f);
    }
}

void MahendiView::finale() {
    celebrate(limb_->getPosition());
    showNextAndShare();
}
