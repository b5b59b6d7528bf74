// Fade transitions: the order of the lifecycle calls, input off for exactly the fade, the old scene stopped
// when it leaves, requests made while a fade runs, pausing, tearing down mid-fade, and what the fade shows.
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/test_render_support.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A scene that writes its lifecycle calls into a shared log.
class LoggingScene : public Scene {
public:
    // Scenes have to be built here, because the overrides write through log_ without a check and
    // it is null until this sets it.
    static LoggingScene* create(const std::string& name, Log* log) {
        auto* s = make<LoggingScene>();
        s->name_ = name;
        s->log_ = log;
        return s;
    }
    // Each override writes its entry before calling the base, so the log keeps the order in which
    // calls arrive even when a base call leads to another logged one.
    void onEnter() override {
        log_->push_back(name_ + ":enter");
        Scene::onEnter();
    }
    // The log label differs from the method name: onShown writes "enterDone", and onLeaving below
    // writes "exitStart".
    void onShown() override {
        log_->push_back(name_ + ":enterDone");
        Scene::onShown();
    }
    void onLeaving() override {
        log_->push_back(name_ + ":exitStart");
        Scene::onLeaving();
    }
    void onExit() override {
        log_->push_back(name_ + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ":cleanup");
        Scene::cleanup();
    }

private:
    std::string name_;
    // Not owned. It points at the fixture's log, which has to outlive every call made on the
    // scene.
    Log* log_ = nullptr;
};

