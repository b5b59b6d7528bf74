// The activity frame through a tiny activity of the test's own: the banner, home, next and share sprites, the
// back key and its dialog, the rewarded unlock and the completion celebration.
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/PngWriter.h"
#include "screens/ActivityScene.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "tests/screens/ScreensTestSupport.h"
#include "tests/services/GateTestSupport.h"

namespace {

using engine::Vec2;
using screenstest::ScreenWorld;

// Shows nothing and answers no keys; its type is what matters, as currentLayer<OtherScene>() tells
// the tests where a transition led.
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
    // Creation takes two steps because init needs the options. A layer whose init fails is deleted
    // and null comes back; one that succeeds is handed to the autorelease pool, so the caller has
    // to give it a parent to keep it.
    static TinyActivity* create(const FrameOptions& options) {
        auto* layer = new (std::nothrow) TinyActivity();
        if (layer && layer->init(options)) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    // beginFrame has to succeed before endFrame runs. With nothing added in between, what the
    // tests see on the layer comes from the frame itself.
    bool init(const FrameOptions& options) {
        if (!beginFrame(options)) return false;
        endFrame();
        return true;
    }
    using ActivityScene::answersBeforeFrameButtons;
    using ActivityScene::celebrate;
    using ActivityScene::offerRewardedUnlock;
    using ActivityScene::startPhaseComplete;

    // Points in layer space as the frame passes them on, in order of arrival. A touch the frame
    // holds back leaves no entry, which is how the tests tell the two apart.
    std::vector<Vec2> began, moved, ended;
    // Every touch the scene takes starts this effect looping, as a held shower or dryer does.
    std::string loopOnTouch;
    // Id of the latest loop started here. A test has to copy it while the layer still exists, to
    // ask about the sound once the scene is gone.
    unsigned loopId = 0;

protected:
    // Runs for touches that land on a frame button too, so a tap on home with loopOnTouch set
    // would start another loop and overwrite loopId.
    void touchBegan(const Vec2& point, engine::Touch*) override {
        began.push_back(point);
        if (!loopOnTouch.empty()) loopId = engine::Audio::instance()->playEffect(loopOnTouch, true);
    }
    void touchMoved(const Vec2& point, engine::Touch*) override { moved.push_back(point); }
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
    // A design point as a pixel of the screen (origin top left).
    static Vec2 toScreen(const Vec2& design) {
        return engine::SceneManager::instance()->getView()->designToView(design);
    }
    // Level 3 leads to OtherScene, and WhichLevel selects it for the next sprite. The fixture
    // empties the table around each test, so a test that needs a next level calls this itself.
    void registerNextLevel() {
        zumbara::registerLevelScene(3, [] { return sceneWith(OtherScene::create()); });
        WhichLevel = 3;
    }
};

TEST_F(FrameTest, CreationShowsTheBannerAndPlacesTheButtons) {
    TinyActivity* activity = start();
    EXPECT_EQ(ads.shown("top_banner"), 1u);
    EXPECT_EQ(activity->getHomeSprite()->getPosition(), Vec2(55.f - mrXGap, 973.f));
    EXPECT_EQ(activity->getHomeSprite()->depth(), 5);
    EXPECT_TRUE(activity->getNextSprite()->isVisible());
    EXPECT_FALSE(activity->getShareSprite()->isVisible());
    EXPECT_FLOAT_EQ(activity->getScaleX(), mrXscale);

    ActivityScene::FrameOptions quiet = options();
    quiet.showBanner = false;
    quiet.buttonZ = 20;
    quiet.nextVisibleAtStart = false;
    quiet.shareVisibleAtStart = true;
    TinyActivity* dressup = start(quiet);
    // Still the banner of the first activity: with showBanner off the second one asks for none.
    EXPECT_EQ(ads.shown("top_banner"), 1u);
    EXPECT_EQ(dressup->getNextSprite()->depth(), 20);
    EXPECT_FALSE(dressup->getNextSprite()->isVisible());
    EXPECT_TRUE(dressup->getShareSprite()->isVisible());
}

TEST_F(FrameTest, HomePressedTwiceStartsOneTransition) {
    TinyActivity* activity = start();
    // Both taps come in the same frame, while input is still on, so it is not the fade that stops
    // the second one. Opacity 254 in place of 255 marks a pressed button.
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
        // Whether an ad is ready picks the route: ready gives the loading screen and a fade of 0.5
        // s, not ready gives the level's scene and a fade of 1 s.
        ads.ready["next_level"] = c.interstitial;
        TinyActivity* activity = start();
        tapNode(activity->getNextSprite());
        EXPECT_EQ(activity->getNextSprite()->getOpacity(), 254);
        frames(1);
        EXPECT_EQ(currentLayer<LoadingScreen>() != nullptr, c.viaLoading);
        EXPECT_EQ(currentLayer<OtherScene>() != nullptr, !c.viaLoading);
        EXPECT_FLOAT_EQ(transitionSeconds(), c.fade);
        // Longer than the slower fade of 1 s, so the next case does not start in the middle of a
        // transition.
        seconds(1.1);
    }
}

