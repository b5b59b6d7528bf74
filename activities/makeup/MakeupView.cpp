/*
 * Runs the makeup scene: a tap in the side list picks a category, a tap in the bottom row picks an
 * item, and the category's apply value decides how the item is put on. Tap items change the face
 * at once, while the others bring up a tray whose piece is dragged onto the face or rubbed over
 * checkpoints under a cover. category_ and item_ carry the choice from the panel callbacks to the
 * touch handlers, and the held flags tell those handlers which piece follows the finger. Choices
 * go to MaintainItem, from which the face is dressed on entry, and done_ feeds the phase-complete
 * test.
 */
#include "activities/makeup/MakeupView.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/SceneRegistry.h"
#include "screens/ScreenCover.h"
#include "services/FeedbackEffects.h"
#include "services/SoundTimer.h"
#include "services/TrayTool.h"
#include "state/GameState.h"
#include "state/Layout.h"

using engine::Vec2;
using namespace makeup;

namespace {

constexpr int kHintZ = 50;
constexpr int kPanelZ = 3;
constexpr int kHiddenZ = -5;
constexpr int kBurstZ = 5;
const char* const kPanelSound = "sfx_panel entry.mp3";
const char* const kEarringBurst = "EarringParticle.plist";
const std::string kTouchOnKey = "MakeupView.TouchEnable";

// The pattern must hold exactly one integer conversion. For example "MV_Thumb7_%d.png" with 2
// gives "MV_Thumb7_2.png". Results longer than 63 characters are cut.
std::string numbered(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Category 4 with item 1 gives "MV_UseItem4_1.png". Previews, applied looks and the right earring
// all take their pictures by this rule.
std::string itemPicture(int category, int item) {
    char text[64];
    std::snprintf(text, sizeof text, "MV_UseItem%d_%d.png", category, item);
    return text;
}

using engine::addSprite;

// The point is in the space of the node's parent, so spotZone still has to carry it through the
// character's transform.
Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->bounds();
    return {box.getMidX(), box.getMidY()};
}

Vec2 sidePanelIn() {
    return {kSidePanelInX + mrXGap, kSidePanelY};
}

// The item row and the tray stand on the screen's bottom edge, whatever room lies below the design.
Vec2 bottomPanelIn() {
    return {kBottomPanelIn.x, kBottomPanelIn.y - mrYMaxGap};
}
Vec2 trayInUse() {
    return {kTrayInUse.x, kTrayInUse.y - mrYMaxGap};
}

void moveTo(engine::Node* node, float seconds, const Vec2& to) {
    node->run(engine::act::moveTo(seconds, to));
}

// The tray's pieces are carried whole: the picture in the tray is the one that follows the finger.
TrayTool carriedWhole(engine::Sprite* piece, const Vec2& home) {
    // The home matters to glideHome. Callers that just test for a take-up, or carry an earring,
    // pass a zero home.
    return TrayTool(piece, piece, home);
}
// A rubbing tool carries the hidden tip along at its step's offset.
constexpr TrayToolSpec kRubHold{{-50, 70}, false, true, {}, 0.6f};
// Jewellery is carried without a tip: the callers pass a null tip along with this hold.
constexpr TrayToolSpec kPieceHold{{0, 70}, false, false, {}, 0.f};

}  // namespace

engine::Scene* MakeupView::createScene() {
    return engine::sceneWith<MakeupView>();
}

MakeupView::~MakeupView() = default;

