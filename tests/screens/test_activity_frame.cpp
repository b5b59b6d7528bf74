// The activity frame through a tiny activity of the test's own: the banner, home, next and share sprites, the
// back key and its dialog, the rewarded unlock and the completion celebration.
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "screens/ActivityScene.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "tests/screens/ScreensTestSupport.h"

namespace {

using engine::Vec2;
using screenstest::ScreenWorld;

class OtherScene : public engine::Layer {
public:
    static OtherScene* create() { return ::engine::make<OtherScene>(); }
};

engine::Scene* sceneWith(engine::Layer* layer) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// A minimal activity: the frame with next and share, and its own touches recorded.
class TinyActivity : public ActivityScene {
public:
    static TinyActivity* create(const FrameOptions& options) {
        auto* layer = new (std::nothrow) TinyActivity();
        if (layer && layer->init(options)) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    bool init(const FrameOptions& options) {
        if (!beginFrame(options)) return false;
        endFrame();
        return true;
    }
    using ActivityScene::celebrate;
    using ActivityScene::offerRewardedUnlock;
    using ActivityScene::startPhaseComplete;

    std::vector<Vec2> began, ended;

protected:
    void touchBegan(const Vec2& point, engine::Touch*) override { began.push_back(point); }
    void touchEnded(const Vec2& point, engine::Touch*) override { ended.push_back(point); }
};

class FrameTest : public ScreenWorld {
protected:
    static ActivityScene::FrameOptions options() {
        ActivityScene::FrameOptions o;
        o.hasNext = true;
        o.hasShare = true;
        o.nextVisibleAtStart = true;
        o.nextPosition = {587.f, 973.f};
        o.sharePosition = {55.f, 856.f};
        return o;
    }
    TinyActivity* start(const ActivityScene::FrameOptions& o = options()) {
        TinyActivity* activity = TinyActivity::create(o);
        run(sceneWith(activity));
        frames(1);
        return activity;
    }
    void registerNextLevel() {
        zumbara::registerLevelScene(3, [] { return sceneWith(OtherScene::create()); });
        WhichLevel = 3;
    }
};

TEST_F(FrameTest, CreationShowsTheBannerAndPlacesTheButtons) {
    TinyActivity* activity = start();
    EXPECT_EQ(ads.shown("top_banner"), 1u);
    EXPECT_EQ(activity->getHomeSprite()->getPosition(), Vec2(55.f - mrXGap, 973.f));
    EXPECT_EQ(activity->getHomeSprite()->getLocalZOrder(), 5);
    EXPECT_TRUE(activity->getNextSprite()->isVisible());
    EXPECT_FALSE(activity->getShareSprite()->isVisible());
    EXPECT_FLOAT_EQ(activity->getScaleX(), mrXscale);

    ActivityScene::FrameOptions quiet = options();
    quiet.showBanner = false;
    quiet.buttonZ = 20;
    quiet.nextVisibleAtStart = false;
    quiet.shareVisibleAtStart = true;
    TinyActivity* dressup = start(quiet);
    EXPECT_EQ(ads.shown("top_banner"), 1u);
    EXPECT_EQ(dressup->getNextSprite()->getLocalZOrder(), 20);
    EXPECT_FALSE(dressup->getNextSprite()->isVisible());
    EXPECT_TRUE(dressup->getShareSprite()->isVisible());
}

TEST_F(FrameTest, HomePressedTwiceStartsOneTransition) {
    TinyActivity* activity = start();
    tapNode(activity->getHomeSprite());
    tapNode(activity->getHomeSprite());
    EXPECT_EQ(activity->getHomeSprite()->getOpacity(), 254);
    EXPECT_EQ(played("TapButton.mp3"), 1u);
    frames(1);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    tapNode(activity->getHomeSprite());  // a frame later: the fade has input off
    EXPECT_EQ(played("TapButton.mp3"), 1u);
    EXPECT_EQ(activity->began.size(), 2u)
        << "the scene's own handler still sees the touches of the first frame";
}

TEST_F(FrameTest, NextGoesThroughTheLoadingScreenOnlyWithAnInterstitial) {
    const struct {
        bool interstitial;
        bool viaLoading;
        float fade;
    } cases[] = {{true, true, 0.5f}, {false, false, 1.f}};
    for (const auto& c : cases) {
        registerNextLevel();
        ads.ready["next_level"] = c.interstitial;
        TinyActivity* activity = start();
        tapNode(activity->getNextSprite());
        EXPECT_EQ(activity->getNextSprite()->getOpacity(), 254);
        frames(1);
        EXPECT_EQ(currentLayer<LoadingScreen>() != nullptr, c.viaLoading);
        EXPECT_EQ(currentLayer<OtherScene>() != nullptr, !c.viaLoading);
        EXPECT_FLOAT_EQ(transitionSeconds(), c.fade);
        seconds(1.1);
    }
}

TEST_F(FrameTest, HiddenNextDoesNothing) {
    registerNextLevel();
    ActivityScene::FrameOptions o = options();
    o.nextVisibleAtStart = false;
    TinyActivity* activity = start(o);
    tapNode(activity->getNextSprite());
    frames(1);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(played("TapButton.mp3"), 0u);
}

TEST_F(FrameTest, NextSceneOfTheOptionsWinsOverTheRouter) {
    registerNextLevel();
    ActivityScene::FrameOptions o = options();
    o.nextScene = [] { return sceneWith(LevelScreen::create()); };
    TinyActivity* activity = start(o);
    tapNode(activity->getNextSprite());
    frames(1);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
}

TEST_F(FrameTest, BackKeyNoLeavesTheSceneAndYesGoesToTheLevelScreen) {
    start();
    backKey();
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().title, "");
    EXPECT_EQ(dialogs.open.back().message,
              "Are you sure you want to go to Home screen?\nYour progress will be lost.");
    EXPECT_EQ(dialogs.open.back().negative, "No");
    EXPECT_EQ(dialogs.open.back().positive, "Yes");
    EXPECT_EQ(dialogs.open.back().other, "");
    dialogs.answerNegative();
    frames(2);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(count(engine::AudioRecordKind::StopAllEffects), 0u);