class TransitionTest : public enginetest::EngineTest {
protected:
    // Scene A is brought fully on screen with a plain replace and the log is then emptied, so each
    // test starts with A running and its log holds just what the test itself causes.
    void SetUp() override {
        EngineTest::SetUp();
        a = make("A");
        manager()->replaceScene(a);
        frames(1);
        log.clear();
    }
    static SceneManager* manager() { return SceneManager::instance(); }
    static bool inputOn() { return manager()->getInputDispatcher()->isEnabled(); }
    // Kept alive past their exit, so that tests can look at them afterwards.
    LoggingScene* make(const std::string& name) {
        LoggingScene* s = LoggingScene::create(name, &log);
        kept.emplace_back(s);
        return s;
    }
    // Steps until `scene` runs (at most `limit` frames); returns the frames stepped.
    int stepUntilRunning(Scene* s, int limit = 600) {
        // Gives 0 when the scene already runs. Reaching the limit is not reported as a failure:
        // the limit itself is returned, so callers check the count, the log or the scene's state
        // afterwards.
        int n = 0;
        while (manager()->runningScene() != s && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    // Declared before kept, and members are destroyed in reverse order, so the log is still there
    // while the kept scenes are released.
    Log log;
    std::vector<RefPtr<Scene>> kept;
    LoggingScene* a = nullptr;
};

// The frame counts in these tests follow from 60 frames a second. A 0.5 s fade spans 30 steps:
// frame 1 starts it at time 0, frames 2 to 30 move it on, and frame 31 ends it and makes B the
// running scene.
TEST_F(TransitionTest, LifecycleCallsComeInOrder) {
    LoggingScene* b = make("B");
    manager()->replaceScene(FadeTransition::create(0.5f, b));
    frames(1);
    // The new scene enters at the start, while the old one is still shown.
    EXPECT_EQ(log, (Log{"A:exitStart", "B:enter"}));
    EXPECT_TRUE(manager()->runningScene()->isTransition());
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(a->isRunning());
    // Thirty frames are now done, the last one on which the fade still runs, so the log must not
    // have grown.
    frames(29);
    EXPECT_EQ(log.size(), 2u);
    frames(1);
    EXPECT_EQ(log, (Log{"A:exitStart", "B:enter", "A:exit", "A:cleanup", "B:enterDone"}));
    EXPECT_EQ(manager()->runningScene(), b);
    EXPECT_FALSE(a->isRunning());
}

// Two lengths are tried so that a fixed blackout cannot pass: input must be off for 30 frames with
// 0.5 s and 60 frames with 1 s.
TEST_F(TransitionTest, InputIsOffForExactlyTheFade) {
    int touches = 0;
    for (float seconds : {0.5f, 1.0f}) {
        SCOPED_TRACE(seconds);
        touches = 0;
        // A touch listener in the new scene tells whether input reaches it.
        LoggingScene* b = make("B");
        Node* target = Node::create();
        b->addChild(target);
        auto* l = TouchListener::create();
        // Returning true claims the touch. The counter is declared outside the loop, so it
        // outlives the listeners that refer to it.
        l->onTouchBegan = [&touches](Touch*, Event*) {
            ++touches;
            return true;
        };
        manager()->getInputDispatcher()->addListener(l, target);
        const auto touch = [] {
            manager()->getView()->handleTouchBegin(1, 100, 100);
            manager()->getView()->handleTouchEnd(1, 100, 100);
        };

        manager()->replaceScene(FadeTransition::create(seconds, b));
        int framesOff = 0;
        // The cap of 200 is well above the 60 frames of the longer fade. It only ends the loop if
        // the scene never arrives, and the count below then fails.
        while (manager()->runningScene() != b && framesOff < 200) {
            frames(1);
            // The frame that ends the fade is not counted and gets no touch, since input is
            // expected to be back on by then.
            if (manager()->runningScene() == b) break;
            EXPECT_FALSE(inputOn());
            touch();
            ++framesOff;
        }
        EXPECT_EQ(framesOff, static_cast<int>(seconds * 60.f + 0.5f));
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(touches, 0);
        // This shows that the zero above came from input being off and not from a listener that
        // could never be reached.
        touch();
        EXPECT_EQ(touches, 1);
        a = b;
    }
}

TEST_F(TransitionTest, InputStaysOffWhenCodeOfEitherSceneSwitchesItOnMidFade) {
    // Both scenes run during the fade, so each gets the callback: A stands for the outgoing side
    // and B for the incoming one. Neither may bring input back before frame 31.
    LoggingScene* b = make("B");
    // As a scene's own delayed "enable touch" would.
    const auto enabler = [](float) { manager()->getInputDispatcher()->setEnabled(true); };
    a->schedule(enabler, "enable");
    b->schedule(enabler, "enable");
    manager()->replaceScene(FadeTransition::create(0.5f, b));
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_FALSE(inputOn()) << "frame " << i;
    }
    frames(1);
    EXPECT_EQ(manager()->runningScene(), b);
    EXPECT_TRUE(inputOn());
}

TEST_F(TransitionTest, TheOldSceneAnimatesUnderTheFadeAndStopsWhenItLeaves) {
    Node* spinner = Node::create();
    a->addChild(spinner);
    // One full turn a second is 6 degrees a frame, so ten frames are enough to show movement.
    spinner->run(act::forever(act::turnBy(1.f, 360.f)));
    int ticks = 0;
    spinner->schedule([&](float) { ++ticks; }, "tick");
    auto* l = TouchListener::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    manager()->getInputDispatcher()->addListener(l, spinner);

    LoggingScene* b = make("B");
    manager()->replaceScene(FadeTransition::create(0.5f, b));
    frames(10);
    EXPECT_GT(ticks, 5);
    EXPECT_NE(spinner->getRotation(), 0.f);
    stepUntilRunning(b);
    // The fixture still holds a reference to A, so the spinner is alive here. Its action, timer
    // and listener must have been removed by A's leaving, not by its destruction.
    EXPECT_EQ(spinner->runningActionCount(), 0u);
    EXPECT_FALSE(spinner->isScheduled("tick"));
    EXPECT_FALSE(manager()->getInputDispatcher()->hasListenersFor(spinner));
    const int ticksAtEnd = ticks;
    const float rotationAtEnd = spinner->getRotation();
    // A spin still going would add 180 degrees in these 30 frames. That is not a whole number of
    // turns, so the rotation check would notice it.
    frames(30);
    EXPECT_EQ(ticks, ticksAtEnd);
    EXPECT_EQ(spinner->getRotation(), rotationAtEnd);
}

TEST_F(TransitionTest, TheNewSceneRunsItsActionsFromTheStart) {
    LoggingScene* b = make("B");
    Node* n = Node::create();
    b->addChild(n);
    n->run(act::moveBy(1.f, {60.f, 0.f}));
    manager()->replaceScene(FadeTransition::create(1.0f, b));
    // Frame 1 starts the move at time 0, so 31 frames put it at 30/60 s, half of the 60 units. The
    // tolerance of 1.5 is one and a half frames of movement. The fade lasts 60 steps, so it is
    // still running.
    frames(31);
    EXPECT_TRUE(manager()->runningScene()->isTransition());
    EXPECT_NEAR(n->getPositionX(), 30.f, 1.5f);
}

TEST_F(TransitionTest, TheLatestRequestMadeDuringAFadeWinsWhenItEnds) {
    LoggingScene* b = make("B");
    manager()->replaceScene(FadeTransition::create(0.5f, b));
    frames(1);
    LoggingScene* c = make("C");
    manager()->replaceScene(FadeTransition::create(0.5f, c));
    frames(5);
    LoggingScene* d = make("D");
    manager()->replaceScene(FadeTransition::create(0.5f, d));
    // Only one request waits at a time: D has taken C's place, although C was asked for first.
    EXPECT_EQ(manager()->getNextScene()->getIncomingScene(), d);
    // Six frames are already done. B's fade ends on frame 31, D's starts on that same frame and
    // ends on frame 61, and 61 - 6 = 55.
    EXPECT_EQ(stepUntilRunning(d), 55);                        // 30 frames of each fade after the first began
    EXPECT_EQ(log, (Log{"A:exitStart", "B:enter",              // first fade starts
                        "A:exit", "A:cleanup", "B:enterDone",  // and ends
                        "B:exitStart", "D:enter",              // the latest request starts at once
                        "B:exit", "B:cleanup", "D:enterDone"}));  // and ends; C never runs
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(c->isRunning());
}

TEST_F(TransitionTest, InputStaysOffAcrossChainedFades) {
    LoggingScene* b = make("B");
    manager()->replaceScene(FadeTransition::create(0.5f, b));
    frames(1);
    LoggingScene* c = make("C");
    manager()->replaceScene(FadeTransition::create(0.5f, c));
    // One frame has been stepped, so this loop covers frames 2 to 60. Frame 31, where the first
    // fade ends and the second begins, is among them: input must not come on for even that frame.
    // Frame 61 ends the second fade.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        EXPECT_FALSE(inputOn()) << "frame " << i;
    }
    frames(1);
    EXPECT_EQ(manager()->runningScene(), c);
    EXPECT_TRUE(inputOn());
}