TEST_F(FrameTest, HiddenNextDoesNothing) {
    // With a level registered, a missing destination cannot be the reason that nothing happens.
    registerNextLevel();
    ActivityScene::FrameOptions o = options();
    o.nextVisibleAtStart = false;
    TinyActivity* activity = start(o);
    tapNode(activity->getNextSprite());
    frames(1);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(played("TapButton.mp3"), 0u);
}

// The next sprite leads to one scene whichever way it goes: the scene's own next scene when it names one,
// else the scene of WhichLevel, straight or after the interstitial of the loading screen.
TEST_F(FrameTest, NextLeadsToTheSameSceneOnBothRoutes) {
    for (const bool own : {true, false}) {
        for (const bool interstitial : {false, true}) {
            registerNextLevel();
            isMainScreen = true;
            ads.ready["next_level"] = interstitial;
            ActivityScene::FrameOptions o = options();
            // The scene's own choice and the registered level lead to different types, so the
            // layer found at the end tells which of the two was used.
            if (own) o.nextScene = [] { return sceneWith(LevelScreen::create()); };
            TinyActivity* activity = start(o);
            tapNode(activity->getNextSprite());
            // The straight route needs its 1 s fade; the other has to get through the loading
            // screen as well, hence the longer wait.
            seconds(interstitial ? 7.5 : 1.1);
            const bool there =
                own ? currentLayer<LevelScreen>() != nullptr : currentLayer<OtherScene>() != nullptr;
            EXPECT_TRUE(there) << "own " << own << ", interstitial " << interstitial;
            EXPECT_FALSE(inTransition());
        }
    }
}

// One tool at a time: while a finger is down, another finger reaches neither the scene nor its buttons.
TEST_F(FrameTest, ASecondFingerReachesNothingWhileTheFirstIsDown) {
    TinyActivity* activity = start();
    // Finger 1 holds the scene while finger 2 goes down, moves and lifts and finger 3 taps home.
    // What is recorded is finger 1 at (300, 400) and then (310, 410); home keeps its opacity of
    // 255, so it was not pressed.
    touchDown({300.f, 400.f}, 1);
    touchDown({200.f, 300.f}, 2);
    touchMove({210.f, 310.f}, 2);
    touchMove({310.f, 410.f}, 1);
    const Vec2 home = activity->getHomeSprite()->getPosition();
    touchDown(home, 3);
    touchUp(home, 3);
    touchUp({210.f, 310.f}, 2);
    EXPECT_EQ(activity->began, (std::vector<Vec2>{{300.f, 400.f}}));
    EXPECT_EQ(activity->moved, (std::vector<Vec2>{{310.f, 410.f}}));
    EXPECT_TRUE(activity->ended.empty());
    EXPECT_EQ(activity->getHomeSprite()->getOpacity(), 255);
    touchUp({310.f, 410.f}, 1);
    EXPECT_EQ(activity->ended.size(), 1u);

    // Once the first finger is up, the next one is taken; a finger lost while input was off holds nothing.
    touchDown({100.f, 100.f}, 2);
    // The lift of finger 2 comes while input is off, so the scene does not hear it. Were that
    // finger still held after TouchEnable, finger 4 would be refused; the third entry, after
    // fingers 1 and 2, shows that it is taken.
    activity->TouchDisable();
    touchUp({100.f, 100.f}, 2);
    activity->TouchEnable();
    touchDown({120.f, 120.f}, 4);
    EXPECT_EQ(activity->began.size(), 3u);
    touchUp({120.f, 120.f}, 4);
}

