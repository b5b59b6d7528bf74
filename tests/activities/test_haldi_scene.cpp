// The haldi scene's frame: its start, home and back while the popups are open or closed, the diagnostic
// line.
#include <tuple>
#include <utility>

#include "engine/AppDelegate.h"
#include "engine/Log.h"
#include "screens/LevelScreen.h"
#include "tests/activities/test_haldi_support.h"
#include "tests/engine/LogCapture.h"

namespace halditest {
namespace {

using HaldiScene = HaldiWorld;

// Nothing in this scene asks for the player yet, so the test checks what is absent as much as
// where the tools stop: no action left running on either tool, the hint hand parked, next and skip
// hidden and both popups at scale 0.
TEST_F(HaldiScene, TheShowerAndTowelSlideInWithoutHintOrPulse) {
    EXPECT_EQ(haldi->getTrayTool(1)->getOpacity(), kActive);
    EXPECT_EQ(haldi->getTrayTool(2)->getOpacity(), kSpent);
    seconds(0.45);
    // The two counts bracket the sound: none after 0.45 s, exactly one after 0.55 s.
    EXPECT_EQ(played("sfx_panel entry.mp3"), 0u);
    seconds(0.1);
    EXPECT_EQ(played("sfx_panel entry.mp3"), 1u);
    seconds(1.0);
    expectAt(haldi->getTrayTool(1), slot(1));
    expectAt(haldi->getTrayTool(2), slot(2));
    // A pulse would be a running action, so zero means that the slide has ended and nothing has
    // followed it.
    EXPECT_EQ(haldi->getTrayTool(1)->runningActionCount(), 0u);
    EXPECT_EQ(haldi->getTrayTool(2)->runningActionCount(), 0u);
    EXPECT_FLOAT_EQ(haldi->getHint()->getHand()->getPositionX(), HintHelper::kParkedX);
    EXPECT_FALSE(haldi->getNextSprite()->isVisible());
    EXPECT_FALSE(haldi->getSkipButton()->isVisible());
    EXPECT_EQ(haldi->getSkipButton()->getPosition(), Vec2(kSkipAt.x - mrXGap, kSkipAt.y));
    EXPECT_FLOAT_EQ(haldi->getMakingPopup()->getScale(), 0.f);
    EXPECT_FLOAT_EQ(haldi->getPanPopup()->getScale(), 0.f);
    EXPECT_FALSE(haldi->getHaldiMask()->isVisible());
}

TEST_F(HaldiScene, HomeIsDeadWhileAPopupIsOpenAndTheBackKeyStillWorks) {
    toTheBowl();
    openMaking();
    const Vec2 home = haldi->getHomeSprite()->getPosition();
    // Opening the popup was itself a tap, so the count is taken here and only the tap on home can
    // change it.
    const size_t taps = tapSounds();
    tap(home);
    EXPECT_EQ(tapSounds(), taps);
    EXPECT_EQ(haldi->getHomeSprite()->getOpacity(), kActive);
    EXPECT_FALSE(inTransition());

    backKey();
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().message,
              "Are you sure you want to go to Home screen?\nYour progress will be lost.");
    // Declining closes the dialog and leaves the scene running, so the second back key has to ask
    // again from the start.
    dialogs.answerNegative();
    EXPECT_FALSE(inTransition());
    backKey();
    dialogs.answerPositive();
    EXPECT_TRUE(inTransition());
    // Leaving by the back key takes 0.5 s, while the home button in the next test takes 1 s. The
    // waits of 0.7 s and 1.2 s each outlast their own transition.
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
    seconds(0.7);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
}

TEST_F(HaldiScene, HomeWorksWhenNoPopupIsOpenAndOnlyOnce) {
    toTheBowl();
    openMaking();
    pourAll();
    stir();
    // The finished stirring closes the popup. If it were still open, the taps below would be
    // ignored as in the test before, hence the assert.
    ASSERT_FALSE(haldi->isPopupOpen());
    const Vec2 home = haldi->getHomeSprite()->getPosition();
    tap(home);
    // The first tap has already spent the button, so the checks below describe a single 1 s
    // transition in spite of the second tap.
    tap(home);
    EXPECT_EQ(haldi->getHomeSprite()->getOpacity(), kSpent);
    EXPECT_TRUE(inTransition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.2);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
}

TEST_F(HaldiScene, EveryTouchUpWritesThePanLineWithARunningCounter) {
    enginetest::LogCapture log;
    tap({100, 200});
    // The coordinates are rounded, not cut: 568.6 is written as 569 and 321.4 as 321.
    tap({321.4f, 568.6f});
    EXPECT_EQ(log.count("PopupPan[1]->setPosition(Vec2(100,200));"), 1u);
    EXPECT_EQ(log.count("PopupPan[2]->setPosition(Vec2(321,569));"), 1u);
    // The counter holds the number of the next line: it starts at 1, and two touch-ups leave it at
    // 3.
    EXPECT_EQ(haldi->getLogCounter(), 3);
}

// Children's hands: while a finger holds a tool, other fingers reach nothing (they neither carry nor put it
// down); the game sent to the background in the middle of a pour carries on where it stood.
TEST_F(HaldiScene, SeveralFingersAndTheBackgroundLeaveTheStepsSound) {
    // The slide must be over first, because the fingers go down on the tools' resting slots.
    trayIn();
    touchDown(slot(1), 1);
    touchDown(slot(2), 2);
    touchDown({320, 600}, 3);
    EXPECT_TRUE(haldi->isHeld(HaldiView::kShower));
    EXPECT_FALSE(haldi->isHeld(HaldiView::kTowel));
    // This move brings the spray onto the hands and counts as step 1. Had finger 3's move on the
    // next line counted too, the check would read 2.
    touchMove(onHands(), 1);
    touchMove(onHands() + Vec2(10, 0), 3);
    EXPECT_EQ(haldi->getStepCounter(), 1) << "only the finger that took the shower carries it";
    touchUp({320, 600}, 3);
    EXPECT_TRUE(haldi->isHeld(HaldiView::kShower)) << "another finger lifting puts nothing down";
    touchMove(onHands() + Vec2(20, 0), 1);
    EXPECT_EQ(haldi->getStepCounter(), 2);
    touchUp(onHands() + Vec2(20, 0), 1);
    EXPECT_FALSE(haldi->isHeld(HaldiView::kShower));
    // Putting the shower down has to end its sound as well, not just the hold.
    EXPECT_FALSE(audio->isEffectActive(haldi->getShowerSoundId()));
    touchUp(slot(2), 2);
    EXPECT_FALSE(anyHeld());

    // The rest of the washing, then the popup's first pour interrupted by the background.
    seconds(0.5);
    touchDown(slot(1));
    // The count survives putting the shower down: the 2 moves made above and these 298 give 300,
    // the number that also completes the washing in the other-screen test.
    rub(onHands(), 298);
    touchUp(onHands());
    seconds(0.5);
    dry();
    seconds(1.6);
    openMaking();
    touchDown(kIngredients[kHaldiBowl].home, 1);
    touchDown(kIngredients[kFlourBowl].home, 2);
    EXPECT_TRUE(haldi->isHeld(HaldiView::kHaldiHeld));
    EXPECT_FALSE(haldi->isHeld(HaldiView::kFlourHeld));
    touchMove(kMixingBowlAt - kHeldIngredient, 2);  // a second finger cannot drag it
    EXPECT_TRUE(haldi->isHeld(HaldiView::kHaldiHeld));
    touchMove(kMixingBowlAt - kHeldIngredient, 1);  // it pours as soon as it touches the mixing bowl
    EXPECT_FALSE(haldi->isHeld(HaldiView::kHaldiHeld));
    touchUp(kMixingBowlAt, 1);
    touchUp(kMixingBowlAt, 2);
    engine::AppDelegate::instance()->onBackground();
    // These 5 s are longer than the roughly 4 s a pour needs. The flour bowl becomes active only
    // when the haldi has been poured, so its spent opacity shows that the pour stood still.
    seconds(5.0);
    EXPECT_EQ(haldi->getIngredient(kFlourBowl)->getOpacity(), kSpent) << "paused in the background";
    engine::AppDelegate::instance()->onForeground();
    // The remaining pour now runs its course: the flour bowl comes alive and the haldi bowl is
    // back at its home.
    seconds(4.0);
    EXPECT_EQ(haldi->getIngredient(kFlourBowl)->getOpacity(), kActive);
    expectAt(haldi->getIngredient(kHaldiBowl), kIngredients[kHaldiBowl].home);
}

// Runs the same steps on screens of another shape. The base screen is 640 by 1136, a ratio of
// 0.56; the two given below are 0.46 and 0.75, one narrower and one wider.
class HaldiOtherScreen : public HaldiWorld, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The constructor runs before SetUp, which hands these two fields to startWorld; set any
    // later, they would have no effect on the world.
    HaldiOtherScreen() { std::tie(screenWidth, screenHeight) = GetParam(); }
    // A point of the scene's own space as the finger touches it on this screen.
    Vec2 onScreen(const Vec2& p) const { return haldi->toWorld(p); }
};