TEST_F(TransitionTest, APlainReplaceDuringAFadeWaitsForItsEnd) {
    LoggingScene* b = make("B");
    manager()->replaceScene(FadeTransition::create(0.5f, b));
    frames(1);
    LoggingScene* c = make("C");
    manager()->replaceScene(c);
    frames(1);
    EXPECT_TRUE(manager()->runningScene()->isTransition());
    stepUntilRunning(c);
    // With a plain replace C enters only after B has exited and been cleaned up. In a fade the
    // incoming scene enters first, while the old one still runs.
    EXPECT_EQ(log, (Log{"A:exitStart", "B:enter", "A:exit", "A:cleanup", "B:enterDone", "B:exitStart",
                        "B:exit", "B:cleanup", "C:enter", "C:enterDone"}));
    EXPECT_TRUE(inputOn());
}

TEST_F(TransitionTest, APausedDirectorFreezesTheFade) {
    LoggingScene* b = make("B");
    manager()->replaceScene(FadeTransition::create(0.5f, b));
    frames(10);
    manager()->pause();
    // Four times the fade's 30 steps, so a fade that kept counting would be long over.
    frames(120);
    EXPECT_TRUE(manager()->runningScene()->isTransition());
    EXPECT_FALSE(inputOn());
    manager()->resume();
    // Ten of the 31 frames were used before the pause, which leaves 21.
    EXPECT_EQ(stepUntilRunning(b), 21);
    EXPECT_TRUE(inputOn());
}

