// The level screen: locks from the store, the scroll position per level, an open level's burst, praise and
// 0.7 s route, a locked level opened by a watched video, home, and the back key's dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Button.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "tests/screens/ScreensTestSupport.h"

namespace {

using screenstest::ScreenWorld;

// Puts the level screen up in a test world, presses its buttons, drags its strip, answers its
// dialogs and adverts by hand, and steps time in frames or seconds to look just before and just
// after each moment that matters. The screen takes its state from outside: the stored levelNum
// keys decide which levels are locked, and WhichLevel decides where the strip comes to rest, so
// tests set these before making the screen. A press writes WhichLevel in turn, which shows what
// level it was taken for. LevelMarker stands in for a level's first scene, so that finding it by
// type proves the route ended there.
class LevelMarker : public engine::Layer {
public:
    static LevelMarker* create() { return ::engine::make<LevelMarker>(); }
};

class LevelScreenTest : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        // The keys of levels 2 to 10 stay unwritten and so read as locked; the tests that press
        // level 1 as an open level rest on this one.
        setUDint("levelNum1", 1);  // what the launch routine stores on a fresh install
    }
    // Each call makes a new screen that reads the store and WhichLevel afresh. The one frame lets
    // its scene take over before the layer is looked up by type.
    LevelScreen* start() {
        run(LevelScreen::createScene());
        frames(1);
        return currentLayer<LevelScreen>();
    }
    // The strip has reached the current level by then.
    LevelScreen* startSettled() {
        LevelScreen* screen = start();
        // The strip waits 0.5 s and scrolls for 1.5 s, so 2.2 s leaves 0.2 s to spare. A press
        // made earlier could meet a button that is still moving.
        seconds(2.2);
        return screen;
    }
    // Adds up the plays of nine sound files, 0 to 8. A result of 1 therefore means exactly one
    // praise was heard, whichever it was.
    size_t praises() const {
        size_t n = 0;
        for (int i = 0; i <= 8; ++i) n += played("appriciation_" + std::to_string(i) + ".mp3");
        return n;
    }
};

// The video sign is the mark of a locked level, and a button's tag is its level number.
TEST_F(LevelScreenTest, FreshInstallOpensLevelOneOnly) {
    LevelScreen* screen = start();
    EXPECT_FALSE(screen->getVideoSign(1)->isVisible());
    EXPECT_EQ(screen->getLevelButton(1)->getOpacity(), 255);
    for (int level = 2; level <= 10; ++level) {
        EXPECT_TRUE(screen->getVideoSign(level)->isVisible()) << "level " << level;
        EXPECT_EQ(screen->getLevelButton(level)->getTag(), level);
    }
}

TEST_F(LevelScreenTest, StripShowsItsRightEndThenScrollsToTheCurrentLevel) {
    // The place is 11 percent for each level after the first: level 7 gives 6 * 11 = 66. Level 10
    // is put at the full 100 rather than 99, and numbers outside 1 to 10 are held at the ends, 0
    // to 0 and 12 to 100.
    const struct {
        int level;
        float percent;
    } cases[] = {{0, 0.f},  {1, 0.f},  {2, 11.f}, {3, 22.f}, {4, 33.f},   {5, 44.f},
                 {6, 55.f}, {7, 66.f}, {8, 77.f}, {9, 88.f}, {10, 100.f}, {12, 100.f}};
    for (const auto& c : cases) {
        WhichLevel = c.level;
        LevelScreen* screen = start();
        EXPECT_NEAR(screen->getStrip()->getScrolledPercentHorizontal(), 100.f, 0.01f);
        // Still inside the 0.5 s wait, so the strip must not have moved from its right end.
        seconds(0.4);
        EXPECT_NEAR(screen->getStrip()->getScrolledPercentHorizontal(), 100.f, 0.01f) << "level " << c.level;
        seconds(1.7);  // 0.5 s wait and 1.5 s of scrolling
        EXPECT_NEAR(screen->getStrip()->getScrolledPercentHorizontal(), c.percent, 0.05f)
            << "level " << c.level;
    }
}