bool MakeupView::init() {
    FrameOptions options;
    options.hasNext = true;
    options.hasShare = true;
    options.nextVisibleAtStart = true;
    options.nextPosition = Vec2(55 - mrXGap, 856);
    options.sharePosition = Vec2(169 - mrXGap, 973);
    // The level that increaseLevel opened; while it has no scene yet the loading screen stays on display.
    options.nextScene = [] {
        // WhichLevel is read when this callback runs, not while init fills the options, so it sees
        // the value left by increaseLevel.
        return zumbara::hasLevelScene(WhichLevel) ? zumbara::createLevelScene(WhichLevel)
                                                  : LoadingScreen::createScene();
    };
    options.homeScene = [] { return LevelScreen::createScene(); };
    options.backScene = [] { return LevelScreen::createScene(); };
    if (!beginFrame(options)) return false;
    logCounter_ = 1;

    hint1_ = HintHelper::create();
    hint2_ = HintHelper::create();
    addChild(hint1_, kHintZ);
    addChild(hint2_, kHintZ);
    background_ = addSprite(this, "MV_BG.jpg", {320, 568});
    coverScreen(background_);
    addCharacter();
    // Must follow addCharacter, because it writes to the preview, applied and earring sprites made
    // there.
    applyStoredLook();

    addSidePanel();
    bottomPanel_ = addSprite(this, "MV_Panel.png", bottomPanelIn(), kPanelZ);
    bottomPanel_->setScale(1.f, 1.15f);
    BottomPanelSetup();

    addTray();
    addCovers();

    // done_ is set by choices made in this scene only. A look restored from MaintainItem does not
    // count towards completion.
    startPhaseComplete([this] {
        for (int c = 1; c <= kCategoryCount; ++c) {
            if (!done_[c]) return false;
        }
        return true;
    });
    increaseLevel();
    endFrame();
    TouchEnable();
    return true;
}

// ---- Creation ---------------------------------------------------------------------------------------------

void MakeupView::addCharacter() {
    character_ = engine::Layer::create();
    addChild(character_, 0);
    addSprite(character_, "MV_CharecterWhitePart.png", {321, 685});
    addSprite(character_, "MV_Charecter.png", {328, 408});
    // Rub step k belongs to category k + 2, so category 4 takes its position from step 2. Only the
    // rubbing categories, 3 to 6, have an applied_ sprite.
    applied_[4] = addSprite(character_, itemPicture(4, 1), kRubSteps[2].appliedInitial);
    for (int c = 1; c <= kCategoryCount; ++c) {
        preview_[c] =
            addSprite(character_, itemPicture(c, 1), kCategories[c].preview, kCategories[c].previewZ);
        preview_[c]->setVisible(false);
    }
    rightEarring_ = addSprite(character_, itemPicture(7, 1), kRightEarring, kRightEarringZ);
    rightEarring_->setVisible(false);
    for (int c : {3, 5, 6}) applied_[c] = addSprite(character_, itemPicture(c, 1), rubStep(c).appliedInitial);
    // For a rubbing category with no stored item this visibility stays, since applyStoredLook
    // touches applied_ only when an item is stored. The preview visibility, in contrast, is set
    // again there.
    for (int c = 3; c <= 6; ++c) applied_[c]->setVisible(rubStep(c).appliedVisible);
    for (int c = 1; c <= 3; ++c) preview_[c]->setVisible(true);
}

void MakeupView::applyStoredLook() {
    for (int c = 1; c <= kCategoryCount; ++c) {
        // A value below 1 means no item is stored, and picture 1 stands in. With 0 stored for
        // category 7 both earrings get picture 1 but stay hidden; with 3 both get picture 3 and
        // are shown.
        const int m = MaintainItem[c];
        const int shown = m >= 1 ? m : 1;
        preview_[c]->setTexture(itemPicture(c, shown));
        switch (kCategories[c].apply) {
            case Apply::Tap:
                preview_[c]->setVisible(true);
                break;
            case Apply::Rub:
                // A finished rubbed look is shown by applied_. The preview comes back when the
                // step's cover is refreshed for a new rub.
                preview_[c]->setVisible(false);
                if (m >= 1) {
                    applied_[c]->setTexture(itemPicture(c, m));
                    applied_[c]->setVisible(true);
                }
                break;
            case Apply::Earrings:
                rightEarring_->setTexture(itemPicture(c, shown));
                preview_[c]->setVisible(m >= 1);
                rightEarring_->setVisible(m >= 1);
                break;
            case Apply::Piece:
                preview_[c]->setVisible(m >= 1);
                break;
        }
    }
}