// A loop the scene started ends with the scene, whichever way the scene is left (the tiny activity never
// stops its loop itself, as a tool whose put-back never came).
TEST_F(FrameTest, LoopsTheSceneStartedStopWhenItIsLeftWhateverTheRoute) {
    for (const std::string route : {"home", "back", "next", "replace"}) {
        registerNextLevel();
        ads.ready["next_level"] = false;
        TinyActivity* activity = start();
        activity->loopOnTouch = "Panel Entry.mp3";
        touchDown({300.f, 400.f});
        touchUp({300.f, 400.f});
        // Cleared before the buttons are tapped: those taps reach touchBegan as well and would
        // start a second loop, leaving the first without its id.
        activity->loopOnTouch.clear();
        const unsigned id = activity->loopId;
        ASSERT_TRUE(audio->isEffectActive(id)) << route;
        if (route == "home") {
            tapNode(activity->getHomeSprite());
        } else if (route == "next") {
            tapNode(activity->getNextSprite());
        } else if (route == "back") {
            backKey();
            dialogs.answerPositive();
        } else {
            engine::SceneManager::instance()->replaceScene(sceneWith(OtherScene::create()));
        }
        // Past the longest fade of 1 s, so the old scene is gone and not merely on its way out.
        seconds(1.5);
        EXPECT_FALSE(inTransition()) << route;
        EXPECT_EQ(currentLayer<TinyActivity>(), nullptr) << route;
        EXPECT_FALSE(audio->isEffectActive(id)) << route;
    }
}

// "ViewComplete.plist" bursts at the middle of the screen, whatever its shape.
TEST_F(FrameTest, TheCelebrationBurstsAtTheCentreOfTheScreen) {
    for (const engine::Size screen :
         {engine::Size(640, 1136), engine::Size(1080, 1920), engine::Size(1440, 3120)}) {
        startWorld(static_cast<int>(screen.width), static_cast<int>(screen.height));
        TinyActivity* activity = start();
        // A condition that is true from the start celebrates at once, so the burst is there
        // without running a frame.
        activity->startPhaseComplete([] { return true; });
        engine::ParticleSystem* burst = nullptr;
        for (engine::Node* child : activity->getChildren()) {
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) burst = p;
        }
        ASSERT_NE(burst, nullptr);
        // The burst has layer coordinates, so they go to world space and then to pixels before the
        // comparison: on 1440x3120 the result has to be within one pixel of (720, 1560).
        const Vec2 onScreen = toScreen(activity->toWorld(burst->getPosition()));
        EXPECT_NEAR(onScreen.x, screen.width / 2, 1.f) << screen.width << "x" << screen.height;
        EXPECT_NEAR(onScreen.y, screen.height / 2, 1.f) << screen.width << "x" << screen.height;
    }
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
    // An answered dialog leaves the open list, so one entry here means a new question and not the
    // first one.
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