TEST_F(TransitionTest, EndingTheGameMidFadeExitsBothScenes) {
    LoggingScene* b = make("B");
    manager()->replaceScene(FadeTransition::create(1.0f, b));
    frames(10);
    // This drops the entries from the fade's start, among them A's exitStart. That is why A shows
    // only exit and cleanup below, while B, which had entered but was never fully shown, gets its
    // exitStart now.
    log.clear();
    manager()->end();
    frames(1);
    EXPECT_EQ(manager()->runningScene(), nullptr);
    EXPECT_EQ(log, (Log{"A:exit", "A:cleanup", "B:exitStart", "B:exit", "B:cleanup"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
}

TEST_F(TransitionTest, ResettingTheDirectorMidFadeIsSafe) {
    manager()->replaceScene(FadeTransition::create(1.0f, make("B")));
    frames(10);
    SceneManager::reset();
    // The fade had switched input off when the reset came. The manager handed out afterwards must
    // start with input on, or nothing could be touched.
    EXPECT_TRUE(SceneManager::instance()->getInputDispatcher()->isEnabled());
}

TEST_F(TransitionTest, EdgeDurationsAndAMissingScene) {
    EXPECT_EQ(FadeTransition::create(0.5f, nullptr), nullptr);
    manager()->replaceScene(FadeTransition::create(0.5f, nullptr));  // ignored
    frames(1);
    EXPECT_EQ(manager()->runningScene(), a);
    // A zero or negative length still passes through the transition for one frame instead of
    // switching directly. The second pass fades from the scene the first one brought in.
    for (float seconds : {0.f, -1.f}) {
        LoggingScene* b = make("B");
        manager()->replaceScene(FadeTransition::create(seconds, b));
        EXPECT_EQ(stepUntilRunning(b), 2);  // entered on one frame, over on the next
        EXPECT_TRUE(inputOn());
    }
}

class FadeRenderTest : public rendertest::RenderTest {
protected:
    void SetUp() override { startFrame(64.f, 114.f); }
    static Scene* filled(const Rgba& color) {
        Scene* s = Scene::create();
        s->addChild(ColorLayer::create(color));
        return s;
    }
};

TEST_F(FadeRenderTest, FadesTheOldSceneOutThroughTheColourAndTheNewOneIn) {
    SceneManager* manager = SceneManager::instance();
    manager->replaceScene(filled({200, 40, 40, 255}));
    frames(1);
    manager->replaceScene(FadeTransition::create(1.0f, filled({40, 40, 200, 255})));
    struct Shot {
        int frame;  // the frame drawn shows the fade at (frame - 1) / 60 s
        Rgba expected;
    };
    // Black over red at 25 % (half covered), black at 50 %, black over blue at 75 %, blue once done.
    const Shot shots[] = {
        {1, {200, 40, 40, 255}},  {16, {100, 20, 20, 255}}, {31, {0, 0, 0, 255}},
        {46, {20, 20, 100, 255}}, {62, {40, 40, 200, 255}},
    };
    int drawn = 0;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.frame);
        // Frame numbers count from the fade's request, so only the difference is stepped, for
        // example 16 - 1 = 15 for the second shot.
        frames(s.frame - drawn);
        drawn = s.frame;
        const engine::PixelBuffer frame = engine::captureFrame();
        EXPECT_LE(rendertest::pixelDiff(frame.pixelAt(32, 57), rendertest::premultiply(s.expected)), 2);
    }
}

// Each picture fills the screen with one opaque colour, the kind the renderer keeps a cover mask of while it
// is shown.
class ScenePicturesTest : public rendertest::RenderTest {
protected:
    void SetUp() override { startFrame(64.f, 114.f); }
    static TextureCache* cache() { return SceneManager::instance()->getTextureCache(); }
    static Scene* pictureScene(const std::string& key, const Rgba& color) {
        // A texture already cached under the key is used again, and the colour passed in then has
        // no effect.
        Texture* texture = cache()->getTextureForKey(key);
        if (!texture) {
            texture = cache()->addTexture(rendertest::solidTexture(64, 114, color), key);
            texture->setPath(key);  // as a picture loaded from its file
        }
        Scene* s = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(320.f, 568.f);
        // Ten times 64 x 114 gives 640 x 1140 units around the point 320, 568.
        sprite->setScale(10.f);
        s->addChild(sprite);
        return s;
    }
};

// Also on a screen the pictures are scaled to, where the renderer keeps copies of them prepared at that size
// as well as their cover masks.
TEST_F(ScenePicturesTest, PicturesOnlyTheSceneLeftUsedAreReleasedWhenItGoes) {
    for (const engine::Size screen : {engine::Size(64.f, 114.f), engine::Size(108.f, 192.f)})
        for (const float fade : {0.f, 0.5f}) {
            startFrame(screen.width, screen.height);
            SceneManager* manager = SceneManager::instance();
            SCOPED_TRACE(std::to_string(screen.width) + " wide, fade " + std::to_string(fade));
            manager->replaceScene(pictureScene("old.png", {200, 40, 40, 255}));
            frames(3);
            // Without this the later check that the picture is gone could pass for one that was
            // never cached.
            ASSERT_NE(cache()->getTextureForKey("old.png"), nullptr);
            Scene* next = pictureScene("new.png", {40, 40, 200, 255});
            // A fade of 0 stands for a plain replace here, not for a fade of no length, so both
            // ways of leaving a scene are covered.
            manager->replaceScene(fade > 0.f ? static_cast<Scene*>(FadeTransition::create(fade, next))
                                             : next);
            // A 0.5 s fade is over on frame 31, which leaves 29 frames for the old picture to be
            // let go.
            frames(60);
            ASSERT_EQ(manager->runningScene(), next);
            EXPECT_EQ(cache()->getTextureForKey("old.png"), nullptr);
            EXPECT_NE(cache()->getTextureForKey("new.png"), nullptr);
            // The count also catches a picture left behind under some other key.
            EXPECT_EQ(cache()->getTextureCount(), 1u);
        }
}

}  // namespace