void MakeupView::addSidePanel() {
    using namespace engine;
    sidePanel_ = addSprite(this, "MV_SidePanel.png", {kSidePanelAwayX - mrXGap, kSidePanelY}, kPanelZ);
    // The list waits hidden at its bottom end until the panel is in.
    categories_.build(sidePanel_, {&kCategoryList, 1}, [this](int, int category) { touchEvent(category); });
    // The panel waits 0.6 seconds, plays its sound and slides for 0.7, so the list appears 1.3
    // seconds after the scene is built.
    sidePanel_->run(
        act::sequence(act::wait(0.6f), act::call([] { Audio::instance()->playEffect(kPanelSound); }),
                      act::moveTo(0.7f, sidePanelIn()), act::call([this] { categories_.show(1, 1.f); })));
}

void MakeupView::BottomPanelSetup() {
    rows_.build(bottomPanel_, kItemRows, [this](int row, int item) {
        // Taps from a row that is not the current category's are dropped, so item_ cannot be set
        // from another category's row.
        if (row == category_) touchEventBottomPanel(row, item);
    });
}

void MakeupView::addTray() {
    tray_ = addSprite(this, "MV_Panel.png", kTrayAway, kPanelZ);
    // The stretch also applies to the tray's children and its local space, which is why rubMove
    // divides a vertical scene distance by this scale.
    tray_->setScale(1.f, 1.15f);
    box_ = addSprite(tray_, "MV_Thumb3_1.png", {419, 318}, kTrayChildZ);
    tool_ = addSprite(tray_, "MV_Thumb3_1_1.png", {419, 318}, kTrayChildZ);
    secondEarring_ = addSprite(tray_, "MV_Thumb7_1.png", {419, 318}, kTrayChildZ);
    // Scale 0 is how the second earring is put out of use. touchBegan takes it only when its scale
    // is above 0.9, and fillTray sets it back to 1 for earrings.
    secondEarring_->setScale(0);

    // The tip and the checkpoints are children of the scene, not the tray, so they stay comparable
    // while the tray moves.
    tip_ = addSprite(this, "View1_Dot.png", {0, 0}, kHiddenZ);
    tip_->setScale(1.5f);
    for (int k = 1; k <= kRubCount; ++k) {
        const RubStep& step = engine::at(kRubSteps, k);
        for (int i = 0; i < step.pointCount; ++i) {
            engine::Sprite* point = addSprite(this, "View1_Dot.png", step.points[i], kHiddenZ);
            point->setScale(0.6f);
            point->setVisible(false);
            // Steps count from 1 and points from 0. Slots from pointCount upwards are not filled,
            // so readers must stop at pointCount.
            checkpoints_[k][i] = point;
        }
    }
}

void MakeupView::addCovers() {
    for (int k : {2, 1, 3, 4}) {
        const RubStep& step = engine::at(kRubSteps, k);
        BrushMask::Config config;
        // The cover of step 1 gets a higher z-order than the other three, yet stays below the
        // panels at kPanelZ.
        config.coverZOrder = k == 1 ? 2 : 0;
        config.depthStencil = k == 3 ? 0 : 0x88F0;
        config.offset = step.stampOffset;
        config.encoding = BrushMask::CheckpointEncoding::OPACITY;
        config.threshold = step.threshold;
        brushes_[k] = std::make_unique<BrushMask>(this, config);
    }
}

// ---- Panels -----------------------------------------------------------------------------------------------

void MakeupView::touchEvent(int c) {
    using namespace engine;
    if (c < 1 || c > kCategoryCount) return;
    category_ = c;
    // Tapping the category that is already chosen leaves its row, tray and hints as they are.
    if (categories_.isChosen(1, c)) return;
    // Clearing the flags lets hints appear again for the new choice, even in a category finished
    // earlier.
    for (bool& flag : hintDone_) flag = false;
    TapSound();
    rows_.hideAll();
    categories_.choose(1, c, kPulseHalf);
    // The tray leaves in 0.7 seconds. The bottom panel waits just that long and then moves for
    // 0.7, so the row appears 1.4 seconds after the tap.
    moveTo(tray_, 0.7f, kTrayAway);
    // A quicker second choice has hidden this row again; only the category chosen last shows its row.
    bottomPanel_->run(act::sequence(act::wait(0.7f), act::moveTo(0.7f, bottomPanelIn()), act::call([this, c] {
                                        if (category_ == c) rows_.show(c, 1.5f);
                                    })));
}

