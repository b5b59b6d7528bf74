// The haldi scene's frame: its start, home and back while the popups are open or closed, the diagnostic
// line.
#include "engine/Log.h"
#include "screens/LevelScreen.h"
#include "tests/activities/test_haldi_support.h"
#include "tests/engine/LogCapture.h"

namespace halditest {
namespace {

using HaldiScene = HaldiWorld;

TEST_F(HaldiScene, TheShowerAndTowelSlideInWithoutHintOrPulse) {
    EXPECT_EQ(haldi->getTrayTool(1)->getOpacity(), kActive);
    EXPECT_EQ(haldi->getTrayTool(2)->getOpacity(), kSpent);
    seconds(0.45);
    EXPECT_EQ(played("sfx_panel entry.mp3"), 0u);
    seconds(0.1);
    EXPECT_EQ(played("sfx_panel entry.mp3"), 1u);
    seconds(1.0);
    expectAt(haldi->getTrayTool(1), slot(1));
    expectAt(haldi->getTrayTool(2), slot(2));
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
    const size_t taps = tapSounds();
    tap(home);
    EXPECT_EQ(tapSounds(), taps);
    EXPECT_EQ(haldi->getHomeSprite()->getOpacity(), kActive);
    EXPECT_FALSE(inTransition());

    backKey();
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().message,
              "Are you sure you want to go to Home screen?\nYour progress will be lost.");
    dialogs.answerNegative();
    EXPECT_FALSE(inTransition());
    backKey();
    dialogs.answerPositive();
    EXPECT_TRUE(inTransition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
    seconds(0.7);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
}

TEST_F(HaldiScene, HomeWorksWhenNoPopupIsOpenAndOnlyOnce) {
    toTheBowl();
    openMaking();
    pourAll();
    stir();
    ASSERT_FALSE(haldi->isPopupOpen());
    const Vec2 home = haldi->getHomeSprite()->getPosition();
    tap(home);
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
    tap({321.4f, 568.6f});
    EXPECT_EQ(log.count("PopupPan[1]->setPosition(Vec2(100,200));"), 1u);
    EXPECT_EQ(log.count("PopupPan[2]->setPosition(Vec2(321,569));"), 1u);
    EXPECT_EQ(haldi->getLogCounter(), 3);
}

}  // namespace
}  // namespace halditest