    backKey();  // still works
    ASSERT_EQ(dialogs.open.size(), 1u);
    const unsigned rub = engine::Audio::instance()->playEffect("laugh.mp3", true);
    dialogs.answerPositive();
    EXPECT_FALSE(audio->isEffectActive(rub));
    EXPECT_EQ(played("TapButton.mp3"), 1u);
    EXPECT_EQ(audio->records().back().file, "TapButton.mp3") << "the tap sound comes after the stop";
    frames(1);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
}

TEST_F(FrameTest, BackSceneOfTheOptionsReplacesTheLevelScreen) {
    ActivityScene::FrameOptions o = options();
    o.backScene = [] { return sceneWith(OtherScene::create()); };
    start(o);
    backKey();
    dialogs.answerPositive();
    frames(1);
    EXPECT_NE(currentLayer<OtherScene>(), nullptr);
    backKey();
    EXPECT_TRUE(dialogs.open.empty());
}

TEST_F(FrameTest, PhaseCompleteCelebratesOnce) {
    TinyActivity* activity = start();
    bool chosen = false;
    int asked = 0;
    activity->startPhaseComplete([&] {
        ++asked;
        return chosen;
    });
    EXPECT_EQ(asked, 1) << "asked once at the end of creation";
    seconds(0.5);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(activity->isCelebrated());
    chosen = true;
    seconds(0.25);
    EXPECT_TRUE(activity->isCelebrated());
    engine::ParticleSystem* burst = nullptr;
    for (engine::Node* child : activity->getChildren()) {
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) burst = p;
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getLocalZOrder(), 10);
    EXPECT_EQ(burst->getPosition(), Vec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f));
    seconds(2.0);
    EXPECT_EQ(asked, 4) << "the 0.2 s schedule stops with the celebration";
    EXPECT_EQ(played("Ending sparkle.mp3"), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
    activity->PhaseComplete(0.f);
    EXPECT_EQ(played("laugh.mp3"), 1u);

    for (engine::Sprite* s : {activity->getNextSprite(), activity->getShareSprite()}) {
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->runningActionCount(), 1u) << "pulsing";
    }
}