void MakeupView::touchEventBottomPanel(int row, int n) {
    const int c = row;
    if (c < 1 || c > kCategoryCount) return;
    item_ = n;
    TapSound();
    if (c != 7) secondEarring_->setScale(0);
    const Category& category = engine::at(kCategories, c);
    // Tap categories finish here without the tray, so they need neither the running-action test
    // nor the touch pause below.
    if (category.apply == Apply::Tap) {
        if (rows_.isChosen(c, n)) return;
        if (rows_.isLocked(c, n)) {
            offerRewardedUnlock(rows_.unlocker(c));
            return;
        }
        chooseItem(c, n);
        return;
    }
    // A waiting sequence counts as a running action too, so taps are ignored from the moment a
    // panel change is started until the panel has arrived.
    if (rows_.isChosen(c, n) || bottomPanel_->runningActionCount() > 0) return;
    // For these categories the row is reset even if the tapped item then turns out to be locked.
    if (category.resetBeforeLockTest) rows_.resetRow(c);
    if (rows_.isLocked(c, n)) {
        offerRewardedUnlock(rows_.unlocker(c));
        return;
    }
    // Only a tap that raises the tray turns input off, while the panels move.
    switchTouchOffForAWhile();
    rows_.choose(c, n, kPulseHalf);
    raiseTray(c, n);
}

void MakeupView::chooseItem(int c, int n) {
    rows_.choose(c, n, kPulseHalf);
    preview_[c]->setTexture(itemPicture(c, n));
    const TapBurst& burst = kTapBursts[c];
    for (int i = 0; i < burst.count; ++i) addParticle(burst.file, burst.points[i], this, 0, false, true);
    particleSFX(false);
    // With no tray step to wait for, the choice is final at the tap. The tray categories set done_
    // only when the rub is complete or the jewellery is in place.
    done_[c] = true;
    MaintainItem[c] = n;
}

void MakeupView::raiseTray(int c, int n) {
    using namespace engine;
    // The moves overlap: the side panel leaves from 0 to 0.5 seconds, the bottom panel from 0.7 to
    // 1.4, and the tray comes up from 1.0 to 1.7.
    moveTo(sidePanel_, 0.5f, kSidePanelOut);
    bottomPanel_->run(act::sequence(act::wait(0.7f), act::moveTo(0.7f, kBottomPanelOut)));
    // Jewellery gets its hint once the tray has arrived. Rubbing categories get theirs in rubDown,
    // when the tool is taken up.
    if (c >= 7) {
        tray_->run(act::sequence(act::wait(1.f), act::moveTo(0.7f, trayInUse()),
                                 act::call([this, c] { ShowHint(c); })));
    } else {
        tray_->run(act::sequence(act::wait(1.f), act::moveTo(0.7f, trayInUse())));
    }
    // Runs at once, while the tray is still in its one-second wait, so the new pieces are in place
    // before it moves.
    fillTray(c, n);
    if (kCategories[c].apply == Apply::Rub) preview_[c]->setTexture(itemPicture(c, n));
}

void MakeupView::fillTray(int c, int n) {
    const TrayFill& fill = kTrayFills[c];
    box_->setTexture(numbered(fill.box, n));
    tool_->setTexture(numbered(fill.tool, n));
    // A negative boxZ means the box keeps the depth it has. The tool's depth is always set, which
    // also undoes a raise from an earlier carry.
    if (fill.boxZ >= 0) box_->setDepth(fill.boxZ);
    tool_->setDepth(fill.toolZ);
    box_->setPosition(fill.boxPosition);
    tool_->setPosition(fill.toolHome);
    if (kCategories[c].apply == Apply::Earrings) {
        secondEarring_->setTexture(numbered("MV_Thumb7_%d.png", n));
        secondEarring_->setScale(1);
        secondEarring_->setPosition(kSecondEarringHome);
    } else {
        secondEarring_->setScale(0);
    }
}

void MakeupView::panelsBack() {
    using namespace engine;
    moveTo(sidePanel_, 0.5f, sidePanelIn());
    // The 0.7 second wait matches the time trayDown takes, so a tray sent down at the same moment
    // has left before this panel starts.
    bottomPanel_->run(act::sequence(act::wait(0.7f), act::moveTo(0.7f, bottomPanelIn())));
}