// The tray follows the bottom edge and home and skip the side edges; the items stay playable there.
TEST_P(HaldiOtherScreen, TheTrayFollowsTheEdgesAndStaysPlayable) {
    const float g = mrYMaxGap;
    // With both gaps at zero every expected position would equal the base layout, and the test
    // would pass without showing anything.
    EXPECT_TRUE(g > 0.f || mrXGap > 0.f);
    seconds(1.6);
    expectAt(haldi->getTrayTool(1), slot(1) - Vec2(0, g));
    expectAt(haldi->getTrayTool(2), slot(2) - Vec2(0, g));
    EXPECT_EQ(haldi->getSkipButton()->getPosition(), Vec2(kSkipAt.x - mrXGap, kSkipAt.y));
    EXPECT_EQ(haldi->getHomeSprite()->getPosition(), Vec2(kHomeAt.x - mrXGap, kHomeAt.y));
    EXPECT_EQ(haldi->getNextSprite()->getPosition(), Vec2(kNextAt.x + mrXGap, kNextAt.y));
    EXPECT_EQ(haldi->getPanTray()->getPosition(), Vec2(kPanTrayStart.x, kPanTrayStart.y - g));

    // Node positions are in the scene's own space while touches are in screen space, so each point
    // goes through onScreen first.
    touchDown(onScreen(haldi->getTrayTool(1)->getPosition()));
    ASSERT_TRUE(haldi->isHeld(HaldiView::kShower));
    // The x offset alternates between 0 and 1, so each of the 300 moves goes to a new point while
    // the spray stays on the hands. The shower is let go by the last of them, with the finger
    // still down.
    for (int i = 0; i < 300; ++i) touchMove(onScreen(onHands() + Vec2(static_cast<float>(i % 2), 0)));
    EXPECT_FALSE(haldi->isHeld(HaldiView::kShower));
    touchUp(onScreen(onHands()));
    seconds(0.5);
    touchDown(onScreen(haldi->getTrayTool(2)->getPosition()));
    EXPECT_TRUE(haldi->isHeld(HaldiView::kTowel));
    // Subtracting the tip offset puts the towel's tip, not the finger, on the drop. Moves made
    // after the towel has left do nothing.
    for (const Vec2& drop : kDropPositions) touchMove(onScreen(drop - kTrayTools[1].carried.tipOffset));
    EXPECT_FALSE(haldi->isHeld(HaldiView::kTowel));
    touchUp(onScreen({320, 200}));
    seconds(1.6);
    expectAt(haldi->getBowlTray(), kBowlTrayHome - Vec2(0, g));
    expectAt(haldi->getPanTray(), kPanTrayHome - Vec2(0, g));
    tap(onScreen(haldi->getBowlTray()->getPosition()));
    EXPECT_TRUE(haldi->isPopupOpen());
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, HaldiOtherScreen,
                         ::testing::Values(std::make_pair(1080, 2340), std::make_pair(768, 1024)));

}  // namespace
}  // namespace halditest
