// The hair accessories: the lists opened from the main panel, accessories stacked, picked, dragged, turned,
// scaled within their limits and deleted, the controls acting on the last added or picked one, the locks
// opened by a rewarded video, and the celebration once each category has one on.
#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "state/GameState.h"
#include "tests/activities/HairStyleTestSupport.h"
#include "tests/services/GateTestSupport.h"

namespace hairtest {
namespace {

// Starts each test with style 3 fully combed and the main panel in place, then drives the
// accessories by taps and touches at node positions. openCategory() and done() come in pairs,
// because the category boxes sit on the main panel, which is away while a list is open. addItem()
// taps in the list of the current category, so a list has to be opened first. Accessories are
// looked up by tag: the first one added is 1001 in category 1, 10001 in category 2 and 16001 in
// category 3.
class HairAccessories : public HairWorld {
protected:
    // The strokes have to be finished first, since the accessories are reached from the main panel
    // and that comes in after the last stroke.
    void SetUp() override {
        HairWorld::SetUp();
        startView(3);
        finishStyle();
        seconds(1.5);  // the main panel slides in
    }
    // Needs the main panel on screen. The 1.6 s outlast the panels' move, and the check that input
    // is back on matters because a tap made earlier would be lost.
    void openCategory(int category) {
        tapNode(view->getCategoryBox(category));
        EXPECT_FALSE(inputOn()) << "no input while the panels move";
        seconds(1.6);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(view->getCurrentCategory(), category);
    }
    void done() {
        tapNode(view->getDoneButton());
        seconds(1.6);
    }
    void addItem(int item) { tapNode(view->getItem(view->getCurrentCategory(), item)); }
    // The wait lets the control's pulse and the change it makes run out, so the next tap or check
    // sees a settled accessory.
    void tapControl(Control control) {
        tapNode(view->getControl(control));
        seconds(0.5);
    }
    engine::Sprite* accessory(int tag) const { return view->getAccessory(tag); }
    // Categories count from 1 and the table from 0, so category 3 reads kCategories[2].
    static Vec2 placedAt(int category) { return kCategories[category - 1].placedAt; }
    // True only when the frame and every control are visible and the frame stands exactly at the
    // node's position; one hidden control is enough to fail it.
    bool frameShownOn(const engine::Node* node) const {
        if (!view->getSelectionFrame()->isVisible()) return false;
        for (int c = 0; c < kControlCount; ++c) {
            if (!view->getControl(static_cast<Control>(c))->isVisible()) return false;
        }
        return view->getSelectionFrame()->getPosition() == node->getPosition();
    }
};

TEST_F(HairAccessories, AListOpensFromItsBoxAndTheDoneButtonBringsTheMainPanelBack) {
    EXPECT_FALSE(view->getDoneButton()->isVisible());
    openCategory(2);
    EXPECT_TRUE(view->getList(2)->isVisible());
    EXPECT_FALSE(view->getList(1)->isVisible());
    EXPECT_FALSE(view->getList(3)->isVisible());
    // The two panels change places: the side panel with the lists is up while the main panel is
    // away, and done() reverses both.
    EXPECT_FLOAT_EQ(view->getSidePanel()->getPositionY(), kSidePanelUpY - mrYMaxGap);
    EXPECT_FLOAT_EQ(view->getMainPanel()->getPositionX(), kMainPanelAway.x);
    done();
    EXPECT_FALSE(view->getDoneButton()->isVisible());
    EXPECT_FLOAT_EQ(view->getSidePanel()->getPositionY(), kSidePanelAway.y);
    EXPECT_FLOAT_EQ(view->getMainPanel()->getPositionX(), mrXGap + kMainPanelX);
}

TEST_F(HairAccessories, ThreeTapsStackThreeAccessoriesAndTheNewestIsDraggedFirst) {
    openCategory(1);
    for (int i = 0; i < 3; ++i) addItem(3);
    for (int tag : {1001, 1002, 1003}) {
        ASSERT_NE(accessory(tag), nullptr);
        EXPECT_EQ(accessory(tag)->getPosition(), placedAt(1));
    }
    // Tags rise in the order of adding, so the third tap's accessory, 1003, is the selected one.
    EXPECT_EQ(view->getSelectedTag(1), 1003);
    EXPECT_TRUE(frameShownOn(accessory(1003)));

    // Each drag from the pile takes the newest one still there.
    const Vec2 drops[3] = {{150, 800}, {450, 800}, {300, 900}};
    // With i = 0 the drag must take 1003 and leave 1001 and 1002 on the pile; with i = 2 it takes
    // 1001 and the inner loop has nothing left to check.
    for (int i = 0; i < 3; ++i) {
        touchDown(placedAt(1));
        touchMove(placedAt(1) + Vec2(-5, -5));
        touchMove(drops[i]);
        EXPECT_FALSE(view->getSelectionFrame()->isVisible()) << "hidden while dragging";
        touchUp(drops[i]);
        const int moved = 1003 - i;
        // A dragged accessory is held kDragLift away from the finger, so it rests at the drop
        // point plus that offset.
        EXPECT_EQ(accessory(moved)->getPosition(), drops[i] + kDragLift) << "accessory " << moved;
        EXPECT_TRUE(frameShownOn(accessory(moved)));
        for (int still = 1001; still < moved; ++still)
            EXPECT_EQ(accessory(still)->getPosition(), placedAt(1));
    }
}

// Scale up works only below the category's limit, scale down only above 0.3; a refused tap does nothing.
struct Scaling {
    const char* name;
    int category;
    Control control;
    // One entry for each tap. A value equal to the one before it, or a first value of 1.0, stands
    // for a refused tap.
    std::vector<float> after;  // the scale after each tap
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Scaling; failures then print the case's name instead of its raw bytes.
void PrintTo(const Scaling& c, std::ostream* os) {
    *os << c.name;
}

class Scales : public HairAccessories, public ::testing::WithParamInterface<Scaling> {};

TEST_P(Scales, StopAtTheirLimits) {
    const Scaling& c = GetParam();
    openCategory(c.category);
    addItem(1);
    engine::Sprite* added = view->getSelectedAccessory(c.category);
    ASSERT_NE(added, nullptr);
    // A new accessory has scale 1, which is why a first expected value of 1.0 already means that
    // the tap is refused.
    float before = 1.f;
    for (float expected : c.after) {
        // Opening the list and adding the item may have played tap sounds already, so only the
        // difference made by this tap is compared.
        const size_t taps = tapSounds();
        tapNode(view->getControl(c.control));
        // A step is 0.2, far above the 0.01 margin. In HairUpTo1_2 the first tap goes from 1.0 to
        // 1.2 and acts; the second expects 1.2 again, a difference of 0, and must be silent and
        // still.
        const bool acted = std::abs(expected - before) > 0.01f;
        EXPECT_EQ(tapSounds(), taps + (acted ? 1u : 0u));
        // Read before the wait below, while the pulse is still running; tapControl() would have
        // let it finish.
        EXPECT_EQ(view->getControl(c.control)->runningActionCount(), acted ? 1u : 0u)
            << "pulses only when it acts";
        seconds(0.5);
        EXPECT_NEAR(added->getScale(), expected, 1e-4f);
        before = expected;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Limits, Scales, ::testing::Values(
    //      name                   category control     scale after each tap
    Scaling{"HairUpTo1_2",         1,       kScaleUp,   {1.2f, 1.2f, 1.2f}},
    Scaling{"FlowerUpTo1_0",       2,       kScaleUp,   {1.0f, 1.0f}},
    Scaling{"PinUpTo1_0",          3,       kScaleUp,   {1.0f}},
    Scaling{"FlowerDownTo0_2",     2,       kScaleDown, {0.8f, 0.6f, 0.4f, 0.2f, 0.2f}},
    Scaling{"HairDownTo0_2",       1,       kScaleDown, {0.8f, 0.6f, 0.4f, 0.2f, 0.2f}}),
    [](const ::testing::TestParamInfo<Scaling>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(HairAccessories, ScalingDownAndUpAgainStillStopsAtTheLimit) {
    openCategory(2);
    addItem(1);
    engine::Sprite* added = view->getSelectedAccessory(2);
    // Four taps go from 1.0 down to 0.2 and four of the six bring it back to 1.0, so the last two
    // must be refused. Rounding in the repeated 0.2 steps must not leave the scale just under the
    // limit and let a further step through to 1.2.
    for (int i = 0; i < 4; ++i) tapControl(kScaleDown);
    for (int i = 0; i < 6; ++i) tapControl(kScaleUp);
    EXPECT_NEAR(added->getScale(), 1.0f, 1e-4f);
}

TEST_F(HairAccessories, TheControlsActOnTheAccessoryLastAddedOrPicked) {
    openCategory(1);
    addItem(1);
    engine::Sprite* first = view->getSelectedAccessory(1);
    done();
    openCategory(2);
    addItem(3);
    engine::Sprite* second = view->getSelectedAccessory(2);
    tapControl(kRotate);
    // Each tap on the rotate control turns by 10 degrees, so the two taps on the first accessory
    // further down give 20.
    EXPECT_FLOAT_EQ(second->getRotation(), 10.f);
    EXPECT_FLOAT_EQ(first->getRotation(), 0.f);

    // Picking the first one makes its category current and moves the frame onto it.
    tap(placedAt(1));
    // The list of category 2 is still the open one; the pick alone changes the current category.
    EXPECT_EQ(view->getCurrentCategory(), 1);
    EXPECT_TRUE(frameShownOn(first));
    tapControl(kRotate);
    tapControl(kRotate);
    EXPECT_FLOAT_EQ(first->getRotation(), 20.f);
    EXPECT_FLOAT_EQ(second->getRotation(), 10.f);
    tapControl(kScaleUp);
    EXPECT_NEAR(first->getScale(), 1.2f, 1e-4f);
    EXPECT_FLOAT_EQ(second->getScale(), 1.f);

    tapControl(kDelete);
    // Looked up by tag, because the pointer held in first must not be used once its accessory is
    // deleted.
    EXPECT_EQ(view->getAccessory(1001), nullptr);
    EXPECT_NE(view->getAccessory(10001), nullptr);
    EXPECT_FALSE(view->getSelectionFrame()->isVisible());
    EXPECT_TRUE(view->hasItem(1)) << "deleting does not undo the category's accessory";
}

TEST_F(HairAccessories, ATouchUpAwayFromTheControlsHidesTheFrameAndKeepsTheAccessory) {
    openCategory(3);
    addItem(1);
    ASSERT_TRUE(view->getSelectionFrame()->isVisible());
    // A point clear of the accessory and its controls, so the touch only drops the selection.
    tap({150, 900});
    EXPECT_FALSE(view->getSelectionFrame()->isVisible());
    for (int c = 0; c < kControlCount; ++c)
        EXPECT_FALSE(view->getControl(static_cast<Control>(c))->isVisible());
    EXPECT_NE(view->getAccessory(16001), nullptr);
}

TEST_F(HairAccessories, OnlyTheLastTouchedAccessoryFollowsTheFingerAcrossCategories) {
    openCategory(1);
    addItem(1);
    done();
    openCategory(3);
    addItem(1);
    done();
    // Where category 1's (312, 704) and category 3's (281, 651) accessories overlap: category 3 is tested
    // last.
    const Vec2 both{290, 680};
    // Both boxes must hold the point, or the drag below would prove nothing about which accessory
    // wins.
    ASSERT_TRUE(view->getAccessory(1001)->bounds().containsPoint(both));
    ASSERT_TRUE(view->getAccessory(16001)->bounds().containsPoint(both));
    touchDown(both);
    touchMove({200, 400});
    touchUp({200, 400});
    EXPECT_EQ(view->getAccessory(16001)->getPosition(), Vec2(200, 400) + kDragLift);
    EXPECT_EQ(view->getAccessory(1001)->getPosition(), placedAt(1));
    // A later drag somewhere else moves nothing.
    touchDown({500, 1000});
    touchMove({100, 900});
    touchUp({100, 900});
    EXPECT_EQ(view->getAccessory(1001)->getPosition(), placedAt(1));
    EXPECT_EQ(view->getAccessory(16001)->getPosition(), Vec2(200, 400) + kDragLift);
}

TEST_F(HairAccessories, AnAccessoryFollowsOnlyTheFingerThatPickedIt) {
    openCategory(2);
    addItem(1);
    // The last argument tells the fingers apart. Finger 2 goes down, moves and lifts while finger
    // 1 still holds the accessory, which must stay at finger 1's last point.
    touchDown(placedAt(2), 1);
    touchMove({300, 500}, 1);
    touchDown({100, 1000}, 2);
    touchMove({120, 980}, 2);
    touchUp({120, 980}, 2);
    EXPECT_EQ(view->getAccessory(10001)->getPosition(), Vec2(300, 500) + kDragLift);
    EXPECT_TRUE(view->isDragging(2)) << "another finger's lift does not drop it";
    touchMove({250, 450}, 1);
    touchUp({250, 450}, 1);
    EXPECT_EQ(view->getAccessory(10001)->getPosition(), Vec2(250, 450) + kDragLift);
    EXPECT_TRUE(frameShownOn(view->getAccessory(10001)));
}

TEST_F(HairAccessories, AnEvenItemIsLockedUntilARewardedVideoOpensItsWholeList) {
    openCategory(2);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(view->getBadge(2, n)->isVisible(), n % 2 == 0) << "item " << n;
    // Set before the tap on the locked item, so that a video is available when the offer is
    // accepted.
    ads.ready["rewarded"] = true;
    addItem(4);
    EXPECT_EQ(view->getAddedCount(2), 0) << "a locked item adds nothing";
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().title, "Get for free");
    dialogs.answerPositive();
    frames(2);
    // The reward arrives before the video is dismissed, and the unlock is checked only after both,
    // with frames run for the game to take them in.
    ads.listener->onAdReward("rewarded", "reward_video", 1.0);
    ads.listener->onAdDidDismiss("rewarded");
    frames(2);
    EXPECT_FLOAT_EQ(getUDfloat("HairstyleLockedItem2"), 1.f);
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(view->getBadge(2, n)->isVisible()) << "item " << n;
    EXPECT_TRUE(view->getBadge(1, 2)->isVisible()) << "the other lists stay locked";
    addItem(4);
    EXPECT_EQ(view->getAddedCount(2), 1);
}

TEST_F(HairAccessories, TheCelebrationComesOnceASecondAfterTheThirdCategory) {
    for (int c : {1, 2}) {
        openCategory(c);
        addItem(1);
        done();
    }
    openCategory(3);
    addItem(3);
    // The checks at 0.9 s and 1.1 s enclose the one-second delay from both sides.
    seconds(0.9);
    EXPECT_EQ(played("Ending sparkle.mp3"), 0u);
    seconds(0.2);
    EXPECT_EQ(played("Ending sparkle.mp3"), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
    EXPECT_TRUE(view->getShareSprite()->isVisible());
    EXPECT_GT(view->getShareSprite()->runningActionCount(), 0u);
    EXPECT_GT(view->getNextSprite()->runningActionCount(), 0u);
    // Category 3 already has an accessory, so this one must not start a second celebration; 1.5 s
    // is longer than the delay would be.
    addItem(5);
    seconds(1.5);
    EXPECT_EQ(played("Ending sparkle.mp3"), 1u);
    EXPECT_EQ(WhichLevel, 6) << "the level was counted at the last stroke only";

    // The share leaves the panels and the selection frame out, and hides the frame afterwards.
    tapNode(view->getShareSprite());
    ASSERT_TRUE(gatetest::answerGate(true)) << "the share asks the parental gate";
    EXPECT_FALSE(view->getSelectionFrame()->isVisible());
    secondsWithEncoder(0.3);
    ASSERT_EQ(share.shared.size(), 1u);
}

// An accessory dragged to (470, 880) puts its delete control over next: the tap there deletes the accessory
// and the level stays.
TEST_F(HairAccessories, AControlOverNextAnswersTheTap) {
    openCategory(1);
    addItem(3);
    touchDown(placedAt(1));
    touchMove(placedAt(1) + Vec2(-5, -5));
    // The lift is taken off the finger's target so that the accessory itself lands on (470, 880).
    touchMove(Vec2(470, 880) - kDragLift);
    touchUp(Vec2(470, 880) - kDragLift);
    ASSERT_TRUE(frameShownOn(accessory(1001)));
    engine::Sprite* control = view->getControl(kDelete);
    const engine::Rect box = control->bounds();
    const Vec2 centre(box.getMidX(), box.getMidY());
    ASSERT_TRUE(view->getNextSprite()->isVisible());
    ASSERT_TRUE(view->getNextSprite()->bounds().containsPoint(centre)) << "the fixture puts delete over next";
    // The box is in the view's coordinates while touches are in world coordinates, hence the
    // conversion.
    tap(view->toWorld(centre));
    EXPECT_EQ(accessory(1001), nullptr);
    // If next had taken the tap as well, a transition would be running; both buttons lie under the
    // same point, so the control must swallow it.
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(view->getNextSprite()->getOpacity(), 255);
}

// The celebration bursts in the middle of the screen on every shape.
TEST_F(HairAccessories, TheCelebrationIsInTheMiddleOfTheScreenOnEveryShape) {
    for (const auto& [width, height] : {std::pair{640, 1136}, std::pair{768, 1024}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(height);
        // The shape is set before the view is started, so that the layout is made for it; the
        // steps of SetUp() are then repeated on the new view.
        onScreen(width, height);
        startView(3);
        finishStyle();
        seconds(1.5);
        for (int c : {1, 2}) {
            openCategory(c);
            addItem(1);
            done();
        }
        openCategory(3);
        addItem(1);
        seconds(1.1);
        ASSERT_EQ(played("Ending sparkle.mp3"), 1u);
        const engine::ParticleSystem* burst = nullptr;
        for (engine::Node* child : view->getChildren()) {
            // The celebration's burst is told from other particle systems in the view by its depth
            // of 10.
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child); p && child->depth() == 10) burst = p;
        }
        ASSERT_NE(burst, nullptr);
        const Vec2 onScreen = view->toWorld(burst->getPosition());
        // World coordinates are in the 640 x 1136 design space, so the middle is (320, 568)
        // whatever the device's own size.
        EXPECT_NEAR(onScreen.x, 320.f, 0.5f);
        EXPECT_NEAR(onScreen.y, 568.f, 0.5f);
    }
}

}  // namespace
}  // namespace hairtest