void MakeupView::trayDown(std::function<void()> landed) {
    using namespace engine;
    // landed runs after the move has ended. Callers use it to make used pieces opaque again, so
    // they do not reappear while the tray is still going down.
    tray_->run(act::sequence(act::moveTo(0.7f, kTrayAway), act::call(std::move(landed))));
}

void MakeupView::switchTouchOffForAWhile() {
    TouchDisable();
    // Dropping a pending switch-on under the same key gives a second call its full
    // kTouchOffSeconds. Otherwise the first call's timer would turn touches on early.
    unschedule(kTouchOnKey);
    after(
        kTouchOffSeconds, [this](float) { TouchEnable(); }, kTouchOnKey);
}

void MakeupView::ShowHint(int c) {
    if (c < 1 || c > kCategoryCount || hintDone_[c]) return;
    const Hint& hint = kHints[c];
    // A glide hint moves the hand from the piece to the preview's place on the face. The other
    // hints tap on fixed spots.
    if (hint.glide) {
        hint1_->showHandHint(hint.first, preview_[c]->getPosition(), hint.firstDirection, -1, 0.f);
        return;
    }
    // A zero vector in the table means that there is no hint at that place.
    if (hint.first == Vec2::Zero) return;
    hint1_->showHandTapHint(hint.first, hint.firstDirection, -1, 0.f);
    if (hint.second != Vec2::Zero) hint2_->showHandTapHint(hint.second, hint.secondDirection, -1, 0.f);
}

std::vector<engine::Node*> MakeupView::shareHiddenNodes() {
    std::vector<engine::Node*> nodes = ActivityScene::shareHiddenNodes();
    nodes.push_back(sidePanel_);
    nodes.push_back(bottomPanel_);
    return nodes;
}

// ---- Touches ----------------------------------------------------------------------------------------------

engine::Vec2 MakeupView::trayPoint(engine::Touch* touch) const {
    // The pieces are children of the tray, so take-up tests and carrying need the finger in tray
    // space. The buttons and the cover use the scene point instead.
    return tray_->toLocal(touch->getLocation());
}

void MakeupView::touchBegan(const Vec2& point, engine::Touch* touch) {
    scenePoint_ = point;
    // The first button that handles the touch keeps it from the next ones. The take-up test below
    // runs in either case.
    if (!handleShare(point) && !handleHome(point)) handleNext(point);

    trayPoint_ = trayPoint(touch);
    const int c = category_;
    // Below 1 no category has been chosen yet, so there is no entry to look up in the tables.
    if (c < 1) return;
    const auto takeable = [this](engine::Sprite* piece) {
        return carriedWhole(piece, Vec2::Zero).canTakeUp(trayPoint_);
    };
    switch (kCategories[c].apply) {
        case Apply::Tap:
            break;
        case Apply::Rub:
            if (takeable(tool_)) rubDown(c);
            break;
        case Apply::Earrings:
            // The first earring is tested first, so where the two overlap it is the one taken and
            // just one is held.
            if (takeable(tool_)) {
                hint1_->hideHint();
                TapSound();
                held_[c] = true;
            } else if (takeable(secondEarring_) && secondEarring_->getScaleX() > 0.9f) {
                hint1_->hideHint();
                TapSound();
                heldSecond_ = true;
            }
            break;
        case Apply::Piece:
            if (takeable(tool_)) {
                TapSound();
                held_[c] = true;
                hint1_->hideHint();
            }
            break;
    }
}

void MakeupView::touchMoved(const Vec2& point, engine::Touch* touch) {
    scenePoint_ = point;
    trayPoint_ = trayPoint(touch);
    const int c = category_;
    if (c < 1) return;
    switch (kCategories[c].apply) {
        case Apply::Tap:
            break;
        case Apply::Rub:
            if (held_[c]) {
                // The cover is stamped between the previous and the current point, so both must be
                // in the scene's space, not the tray's.
                previousPoint_ = toLocal(touch->getPreviousLocation());
                rubMove(c);
            }
            break;
        case Apply::Earrings:
            if (heldEarring()) earringMove();
            break;
        case Apply::Piece:
            if (held_[c]) pieceMove(c);
            break;
    }
}

