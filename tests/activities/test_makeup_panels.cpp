// The makeup scene's creation, its category list and item rows, the locks and their rewarded video, the
// input switch after a tap, the completion check and the buttons.
#include "engine/Log.h"
#include "screens/LoadingScreen.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "tests/activities/MakeupTestSupport.h"
#include "tests/services/GateTestSupport.h"

namespace makeuptest {
namespace {

using Type = engine::TapPhase;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class MakeupPanels : public MakeupWorld {};

// Builds the scene by hand and steps one frame, so that the entrance can be watched from its
// beginning.
TEST_F(MakeupPanels, CreationCountsTheLevelAndBringsTheCategoryListIn) {
    run(MakeupView::createScene());
    frames(1);
    view = layerIn<MakeupView>(running());
    ASSERT_NE(view, nullptr);
    // The progress is written at creation, before the player has done anything.
    EXPECT_EQ(getUDint("Complete2"), 1);
    EXPECT_EQ(getUDint("levelNum3"), 1);
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_EQ(ads.shown("top_banner"), 1u);
    EXPECT_TRUE(view->getNextSprite()->isVisible());
    EXPECT_FALSE(view->getShareSprite()->isVisible());
    EXPECT_TRUE(near(view->getTray(), kTrayAway));
    // The side panel starts beyond the right edge at x 1100 and must stand at 578 after 1.35 s
    // (0.55 + 0.1 + 0.7).
    EXPECT_TRUE(near(view->getSidePanel(), {1100, 680}));
    EXPECT_FALSE(view->getCategoryList()->isVisible());

    seconds(0.55);
    // The panel's sound must fall between 0.55 s and 0.65 s.
    EXPECT_EQ(played("sfx_panel entry.mp3"), 0u);
    seconds(0.1);
    EXPECT_EQ(played("sfx_panel entry.mp3"), 1u);
    seconds(0.7);
    EXPECT_TRUE(near(view->getSidePanel(), {578, 680}));
    EXPECT_TRUE(view->getCategoryList()->isVisible());
    seconds(1.1);
    EXPECT_FLOAT_EQ(view->getCategoryList()->getScrolledPercentVertical(), 0.f);
    // No item row may show until a category has been chosen.
    for (int c = 1; c <= kCategoryCount; ++c) EXPECT_FALSE(view->getRows().view(c)->isVisible()) << c;
}

// The stored look: categories 1 and 2 always show an item, 3 to 6 show the applied item, the jewellery
// shows only what was chosen; none of it counts for this visit.
TEST_F(MakeupPanels, AStoredLookShowsOnTheBrideButCountsForNothing) {
    struct Case {
        int category, stored;
        bool previewVisible, appliedVisible;
    };
    // Row {1, 4} expects MV_UseItem1_4.png in a visible preview. Row {2, 0} has nothing stored,
    // yet still shows a preview, with item 1. Row {3, 5} hides the preview and shows the applied
    // sprite with item 5 instead.
    const Case cases[] = {
        {1, 4, true, false}, {2, 0, true, false},   {3, 5, false, true}, {4, 0, false, false},
        {5, 2, false, true}, {6, 0, false, false},  {7, 3, true, false}, {8, 0, false, false},
        {9, 6, true, false}, {11, 0, false, false},
    };
    // The stored look has to be in place before start(), because the new scene takes its pictures
    // from it.
    for (const Case& c : cases) MaintainItem[c.category] = c.stored;
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(view->getPreview(c.category)->isVisible(), c.previewVisible);
        // A stored 0 falls back to item 1 for the picture name, even where the preview is hidden.
        const int shown = c.stored >= 1 ? c.stored : 1;
        char name[40];
        std::snprintf(name, sizeof name, "MV_UseItem%d_%d.png", c.category, shown);
        EXPECT_EQ(view->getPreview(c.category)->getFileName(), name);
        // Some categories have no applied sprite and return null here; for them only the preview
        // is checked.
        if (engine::Sprite* applied = view->getApplied(c.category)) {
            EXPECT_EQ(applied->isVisible(), c.appliedVisible || (c.category == 3 && c.stored == 0));
            if (c.appliedVisible) {
                EXPECT_EQ(applied->getFileName(), name);
            }
        }
        EXPECT_FALSE(view->isDone(c.category));
    }
    // Category 7 has a second sprite for the other ear, which must follow the same stored item, 3.
    EXPECT_TRUE(view->getRightEarring()->isVisible());
    EXPECT_EQ(view->getRightEarring()->getFileName(), "MV_UseItem7_3.png");
    // The completion check reacts within 0.21 s in the celebration test, so a full second is
    // enough for it to go wrong if stored items counted as done.
    seconds(1.0);
    EXPECT_FALSE(view->isCelebrated());
}

TEST_F(MakeupPanels, ASecondTapOnTheChosenCategoryDoesNothingNotEvenTheSound) {
    start();
    choose(3);
    EXPECT_EQ(view->getCurrentCategory(), 3);
    // The chosen thumb keeps an action running, which is how the test tells it from the others.
    EXPECT_GT(view->getCategoryThumb(3)->runningActionCount(), 0u);
    EXPECT_TRUE(view->getRows().view(3)->isVisible());
    EXPECT_FLOAT_EQ(view->getRows().view(3)->getScrolledPercentHorizontal(), 0.f);
    // The count is taken after the first choice, so that only the second tap can change it.
    const size_t taps = tapSounds();
    tapNode(view->getCategoryThumb(3));
    frames(2);
    EXPECT_EQ(tapSounds(), taps);
    // An idle bottom panel shows that the second tap did not start the row change again.
    EXPECT_EQ(view->getBottomPanel()->runningActionCount(), 0u);

    // Another category stops the first thumb and swaps the rows: the old one hidden and rewound at once.
    tapNode(view->getCategoryThumb(2));
    EXPECT_EQ(tapSounds(), taps + 1);
    EXPECT_EQ(view->getCategoryThumb(3)->runningActionCount(), 0u);
    EXPECT_FLOAT_EQ(view->getCategoryThumb(3)->getScaleX(), 1.f);
    EXPECT_FALSE(view->getRows().view(3)->isVisible());
    // The two ends have different meanings here: a row on show stands at 0 percent, a hidden one
    // is put back to 100.
    EXPECT_FLOAT_EQ(view->getRows().view(3)->getScrolledPercentHorizontal(), 100.f);
    // The waits of 1.3 s and then 0.2 s lie on either side of the panel's 1.4 s, so the row must
    // appear between them.
    seconds(1.3);
    EXPECT_FALSE(view->getRows().view(2)->isVisible()) << "the row shows after the panel's 1.4 s";
    seconds(0.2);
    EXPECT_TRUE(view->getRows().view(2)->isVisible());
}

// Children tap one thumb after another faster than the panel moves: one row shows, the last one chosen.
TEST_F(MakeupPanels, TwoQuickCategoryChoicesShowOnlyTheLastRow) {
    start();
    tapNode(view->getCategoryThumb(1));
    // After 0.5 s the first change is still under way and row 1 has not been shown yet. The second
    // choice must cancel that, or row 1 would turn up later beside row 4.
    seconds(0.5);
    tapNode(view->getCategoryThumb(4));
    seconds(3.0);
    EXPECT_EQ(view->getCurrentCategory(), 4);
    for (int c = 1; c <= kCategoryCount; ++c) EXPECT_EQ(view->getRows().view(c)->isVisible(), c == 4) << c;
    EXPECT_EQ(view->getCategoryThumb(1)->runningActionCount(), 0u);
}

// A tap category has no tray step: the tap itself marks the category done, stores the item,
// changes the preview and plays the particle sound.
TEST_F(MakeupPanels, TapCategoriesApplyAtATapAndTheChosenItemOnlyPlaysTheTapSound) {
    start();
    choose(2);
    // Item 3 is used because item 2 is locked and would open the dialog instead.
    tapItem(2, 3);
    EXPECT_TRUE(view->isDone(2));
    EXPECT_EQ(MaintainItem[2], 3);
    EXPECT_EQ(view->getPreview(2)->getFileName(), "MV_UseItem2_3.png");
    EXPECT_EQ(played("particle1.mp3"), 1u);
    EXPECT_TRUE(view->getRows().isChosen(2, 3));
    EXPECT_TRUE(inputOn()) << "the tap categories keep input on";

    // The second tap on item 3 must add one tap sound and leave the particle sound at 1, which
    // shows that the item was not applied again.
    const size_t taps = tapSounds();
    tapItem(2, 3);
    EXPECT_EQ(tapSounds(), taps + 1);
    EXPECT_EQ(played("particle1.mp3"), 1u);

    // Choosing another item overwrites the stored one, ends the old item's pulse and brings its
    // scale back to 1, so it does not stay enlarged.
    tapItem(2, 1);
    EXPECT_EQ(MaintainItem[2], 1);
    EXPECT_FALSE(view->getRows().isChosen(2, 3));
    EXPECT_FLOAT_EQ(view->getRows().item(2, 3)->getScaleX(), 1.f);
}

// Item 2 is locked in every row; what a tap on it does first differs by category.
TEST_F(MakeupPanels, ALockedItemOpensTheDialogAndNeverApplies) {
    struct Case {
        int category;
        bool stopsThePreviousPulse;  // the colour categories reset the row before the lock test
    };
    // Only categories 3 to 6 expect the earlier pulse to be gone once the dialog is up; the other
    // seven keep it.
    const Case cases[] = {
        {1, false}, {2, false}, {3, true},  {4, true},   {5, true},   {6, true},
        {7, false}, {8, false}, {9, false}, {10, false}, {11, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        choose(c.category);
        // Item 1 chosen and pulsing as if applied before (the row keeps its pulsing item).
        pulseForever(view->getRows().item(c.category, 1), kPulseHalf);
        // Both the locked item 2 and the free item 3 are checked, so that the tap below is known
        // to meet a lock.
        ASSERT_TRUE(view->getRows().isLocked(c.category, 2));
        EXPECT_FALSE(view->getRows().isLocked(c.category, 3));
        // The list of shown dialogs grows through the whole loop, so each round compares with its
        // own starting count.
        const size_t dialogsBefore = dialogs.shown.size();
        tapNode(view->getRows().badge(c.category, 2));
        ASSERT_EQ(dialogs.shown.size(), dialogsBefore + 1);
        EXPECT_EQ(dialogs.shown.back().title, "Get for free");
        EXPECT_EQ(dialogs.shown.back().message, "Watch a video ad to get this for free");
        // Item 1 was made chosen above merely by starting its pulse, so this tells whether the tap
        // on the locked item stopped that pulse.
        EXPECT_EQ(view->getRows().isChosen(c.category, 1), !c.stopsThePreviousPulse);
        EXPECT_TRUE(inputOn()) << "a tap that starts nothing leaves input on";
        dialogs.answerNegative();
        // A tap that raises the tray gives input back after 1.5 s. Waiting 1.6 s would reveal a
        // tray or an input switch started by mistake.
        seconds(1.6);
        EXPECT_TRUE(inputOn());
        EXPECT_FALSE(view->isDone(c.category));
        EXPECT_TRUE(near(view->getTray(), kTrayAway));
        EXPECT_TRUE(view->getRows().isLocked(c.category, 2));
    }
}

// Only a tap that raises the tray turns input off: a re-tap of the chosen item or a tap while the row's panel
// moves starts nothing and leaves input, and the back key, answering at once.
TEST_F(MakeupPanels, TapsThatStartNothingLeaveInputAndTheBackKeyOn) {
    start();
    for (int c : {3, 8, 10}) {
        SCOPED_TRACE(c);
        apply(c);
        seconds(1.0);
        ASSERT_TRUE(view->getRows().isChosen(c, 1));
        // The panel must be at rest here. If it were moving, the tap would be refused for that
        // reason and the re-tap of a chosen item would not be tested.
        ASSERT_EQ(view->getBottomPanel()->runningActionCount(), 0u);
        tapItem(c, 1);
        EXPECT_TRUE(inputOn()) << "re-tap of the chosen item";
        EXPECT_TRUE(near(view->getTray(), kTrayAway));

        // The other category must differ from the current one, as choosing the same one again does
        // nothing; so 3 and 8 go to 10, and 10 goes to 11. After 1 s the 1.4 s panel move is still
        // running.
        view->touchEvent(c == 10 ? 11 : 10);
        seconds(1.0);
        ASSERT_GT(view->getBottomPanel()->runningActionCount(), 0u);
        // Item 3 is neither locked nor chosen, which leaves the moving panel as the only reason to
        // refuse it.
        view->touchEventBottomPanel(view->getCurrentCategory(), 3);
        EXPECT_TRUE(inputOn()) << "tap while the panel moves";
        backKey();
        // The dialog must be there without any frame being stepped; this is what answering at once
        // means.
        ASSERT_EQ(dialogs.open.size(), 1u);
        dialogs.answerNegative();
        seconds(2.0);
        EXPECT_TRUE(near(view->getTray(), kTrayAway));
        // Goes back to the category under test and lets everything settle before the next round.
        view->touchEvent(c);
        seconds(3.0);
    }
}

TEST_F(MakeupPanels, OneVideoFreesTheWholeEyelashRowNowAndInLaterVisits) {
    // The video must be ready before the dialog is answered; without one, the answer leads to the
    // unavailable message, as a later test shows.
    ads.ready["rewarded"] = true;
    start();
    choose(3);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(view->getRows().isLocked(3, n), n % 2 == 0) << n;
    tapNode(view->getRows().badge(3, 2));
    dialogs.answerPositive();
    // The reward is reported before the video closes, and one frame then passes before the locks
    // are read.
    ads.listener->onAdReward("rewarded", "reward_video", 1);
    ads.listener->onAdDidDismiss("rewarded");
    frames(1);
    // The tap was on item 2 alone, but the reward frees all the even items of the row.
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(view->getRows().isLocked(3, n)) << n;
    EXPECT_TRUE(view->getRows().isLocked(11, 14)) << "other categories stay locked";
    EXPECT_FLOAT_EQ(getUDfloat("MakeupLockedItem3"), 1.f);
    EXPECT_FALSE(view->isDone(3)) << "the reward does not apply the item";

    // A second scene must find the row free from the stored value 1, while row 4, whose key was
    // not touched, stays locked.
    start();
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(view->getRows().isLocked(3, n)) << n;
    EXPECT_TRUE(view->getRows().isLocked(4, 2));
}

// Each row reads its own lock key: with one category's key unlocked, only that row's even items are free.
TEST_F(MakeupPanels, EachRowReadsItsOwnLockKey) {
    for (int unlocked = 1; unlocked <= kCategoryCount; ++unlocked) {
        for (int c = 1; c <= kCategoryCount; ++c) {
            // All keys are written in every round, because the 1 set in the round before would
            // otherwise remain. In round 4, for example, only row 4 may have item 2 free.
            setUDfloat("MakeupLockedItem" + std::to_string(c), c == unlocked ? 1.f : 0.f);
        }
        // The scene is built after the keys are written, so its rows start from this round's
        // values.
        start();
        for (int c = 1; c <= kCategoryCount; ++c) {
            EXPECT_EQ(view->getRows().isLocked(c, 2), c != unlocked) << "row " << c << ", key " << unlocked;
        }
    }
}

TEST_F(MakeupPanels, WithoutAVideoNothingIsScheduledAndTheItemStaysLocked) {
    start();
    choose(11);
    tapNode(view->getRows().badge(11, 2));
    // No video was made ready, so accepting the offer opens a second dialog instead of playing
    // one.
    dialogs.answerPositive();
    ASSERT_FALSE(dialogs.open.empty());
    EXPECT_EQ(dialogs.open.back().title, "Video Ad Unavailable");
    // The reward check must not be left running, since no reward can come.
    EXPECT_FALSE(view->isScheduled("checkVideoAdReward"));
    EXPECT_TRUE(view->getRows().isLocked(11, 2));
}

// A tool category's tap sends the panels away and brings the tray with the chosen item.
TEST_F(MakeupPanels, ToolCategoriesRaiseTheTrayWithTheirItem) {
    struct Case {
        int category, item;
        const char *box, *tool;
        bool secondEarring;
    };
    // Categories 3, 4 and 6 show the item's own thumb as the box. The jewellery has a fixed box
    // picture, and only the tool carries the item number. Category 7 alone needs a second earring
    // in the tray.
    const Case cases[] = {
        {3, 3, "MV_Thumb3_3.png", "MV_Thumb3_1_3.png", false},
        {4, 1, "MV_Thumb4_1.png", "MV_Thumb4_1_1.png", false},
        {6, 3, "MV_Thumb6_3.png", "MV_Thumb6_3.png", false},
        {7, 3, "MV_EarringBox.png", "MV_Thumb7_3.png", true},
        {9, 1, "MV_NathBox.png", "MV_Thumb9_1.png", false},
        {11, 3, "MV_BindiBox.png", "MV_Thumb11_3.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // Each case gets a new scene, so no tray, panel or input state is left from the one
        // before.
        start();
        choose(c.category);
        tapItem(c.category, c.item);
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view->getTrayBox()->getFileName(), c.box);
        EXPECT_EQ(view->getTool()->getFileName(), c.tool);
        // The box and the tool are already in their places for this category while input is off,
        // before the tray has risen.
        EXPECT_TRUE(near(view->getTool(), kTrayFills[c.category].toolHome));
        EXPECT_TRUE(near(view->getTrayBox(), kTrayFills[c.category].boxPosition));
        EXPECT_EQ(view->getSecondEarring()->getScaleX() > 0.9f, c.secondEarring);
        // The waits add up to 0.5 s, 1.45 s, 1.55 s and 1.75 s after the tap. Input is off at 1.45
        // s and on at 1.55 s; the tray is only checked in its working place at 1.75 s.
        seconds(0.5);
        EXPECT_TRUE(near(view->getSidePanel(), kSidePanelOut));
        seconds(0.95);
        EXPECT_FALSE(inputOn());
        seconds(0.1);
        EXPECT_TRUE(inputOn()) << "input comes back 1.5 s after the tap";
        seconds(0.2);
        EXPECT_TRUE(near(view->getBottomPanel(), kBottomPanelOut));
        EXPECT_TRUE(near(view->getTray(), kTrayInUse));
        // For a rubbed category the preview already carries the chosen picture before any rubbing
        // begins. The others wait for a drag, so the hint must appear.
        if (kCategories[c.category].apply == Apply::Rub) {
            char name[40];
            std::snprintf(name, sizeof name, "MV_UseItem%d_%d.png", c.category, c.item);
            EXPECT_EQ(view->getPreview(c.category)->getFileName(), name);
        } else {
            EXPECT_TRUE(hintShown(1)) << "the jewellery hint follows the tray";
        }
    }
}

TEST_F(MakeupPanels, NextLeadsOnBeforeCompletion) {
    bool created = false;
    // The factory keeps a reference to the local flag, so it may only run while this test is still
    // going.
    zumbara::registerLevelScene(3, [&] {
        created = true;
        return engine::sceneWith<engine::Layer>();
    });
    start();
    tapNode(view->getNextSprite());
    EXPECT_TRUE(created);
    EXPECT_EQ(view->getNextSprite()->getOpacity(), 254);
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    EXPECT_FALSE(view->isCelebrated());
}

// No scene is registered for the next level here, so the same tap must end in the loading screen,
// with the same 1 s transition.
TEST_F(MakeupPanels, NextGoesThroughTheLoadingScreenWhileTheNextLevelHasNoScene) {
    start();
    tapNode(view->getNextSprite());
    EXPECT_NE(currentLayer<LoadingScreen>(), nullptr);
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
}

TEST_F(MakeupPanels, EveryCategoryAppliedCelebratesOnceWithinTheCheck) {
    start();
    // The loop stops one short of the last category, so the scene must not celebrate yet, however
    // many checks have run meanwhile.
    for (int c = 1; c < kCategoryCount; ++c) {
        apply(c);
        EXPECT_TRUE(view->isDone(c)) << c;
    }
    EXPECT_FALSE(view->isCelebrated());
    EXPECT_FALSE(view->getShareSprite()->isVisible());
    // The last category is raised and dragged step by step, so that the moment of completion is
    // known and the 0.21 s below can be measured from it.
    raise(11, 1);
    drag(toolHome(11), fingerOnSpot(view->getPreview(11)));
    EXPECT_TRUE(view->isDone(11));
    seconds(0.21);
    EXPECT_TRUE(view->isCelebrated());
    EXPECT_EQ(played("Ending sparkle.mp3"), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
    EXPECT_TRUE(view->getShareSprite()->isVisible());
    EXPECT_GT(view->getShareSprite()->runningActionCount(), 0u);
    EXPECT_GT(view->getNextSprite()->runningActionCount(), 0u);
    // Everything stays done, so later checks meet the same full state; the sound count must still
    // be 1 after another second.
    seconds(1.0);
    EXPECT_EQ(played("Ending sparkle.mp3"), 1u);

    // The share leaves the buttons and both panels out of the picture.
    tapNode(view->getShareSprite());
    // Nothing is shared until the gate has been answered correctly.
    ASSERT_TRUE(gatetest::answerGate(true)) << "the share asks the parental gate";
    secondsWithEncoder(0.3);
    // Comparing the whole list also shows that one tap shares exactly one picture.
    EXPECT_EQ(share.shared, (std::vector<std::string>{"Zumbara.png"}));
}

TEST_F(MakeupPanels, EveryTouchUpWritesTheLipsLine) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old sink is put back before the test ends. It is
    // set before start() so that any extra line written by the scene would also show up in the
    // comparison.
    engine::LogSink old = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    start();
    tap({300.f, 600.f});
    tap({120.5f, 700.4f});
    engine::setLogSink(old);
    // The whole list is compared, order included. The half in 120.5 does not go up here, so the
    // line reads 120.
    EXPECT_EQ(lines, (std::vector<std::string>{"LipsDummy[1]->setPosition(Vec2(300,600));",
                                               "LipsDummy[2]->setPosition(Vec2(120,700));"}));
    // The counter is the number of the next line: two lines written, 3 left standing.
    EXPECT_EQ(view->getLogCounter(), 3);
}

}  // namespace
}  // namespace makeuptest