// Let go anywhere, held still or flung, the strip comes to rest with a level in the middle: the nearest one
// to where it would have stopped (levels are 737 apart), never between two.
TEST_F(LevelScreenTest, ASwipeComesToRestOnTheNearestLevel) {
    struct Case {
        const char* name;
        int level;        // where the strip starts
        float by;         // how far the finger moves, 20 units a frame
        int restFrames;   // held still before it lifts
        float expectedX;  // where the strip rests
    };
    // Half the distance between levels is 368.5. A still drag of 300 falls short of it and returns
    // to 0, while 420 passes it and goes on to -737. From level 3, near -1474, a drag of 1300 ends
    // near -174, which is nearest to 0. Level 10 has nothing beyond it, so the strip returns to -9
    // * 737.
    const Case cases[] = {
        {"a short drag springs back", 1, -300, 10, 0},
        {"past half way, the next level", 1, -420, 10, -737},
        {"from a level's own resting place", 6, -100, 10, -5 * 737},
        {"a fling glides on to a level", 1, -400, 0, -737},
        {"back to the first", 3, 1300, 10, 0},
        {"past the far end, the last level", 10, -200, 10, -9 * 737},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhichLevel = c.level;
        engine::ScrollView* strip = startSettled()->getStrip();
        const float start = strip->scrolledPosition().x;
        const int steps = static_cast<int>(std::abs(c.by) / 20.f);
        // The finger starts on the side it moves away from, which leaves it room: from 620 a drag
        // of -420 ends at 200.
        engine::Vec2 finger(c.by > 0 ? 20.f : 620.f, 800.f);
        touchDown(finger);
        // One move a frame gives the strip a steady speed to measure; -420 takes 21 moves.
        for (int i = 0; i < steps; ++i) {
            frames(1);
            finger.x += c.by > 0 ? 20.f : -20.f;
            touchMove(finger);
        }
        // Zero frames lets go at full speed, which makes the fling; ten frames of rest let that
        // speed die away first.
        frames(c.restFrames);
        touchUp(finger);
        const float released = strip->scrolledPosition().x;
        seconds(1.5);
        // Checked before the position, so that a strip merely passing the expected place does not
        // count.
        EXPECT_FALSE(strip->isScrolling());
        EXPECT_FLOAT_EQ(strip->scrolledPosition().x, c.expectedX)
            << "started at " << start << ", let go at " << released;
    }
}

TEST_F(LevelScreenTest, OpenLevelBurstsAndStartsAfterSevenTenths) {
    // With an interstitial ready the route leads through the loading screen; without one it goes
    // straight to the level's scene.
    const struct {
        bool interstitial;
        bool viaLoading;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        zumbara::registerLevelScene(1, [] {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(LevelMarker::create());
            return scene;
        });
        ads.ready["next_level"] = c.interstitial;
        // The sounds of the pass before would otherwise break the counts of exactly one below.
        audio->clearRecords();
        LevelScreen* screen = startSettled();
        tapNode(screen->getLevelButton(1));
        EXPECT_EQ(WhichLevel, 1);
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(played("particle1.mp3"), 1u);
        EXPECT_EQ(praises(), 1u);
        engine::ParticleSystem* burst = nullptr;
        for (engine::Node* child : screen->getStrip()->scrolledLayer()->getChildren()) {
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) burst = p;
        }
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->depth(), 5);
        EXPECT_EQ(burst->getPosition(), screen->getLevelButton(1)->getPosition());

        // 0.65 s and then 0.75 s after the press lie on either side of the 0.7 s delay.
        seconds(0.65);
        EXPECT_FALSE(inTransition());
        seconds(0.1);
        EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
        // The fade is still running here, and currentLayer already finds the layer of the incoming
        // scene.
        EXPECT_EQ(currentLayer<LoadingScreen>() != nullptr, c.viaLoading);
        EXPECT_EQ(currentLayer<LevelMarker>() != nullptr, !c.viaLoading);
        // Lets the 0.5 s fade end before the next pass puts up another screen.
        seconds(1.0);
    }
}

// No scene is registered for level 1 here. The press switches input off, so the failed route has
// to switch it on again or the screen would stay dead.
TEST_F(LevelScreenTest, OpenLevelWithoutASceneKeepsTheScreenUsable) {
    LevelScreen* screen = startSettled();
    tapNode(screen->getLevelButton(1));
    seconds(1.0);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
    EXPECT_TRUE(inputOn());
}

TEST_F(LevelScreenTest, WatchedVideoOpensALockedLevelInPlaceAndForLaterRuns) {
    ads.ready["rewarded"] = true;
    WhichLevel = 4;  // the strip settles on level 4
    LevelScreen* screen = startSettled();
    WhichLevel = 2;  // the tap must choose the level that the reward opens
    tapNode(screen->getLevelButton(4));
    EXPECT_TRUE(inputOn());
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().title, "Get for free");
    EXPECT_EQ(dialogs.open.back().message, "Watch a video ad to get this for free");
    EXPECT_EQ(dialogs.open.back().negative, "No");
    EXPECT_EQ(dialogs.open.back().positive, "Yes");
    dialogs.answerPositive();
    EXPECT_EQ(ads.shown("rewarded"), 1u);
    // The reward arrives before the advert closes, and the frames after it give the screen time to
    // notice it.
    ads.listener->onAdReward("rewarded", "coins", 1.0);
    ads.listener->onAdDidDismiss("rewarded");
    frames(2);
    EXPECT_FALSE(screen->getVideoSign(4)->isVisible());
    EXPECT_EQ(screen->getLevelButton(4)->getOpacity(), 255);
    EXPECT_FALSE(isVideoWatch);
    EXPECT_FALSE(getUDbool("reward_test"));
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
    EXPECT_FALSE(inTransition());
    // Level 2 is where WhichLevel pointed before the press; had the press not changed it, the
    // reward would have opened that level instead.
    EXPECT_TRUE(screen->getVideoSign(3)->isVisible());
    EXPECT_TRUE(screen->getVideoSign(2)->isVisible());

    engine::SettingsStore::destroyInstance();  // the next launch reads the file
    EXPECT_EQ(getUDint("levelNum4"), 1);
    EXPECT_EQ(getUDint("levelNum2"), 0);
    LevelScreen* again = start();
    EXPECT_FALSE(again->getVideoSign(4)->isVisible());
}