void MakeupView::touchEnded(const Vec2& point, engine::Touch*) {
    scenePoint_ = point;
    const int c = category_;
    if (c >= 1) {
        const TrayFill& fill = kTrayFills[c];
        switch (kCategories[c].apply) {
            case Apply::Tap:
                break;
            case Apply::Rub:
                if (held_[c]) rubUp(c);
                break;
            case Apply::Earrings:
                // An earring already put on an ear is no longer held, so only one let go elsewhere
                // glides back, each to its own home.
                if (engine::Sprite* earring = heldEarring()) {
                    carriedWhole(earring, earring == tool_ ? fill.toolHome : kSecondEarringHome).glideHome();
                    if (!hintDone_[c]) ShowHint(c);
                    earring->setDepth(kTrayChildZ);
                    (earring == tool_ ? held_[c] : heldSecond_) = false;
                }
                break;
            case Apply::Piece:
                if (held_[c]) {
                    carriedWhole(tool_, fill.toolHome).glideHome();
                    if (!hintDone_[c]) ShowHint(c);
                    held_[c] = false;
                }
                break;
        }
    }
    // Positions for placing checkpoints and zones by hand.
    engine::log("LipsDummy[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}

// ---- Rubbing ----------------------------------------------------------------------------------------------

void MakeupView::rubDown(int c) {
    TapSound();
    held_[c] = true;
    ShowHint(c);
    // Category 5, for example, uses step 3 and so the third cover.
    const int k = c - 2;
    // The cover is refreshed on the first take-up only. Lifting the tool and taking it up again
    // keeps the strokes made so far, until rubComplete clears the flag.
    if (!coverReady_[k]) {
        coverReady_[k] = true;
        refreshCover(k);
    }
}

void MakeupView::refreshCover(int k) {
    switch (k) {
        case 1:
            EyeLashVisit();
            break;
        case 2:
            EyeShadowVisit();
            break;
        case 3:
            BlushVisit();
            break;
        case 4:
            LipsVisit();
            break;
        default:
            break;
    }
}

// The four refreshes differ only in their cover and the sprites they swap.
void MakeupView::EyeLashVisit() {
    // The cover is refreshed from the background and the character, and the callback swaps the
    // applied look for the preview with the new picture. rubComplete swaps them back.
    brushes_[1]->refresh({background_, character_}, [this] {
        preview_[3]->setVisible(true);
        applied_[3]->setVisible(false);
    });
}

void MakeupView::EyeShadowVisit() {
    brushes_[2]->refresh({background_, character_}, [this] {
        preview_[4]->setVisible(true);
        applied_[4]->setVisible(false);
    });
}

void MakeupView::BlushVisit() {
    brushes_[3]->refresh({background_, character_}, [this] {
        preview_[5]->setVisible(true);
        applied_[5]->setVisible(false);
    });
}

void MakeupView::LipsVisit() {
    brushes_[4]->refresh({background_, character_}, [this] {
        preview_[6]->setVisible(true);
        applied_[6]->setVisible(false);
    });
}

void MakeupView::MaskTool(int k) {
    if (k < 1 || k > kRubCount) return;
    brushes_[k]->stamp(scenePoint_, previousPoint_);
}

std::vector<engine::Node*> MakeupView::checkpointsOf(int k) const {
    // Copies pointers to the filled slots only. The nodes themselves remain children of the scene.
    return std::vector<engine::Node*>(checkpoints_[k], checkpoints_[k] + kRubSteps[k].pointCount);
}

void MakeupView::hideRubHints(const RubStep& step) {
    hint1_->hideHint();
    if (step.secondHint) hint2_->hideHint();
}

// The order matters: carrying moves the tip, stamping marks the cover, and counting then tests the
// checkpoints against the tip's new place.
void MakeupView::rubMove(int c) {
    const int k = c - 2;
    const RubStep& step = engine::at(kRubSteps, k);
    // Copied because the tip offset varies by step and screen. With a gap of 115 and a tray scale
    // of 1.15, the offset is lowered by 100 tray units.
    TrayToolSpec hold = kRubHold;
    // The tip keeps its place from the finger as with the tray at its design stand, wherever the edge puts
    // the tray.
    hold.tipOffset = step.tipOffset - Vec2(0, mrYMaxGap / tray_->getScaleY());
    carriedWhole(tool_, kTrayFills[c].toolHome).carry(hold, trayPoint_, tip_);
    if (step.raisesTool) tool_->setDepth(kHeldZ);
    MaskTool(k);

    BrushMask::CountHooks hooks;
    hooks.onHit = [this, c, &step] {
        // Some steps store the item at the first checkpoint hit, so the choice is kept even if the
        // rub is never finished. The others store it in rubComplete.
        if (step.writesChoiceEarly) MaintainItem[c] = item_;
        hideRubHints(step);
        hintDone_[c] = true;
        // The timer on the background limits the sound to one start per soundPeriod, however many
        // checkpoints are hit in that time.
        if (isSoundTimerIdle(background_)) {
            startSoundTimer(background_, step.soundPeriod);
            engine::Audio::instance()->playEffect(step.sound);
        }
    };
    // Completion comes during a move, with the finger still down. rubComplete clears held_, so
    // further moves of that touch do nothing.
    hooks.onComplete = [this, &step] { rubComplete(step); };
    brushes_[k]->count(tip_, checkpointsOf(k), hooks);
}

void MakeupView::rubUp(int c) {
    if (rubStep(c).raisesTool) tool_->setDepth(0);
    carriedWhole(tool_, kTrayFills[c].toolHome).glideHome();
    held_[c] = false;
    // Once a checkpoint was hit the hints are already gone. This covers a tool let go before any
    // hit, whose hints from rubDown are still showing.
    if (!hintDone_[c]) hideRubHints(rubStep(c));
}

void MakeupView::rubComplete(const RubStep& step) {
    const int c = step.category;
    const int k = c - 2;
    if (step.raisesTool) tool_->setDepth(0);
    if (!step.writesChoiceEarly) MaintainItem[c] = item_;
    // The cover clears, the counter goes back to 0 and every checkpoint of the set counts again.
    brushes_[k]->complete(checkpointsOf(k));
    held_[c] = false;
    // Makes the next take-up in this category refresh its cover, so a new item starts with an
    // unrubbed one.
    coverReady_[k] = false;
    carriedWhole(tool_, kTrayFills[c].toolHome).glideHome();
    tool_->setOpacity(traytool::kUsed);  // not takeable again while the tray goes down
    trayDown([this] { tool_->setOpacity(traytool::kUsable); });
    bottomPanel_->run(
        engine::act::sequence(engine::act::wait(0.7f), engine::act::moveTo(0.7f, bottomPanelIn())));
    // The applied sprite takes over the finished look and the preview is hidden, which is the
    // state the next cover refresh starts from.
    applied_[c]->setTexture(itemPicture(c, item_));
    applied_[c]->setVisible(true);
    preview_[c]->setVisible(false);
    // A count of 0 means one burst at the applied sprite's own position instead of at points from
    // the table.
    if (step.burstCount == 0) {
        addParticle(kEarringBurst, applied_[c]->getPosition(), this, 0, false, true);
    } else {
        for (int i = 0; i < step.burstCount; ++i)
            addParticle(kEarringBurst, step.bursts[i], this, 0, false, true);
    }
    particleSFX(false);
    moveTo(sidePanel_, 0.5f, sidePanelIn());
    done_[c] = true;
}

int MakeupView::getStepCounter(int k) const {
    // Gives 0 both for a step outside the range and for one whose brush has not been made yet.
    return k >= 1 && k <= kRubCount && brushes_[k] ? brushes_[k]->counter() : 0;
}

engine::Sprite* MakeupView::getCheckpoint(int k, int i) const {
    if (k < 1 || k > kRubCount || i < 0 || i >= kRubSteps[k].pointCount) return nullptr;
    return checkpoints_[k][i];
}

engine::RenderTexture* MakeupView::getCover(int k) const {
    return k >= 1 && k <= kRubCount && brushes_[k] ? brushes_[k]->cover() : nullptr;
}

// ---- Jewellery --------------------------------------------------------------------------------------------

engine::Rect MakeupView::heldBox(const engine::Sprite* piece) const {
    // The bounds are in tray space. The tray's transform brings them, stretch included, into the
    // scene's space, where spotZone gives its square.
    return tray_->toParentTransform().applyToRect(piece->bounds());
}

engine::Rect MakeupView::spotZone(const engine::Sprite* placed, float side) const {
    const Vec2 spot = character_->toParentTransform().apply(centreOf(placed));
    // The square is centred on the spot: a centre of (300, 700) and a side of 40 give a box from
    // (280, 680) to (320, 720).
    return {spot.x - side * 0.5f, spot.y - side * 0.5f, side, side};
}

engine::Sprite* MakeupView::heldEarring() const {
    if (held_[7]) return tool_;
    if (heldSecond_) return secondEarring_;
    return nullptr;
}

void MakeupView::earringMove() {
    engine::Sprite* earring = heldEarring();
    // Expects an earring to be held; touchMoved checks this before calling.
    carriedWhole(earring, Vec2::Zero).carry(kPieceHold, trayPoint_, nullptr);
    earring->setDepth(kHeldZ);
    const engine::Rect box = heldBox(earring);
    const engine::Rect left = spotZone(preview_[7], kEarZone);
    const engine::Rect right = spotZone(rightEarring_, kEarZone);
    // Tag -1 marks a free ear. Either earring fits either ear, and the left one is tried first, so
    // a box over both zones goes right only when the left ear is taken.
    if (box.intersectsRect(left) && preview_[7]->getTag() == -1) {
        putEarring(preview_[7], earring);
    } else if (box.intersectsRect(right) && rightEarring_->getTag() == -1) {
        putEarring(rightEarring_, earring);
    }
}

void MakeupView::putEarring(engine::Sprite* ear, engine::Sprite* earring) {
    hintDone_[7] = true;
    ear->setTag(1);
    // The earring is made transparent rather than removed, because the same sprite serves the next
    // pair.
    earring->setOpacity(0);
    (earring == tool_ ? held_[7] : heldSecond_) = false;
    ear->setTexture(itemPicture(7, item_));
    ear->setVisible(true);
    addParticle(kEarringBurst, ear->getPosition(), this, kBurstZ, false, true);
    particleSFX(false);
    // The first earring brings the count to 1 and returns with the tray still up. The second
    // brings it to 2, and only then is the choice stored and the tray sent away.
    if (++earringsPlaced_ < 2) return;
    MaintainItem[7] = item_;
    // Frees both ears, so that another pair can be put on later.
    preview_[7]->setTag(-1);
    rightEarring_->setTag(-1);
    earringsPlaced_ = 0;
    moveTo(sidePanel_, 0.5f, sidePanelIn());
    // The depth is restored here because touchEnded skips an earring that is no longer held and
    // would leave it at kHeldZ.
    tool_->setDepth(kTrayChildZ);
    secondEarring_->setDepth(kTrayChildZ);
    trayDown([this] {
        tool_->setOpacity(255);
        secondEarring_->setOpacity(255);
    });
    bottomPanel_->run(
        engine::act::sequence(engine::act::wait(0.7f), engine::act::moveTo(0.7f, bottomPanelIn())));
    done_[7] = true;
}

void MakeupView::pieceMove(int c) {
    carriedWhole(tool_, kTrayFills[c].toolHome).carry(kPieceHold, trayPoint_, nullptr);
    const PieceDrop& drop = kPieceDrops[c];
    // The piece goes on as soon as its box touches the zone, without waiting for the finger to
    // lift.
    if (!heldBox(tool_).intersectsRect(spotZone(preview_[c], kPieceZone))) return;
    MaintainItem[c] = item_;
    hintDone_[c] = true;
    hint1_->hideHint();
    // The tool stays transparent where it was dropped. fillTray sets it back at its home before
    // the tray is raised again.
    tool_->setOpacity(0);
    preview_[c]->setTexture(itemPicture(c, item_));
    preview_[c]->setVisible(true);
    // With the flag cleared, lifting the finger neither glides the piece home nor shows the hint
    // again.
    held_[c] = false;
    addParticle(kEarringBurst, drop.burstAtPreview ? preview_[c]->getPosition() : drop.burst, this, kBurstZ,
                false, true);
    particleSFX(false);
    panelsBack();
    trayDown([this] { tool_->setOpacity(255); });
    done_[c] = true;
}