TEST_F(FrameTest, ShareTakesThePictureWithoutTheButtonsAndSharesAfterAQuarterSecond) {
    TinyActivity* activity = start();
    tapNode(activity->getShareSprite());
    EXPECT_EQ(played("TapButton.mp3"), 0u) << "hidden until the celebration";
    activity->startPhaseComplete([] { return true; });
    tapNode(activity->getShareSprite());
    EXPECT_EQ(played("TapButton.mp3"), 1u);
    EXPECT_TRUE(activity->getHomeSprite()->isVisible());
    EXPECT_TRUE(activity->getShareSprite()->isVisible());
    seconds(0.2);
    EXPECT_TRUE(share.shared.empty());
    seconds(0.1);
    EXPECT_EQ(share.shared, (std::vector<std::string>{"Zumbara.png"}));
}

TEST_F(FrameTest, RewardedUnlockRunsOnceWhenTheRewardArrives) {
    ads.ready["rewarded"] = true;
    TinyActivity* activity = start();
    int unlocked = 0;
    activity->offerRewardedUnlock([&] { ++unlocked; });
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().title, "Get for free");
    EXPECT_EQ(dialogs.open.back().message, "Watch a video ad to get this for free");
    dialogs.answerPositive();
    ads.listener->onAdDidDismiss("rewarded");  // closed early: no reward
    seconds(1.0);
    EXPECT_EQ(unlocked, 0);
    EXPECT_TRUE(activity->isScheduled("checkVideoAdReward"));

    isVideoWatch = true;  // a later reward is consumed by the poll that is still running
    frames(1);
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(isVideoWatch);
    EXPECT_FALSE(getUDbool("reward_test"));
    EXPECT_FALSE(activity->isScheduled("checkVideoAdReward"));
    isVideoWatch = true;
    frames(2);
    EXPECT_EQ(unlocked, 1);

    activity->offerRewardedUnlock([] {}, "watch video to skip mehndi making process");
    EXPECT_EQ(dialogs.open.back().message, "watch video to skip mehndi making process");
    dialogs.answerNegative();
    EXPECT_FALSE(activity->isScheduled("checkVideoAdReward"));
}

TEST_F(FrameTest, TouchesReachTheSceneInLayerSpaceOnAnyScreen) {
    startWorld(1080, 2340);
    TinyActivity* activity = start();
    const Vec2 layerPoint(300.f, 400.f);
    const Vec2 world = activity->convertToWorldSpace(layerPoint);
    touchDown(world);
    touchUp(world);
    ASSERT_EQ(activity->began.size(), 1u);
    EXPECT_NEAR(activity->began[0].x, 300.f, 0.6f);
    EXPECT_NEAR(activity->began[0].y, 400.f, 0.6f);
    ASSERT_EQ(activity->ended.size(), 1u);
    EXPECT_NEAR(activity->getLastTouch().x, 300.f, 0.6f);
    tapNode(activity->getHomeSprite());
    EXPECT_EQ(activity->getHomeSprite()->getOpacity(), 254);
}

TEST_F(FrameTest, InputAndKeySwitches) {
    TinyActivity* activity = start();
    activity->TouchDisable();
    EXPECT_FALSE(inputOn());
    activity->TouchEnable();
    EXPECT_TRUE(inputOn());
    activity->disableKeyback();
    backKey();
    EXPECT_TRUE(dialogs.open.empty());
    activity->enableKeyback();
    backKey();
    EXPECT_EQ(dialogs.open.size(), 1u);
}

}  // namespace