// A double tap on a locked level, or the back key pressed twice, before the dialog is up asks once; the
// buttons wait for the answer, as they do under the dialog.
TEST_F(LevelScreenTest, AQuickSecondPressAsksNothingMore) {
    LevelScreen* screen = startSettled();
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        for (int press = 0; press < 2; ++press) {
            if (back) {
                backKey();
            } else {
                // The two presses go to different levels, so WhichLevel tells which was taken: 3
                // if the second was ignored, 2 if it got through.
                tapNode(screen->getLevelButton(press == 0 ? 3 : 2));
            }
        }
        ASSERT_EQ(dialogs.open.size(), 1u);
        EXPECT_EQ(dialogs.open.back().title, back ? "" : "Get for free");
        if (!back) {
            EXPECT_EQ(WhichLevel, 3) << "the level the question is about";
        }
        dialogs.answerNegative();
        frames(2);
    }
    tapNode(screen->getLevelButton(2));
    ASSERT_EQ(dialogs.open.size(), 1u) << "answered, the strip's buttons work again";
    EXPECT_EQ(WhichLevel, 2);
}

TEST_F(LevelScreenTest, NoVideoLeavesTheLevelLockedAndPollsNothing) {
    LevelScreen* screen = startSettled();
    tapNode(screen->getLevelButton(3));
    dialogs.answerPositive();
    ASSERT_EQ(dialogs.open.size(), 1u);
    // The answered offer has gone from the list and this notice has taken its place, so the count
    // is still one.
    EXPECT_EQ(dialogs.open.back().title, "Video Ad Unavailable");
    isVideoWatch = true;  // a reward from elsewhere is not this screen's to consume
    frames(3);
    EXPECT_TRUE(screen->getVideoSign(3)->isVisible());
    EXPECT_TRUE(isVideoWatch);
    // The name has to be spelled as the screen schedules it; with any other spelling this check
    // would pass whatever the screen did.
    EXPECT_FALSE(screen->isScheduled("rewardCalback"));
}

TEST_F(LevelScreenTest, DeclinedOfferDoesNothing) {
    // A video is ready, so the answer No is the one thing that keeps it from being shown.
    ads.ready["rewarded"] = true;
    LevelScreen* screen = startSettled();
    tapNode(screen->getLevelButton(2));
    dialogs.answerNegative();
    EXPECT_EQ(ads.shown("rewarded"), 0u);
    EXPECT_FALSE(screen->isScheduled("rewardCalback"));
}

TEST_F(LevelScreenTest, HomeLeadsToTheMainScreen) {
    LevelScreen* screen = startSettled();
    // Home is a child of the screen itself, not of the strip, and its tag 11 follows the level
    // tags 1 to 10.
    tapNode(screen->getChildByTag(11));
    EXPECT_EQ(played("TapButton.mp3"), 1u);
    frames(1);
    EXPECT_NE(currentLayer<MainScreen>(), nullptr);
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
}

TEST_F(LevelScreenTest, BackKeyAsksWithATwoLineMessage) {
    start();
    backKey();
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().title, "");
    EXPECT_EQ(dialogs.open.back().message,
              "Are you sure you want to go to Home screen?\nYour progress will be lost.");
    EXPECT_EQ(dialogs.open.back().negative, "No");
    EXPECT_EQ(dialogs.open.back().positive, "Yes");
    dialogs.answerNegative();
    frames(1);
    EXPECT_FALSE(inTransition());

    backKey();
    dialogs.answerPositive();
    // The count covers the whole test, so it also shows that the answer No stopped no effects.
    EXPECT_EQ(count(engine::AudioRecordKind::StopAllEffects), 1u);
    frames(1);
    EXPECT_NE(currentLayer<MainScreen>(), nullptr);
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
    backKey();
    EXPECT_TRUE(dialogs.open.empty()) << "the key listener is off and input is off during the fade";
}

}  // namespace