// A dialog takes a moment to show: a second back key or a second tap on a locked item in that moment asks
// nothing more, and the answer goes to the question asked first. Once answered, the next press asks again.
TEST_F(FrameTest, AQuestionIsAskedOnceHoweverQuickTheSecondPress) {
    ads.ready["rewarded"] = true;
    TinyActivity* activity = start();
    // The two offers add 1 and 10, so the sum names the one that ran: the first offer followed by
    // the second must give 1, where 10 would mean the later item won and 11 that both ran.
    int unlocked = 0;
    const std::vector<std::function<void()>> asks{
        [&] { backKey(); },
        [&] { activity->offerRewardedUnlock([&] { unlocked += 1; }); },
        [&] { activity->offerRewardedUnlock([&] { unlocked += 10; }); },
    };
    for (size_t first = 0; first < asks.size(); ++first) {
        for (size_t second = 0; second < asks.size(); ++second) {
            SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
            unlocked = 0;
            asks[first]();
            asks[second]();
            ASSERT_EQ(dialogs.open.size(), 1u);
            const bool goHome = first == 0;
            EXPECT_EQ(dialogs.open.back().title, goHome ? "" : "Get for free");
            if (goHome) {
                dialogs.answerNegative();
                continue;
            }
            dialogs.answerPositive();
            // The reward comes before the dismissal, and the frames after it give the activity
            // time to notice the reward and run the unlock.
            ads.listener->onAdReward("rewarded", "coins", 1.0);
            ads.listener->onAdDidDismiss("rewarded");
            frames(2);
            EXPECT_EQ(unlocked, first == 1 ? 1 : 10) << "the item the question was about";
        }
    }
    backKey();
    EXPECT_EQ(dialogs.open.size(), 1u) << "answered, the next press asks again";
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
    // The condition is asked every 0.2 s: after the first time at once, 0.5 s brings the calls at
    // 0.2 and 0.4, making three.
    seconds(0.5);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(activity->isCelebrated());
    chosen = true;
    // At 0.75 s in total one more call, at 0.6 s, has come and finds the condition true; the next
    // would be due at 0.8 s.
    seconds(0.25);
    EXPECT_TRUE(activity->isCelebrated());
    engine::ParticleSystem* burst = nullptr;
    for (engine::Node* child : activity->getChildren()) {
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) burst = p;
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->depth(), 10);
    seconds(2.0);
    EXPECT_EQ(asked, 4) << "the 0.2 s schedule stops with the celebration";
    EXPECT_EQ(played("Ending sparkle.mp3"), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
    // Called by hand after the schedule has stopped, it must not celebrate again.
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
    EXPECT_EQ(ParentalGate::current(), nullptr);
    activity->startPhaseComplete([] { return true; });
    // Two quick taps: one gate, and one picture once it is passed.
    tapNode(activity->getShareSprite());
    frames(1);
    tapNode(activity->getShareSprite());
    EXPECT_EQ(played("TapButton.mp3"), 1u);
    ParentalGate* gate = gatetest::waitForAnswers();
    ASSERT_NE(gate, nullptr);
    secondsWithEncoder(0.5);
    EXPECT_TRUE(share.shared.empty());
    tapNode(gate->digitButton(gate->askedDigit()));
    // Both buttons are visible as soon as the tap returns: hiding them for the picture must not
    // last beyond it.
    EXPECT_TRUE(activity->getHomeSprite()->isVisible());
    EXPECT_TRUE(activity->getShareSprite()->isVisible());
    // 0.2 s is short of the quarter second and 0.3 s is past it, so these two steps enclose the
    // delay.
    seconds(0.2);
    EXPECT_TRUE(share.shared.empty());
    seconds(0.1);
    // Frames here run faster than the clock: the share waits for the encoder to finish the file.
    engine::PngWriter::instance().waitIdle();
    frames(2);
    EXPECT_EQ(share.shared, (std::vector<std::string>{"Zumbara.png"}));
}

// Once the gate is passed, taps on share do nothing until the picture is handed to the host; then share
// works again.
TEST_F(FrameTest, AShareInProgressIgnoresFurtherTaps) {
    TinyActivity* activity = start();
    activity->startPhaseComplete([] { return true; });
    tapNode(activity->getShareSprite());
    ASSERT_TRUE(gatetest::answerGate(true));
    frames(1);
    for (int tap = 0; tap < 2; ++tap) {
        tapNode(activity->getShareSprite());
        EXPECT_EQ(ParentalGate::current(), nullptr) << "no second gate while the first share runs";
        // Would pass a gate if one had opened, so a second share could not go unnoticed behind a
        // gate left waiting.
        gatetest::answerGate(true);
        frames(3);
    }
    EXPECT_EQ(played("TapButton.mp3"), 1u);
    secondsWithEncoder(0.5);
    engine::PngWriter::instance().waitIdle();
    frames(2);
    EXPECT_EQ(share.shared, (std::vector<std::string>{"Zumbara.png"}));
    tapNode(activity->getShareSprite());
    EXPECT_NE(gatetest::waitForAnswers(), nullptr) << "the share was handed over: a new one may start";
}

// A control of the scene's own drawn over home, next or share answers the touch there and the button under it
// does nothing; drawn under the button, or hidden, it leaves the touch to the button.
TEST_F(FrameTest, AControlDrawnOverAFrameButtonAnswersFirst) {
    enum class Place { Over, Under, Hidden };
    for (int which = 0; which < 3; ++which) {
        for (Place place : {Place::Over, Place::Under, Place::Hidden}) {
            SCOPED_TRACE(std::to_string(which) + " " + std::to_string(static_cast<int>(place)));
            registerNextLevel();
            TinyActivity* activity = start();
            // Share is hidden until the celebration, so it has to be brought out before it can be
            // tapped.
            activity->startPhaseComplete([] { return true; });
            engine::Sprite* button = which == 0   ? activity->getHomeSprite()
                                     : which == 1 ? activity->getNextSprite()
                                                  : activity->getShareSprite();
            engine::Sprite* control = engine::Sprite::create("MainScreen_Share.png");
            control->setPosition(button->getPosition() + Vec2(10, 10));
            control->setVisible(place != Place::Hidden);
            // The frame buttons have depth 5, so 4 puts the control under them and 6 over them.
            // The hidden one also gets 6, so its visibility is what makes the difference.
            activity->addChild(control, place == Place::Under ? 4 : 6);
            activity->answersBeforeFrameButtons(control);
            const size_t began = activity->began.size();
            tapNode(button);
            EXPECT_EQ(activity->began.size(), began + 1) << "the scene's own handler hears the touch";
            // Share opens the parental gate, home and next start a transition; so what counts as
            // having acted depends on the button.
            const bool acted = which == 2 ? ParentalGate::current() != nullptr : inTransition();
            EXPECT_EQ(acted, place != Place::Over);
            EXPECT_EQ(played("TapButton.mp3") > 0, place != Place::Over);
            // Makes room for the next round: an open gate would take its touches, a running fade
            // has input off, and old records would count as taps on the button.
            if (ParentalGate::current()) gatetest::answerGate(false);
            seconds(1.2);
            audio->clearRecords();
        }
    }
}

TEST_F(FrameTest, AShareGateFailedOrBackedOutOfSharesNothingAndTheSceneGoesOn) {
    TinyActivity* activity = start();
    activity->startPhaseComplete([] { return true; });
    // Two ways out of the gate on the same scene: a wrong digit, then the back key. The second
    // round also shows that a failed gate does not block the next try.
    for (bool back : {false, true}) {
        tapNode(activity->getShareSprite());
        ParentalGate* gate = gatetest::waitForAnswers();
        ASSERT_NE(gate, nullptr);
        // Nothing under the gate answers: not the home sprite, not the scene's own touches.
        const size_t began = activity->began.size();
        tapNode(activity->getHomeSprite());
        EXPECT_FALSE(inTransition());
        EXPECT_EQ(activity->began.size(), began);
        if (back) {
            backKey();
        } else {
            tapNode(gate->digitButton(gatetest::wrongDigit(*gate)));
        }
        EXPECT_EQ(ParentalGate::current(), nullptr);
        EXPECT_TRUE(dialogs.open.empty()) << "the back key went to the gate, not to the go-home question";
        secondsWithEncoder(0.5);
        EXPECT_TRUE(share.shared.empty());
    }
    tapNode(activity->getHomeSprite());
    EXPECT_TRUE(inTransition()) << "the scene answers again";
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
    // The poll keeps running without a reward, so closing the ad early does not lose the offer.
    EXPECT_TRUE(activity->isScheduled("checkVideoAdReward"));

    isVideoWatch = true;  // a later reward is consumed by the poll that is still running
    frames(1);
    EXPECT_EQ(unlocked, 1);
    // The poll takes the flag down as it unlocks and then ends; the flag raised again below finds
    // nobody to take it, so one offer gives one unlock.
    EXPECT_FALSE(isVideoWatch);
    EXPECT_FALSE(getUDbool("reward_test"));
    EXPECT_FALSE(activity->isScheduled("checkVideoAdReward"));
    isVideoWatch = true;
    frames(2);
    EXPECT_EQ(unlocked, 1);

    activity->offerRewardedUnlock([] {}, "watch video to skip mehndi making process");
    EXPECT_EQ(dialogs.open.back().message, "watch video to skip mehndi making process");
    dialogs.answerNegative();
    // No poll is left running when the offer is turned down, so a reward earned elsewhere cannot
    // unlock this item.
    EXPECT_FALSE(activity->isScheduled("checkVideoAdReward"));
}

TEST_F(FrameTest, TouchesReachTheSceneInLayerSpaceOnAnyScreen) {
    startWorld(1080, 2340);
    TinyActivity* activity = start();
    const Vec2 layerPoint(300.f, 400.f);
    // The touch is sent in world space and has to come back as the same layer point, give or take
    // 0.6 units, after the scaling of the layer is undone.
    const Vec2 world = activity->toWorld(layerPoint);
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
    // TouchDisable and disableKeyback are separate switches: touches are on again when the back
    // key is switched off, and each is undone by its own counterpart.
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
