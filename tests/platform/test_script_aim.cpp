// Scripts aim in the layer space of the scene on screen, or at the sprite that shows a picture, and look at
// what the player sees: a fitted layer like the game's (scaled about its centre) on a tablet and a tall
// phone.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlatformTestSupport.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using platformtest::entriesOf;
using platformtest::ScratchDir;

// Scaled like a game scene's layer: x by 768x1024's fitting factor, y by 1080x2340's, so neither axis is 1.
class FittedLayer : public engine::Layer {
public:
    static FittedLayer* create() { return ::engine::make<FittedLayer>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        button_ = engine::Sprite::create("button.png");
        button_->setPosition(500, 300);
        addChild(button_);
        // The badge at x = 100 gets depth 1 and the one at x = 200 gets depth 2. Scripts count
        // from the front, so "badge.png#1" is the one at 200 and "badge.png#2" the one at 100.
        for (float x : {100.f, 200.f}) {
            engine::Sprite* badge = engine::Sprite::create("badge.png");
            badge->setPosition(x, 900);
            addChild(badge, x > 150 ? 2 : 1);
        }
        engine::Sprite* hidden = engine::Sprite::create("hidden.png");
        hidden->setVisible(false);
        addChild(hidden);
        // A popup not yet open, over the button: scaled to nothing, so not drawn.
        engine::Node* popup = engine::Node::create();
        popup->setScale(0);
        popup->setPosition(500, 300);
        engine::Sprite* inPopup = engine::Sprite::create("popup.png");
        popup->addChild(inPopup);
        addChild(popup, 5);
        button_->setOpacity(254);
        // The endless pulse gives "expect running" an action to find. It changes the scale between
        // 0.85 and 1 but not the position, so the button stays at 500 300 at whatever moment a
        // script looks.
        button_->run(engine::act::forever(
            engine::act::sequence(engine::act::scaleTo(0.2f, 0.85f), engine::act::scaleTo(0.2f, 1.f))));
        auto* touches = engine::TouchListener::create();
        // Logging the point in layer space, rounded to whole units, is how the tests learn where a
        // scripted tap landed. Just the start of a touch is logged, so a drag leaves the point it
        // began at and not the one it ended at.
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            const engine::Vec2 p = toLocal(t->getLocation());
            engine::log("layer %.0f %.0f", p.x, p.y);
            if (button_->bounds().containsPoint(p)) engine::Audio::instance()->playEffect("loop.mp3", true);
            return true;
        };
        engine::SceneManager::instance()->getInputDispatcher()->addListener(touches, this);
        // With these factors 100 layer units cover 75.12 units of the parent across and 81.92 up,
        // so a script point sent on without conversion would be logged with other numbers than the
        // script gave.
        setScale(0.7512f, 0.8192f);
        return true;
    }

private:
    engine::Sprite* button_ = nullptr;
};

class FittedApp : public engine::AppDelegate {
public:
    bool onLaunch() override {
        auto* manager = engine::SceneManager::instance();
        manager->getView()->setDesignSize(640.f, 1136.f, engine::FitPolicy::STRETCH);
        manager->runScene(engine::sceneWith<FittedLayer>());
        return true;
    }
    void onBackground() override {}
    void onForeground() override {}
};

class ScriptAimTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        const std::string png = std::string(ZB_TEST_DATA_DIR) + "/images/rgba.png";
        for (const char* name : {"button.png", "badge.png", "hidden.png", "popup.png"}) {
            std::filesystem::create_directories(scratch.path("res"));
            std::filesystem::copy_file(png, scratch.path(std::string("res/") + name));
        }
        scratch.write("res/loop.mp3", "stand-in");
        host::HeadlessConfig config;
        config.screenWidth = GetParam().first;
        config.screenHeight = GetParam().second;
        config.resourceRoots = {scratch.path("res")};
        config.writableDir = scratch.path("data");
        headless = std::make_unique<host::HeadlessHost>(config);
        ASSERT_TRUE(headless->launch(app));
    }
    void TearDown() override { headless.reset(); }

    // Calls within one test share the host, so sounds and scene state left by one script are there
    // for the next. The script is parsed under the name t.zs, which is why messages start with
    // "t.zs:" and a line number.
    host::RunResult play(const std::string& text) {
        std::string error;
        EXPECT_TRUE(host::Script::parse(text, "t.zs", script, error)) << error;
        return host::ScriptRunner(*headless, script).run();
    }
    bool logged(const std::string& text) const {
        for (const auto* e : entriesOf(headless->trace(), "log"))
            if (e->text("text") == text) return true;
        return false;
    }

    ScratchDir scratch;
    FittedApp app;
    std::unique_ptr<host::HeadlessHost> headless;
    host::Script script;
};

TEST_P(ScriptAimTest, PointsAreLayerSpaceAndPicturesAimAtTheirSprite) {
    // "expect no loop" holds at its place because the two taps before it, at (40, 1000) and (100,
    // 900), miss the button. The tap on the button comes last, as it starts the loop.
    const host::RunResult result = play(
        "tap 40 1000\n"
        "tap \"badge.png#2\"\n"
        "expect no loop\n"
        "drag \"badge.png#1\" 321 654 0.2 4\n"
        "tap \"button.png\"\n");
    ASSERT_EQ(result.status, host::kRunPassed) << result.message;
    EXPECT_TRUE(logged("layer 40 1000"));
    EXPECT_TRUE(logged("layer 200 900"));  // the badge in front
    EXPECT_TRUE(logged("layer 100 900"));
    EXPECT_TRUE(logged("layer 500 300"));
}

TEST_P(ScriptAimTest, ExpectationsLookAtWhatThePlayerSees) {
    // The sound started by the tap is loop.mp3, so asking about tap.mp3 passes. The tap also
    // leaves that loop playing, which the "expect no loop" case below needs in order to fail.
    ASSERT_EQ(play("expect visible \"button.png\"\n"
                   "expect visible \"badge.png#2\"\n"
                   "expect hidden \"hidden.png\"\n"
                   "expect hidden \"nowhere.png\"\n"
                   "expect hidden \"popup.png\"\n"
                   "expect running \"button.png\"\n"
                   "expect opacity \"button.png\" 254\n"
                   "expect position \"button.png\" 500 300 0.5\n"
                   "tap \"button.png\"\n"
                   "expect no new sound tap.mp3\n")
                  .status,
              host::kRunPassed);
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"tap \"hidden.png\"", "t.zs:1: no sprite on screen shows \"hidden.png\""},
        {"tap \"popup.png\"", "t.zs:1: no sprite on screen shows \"popup.png\""},
        {"tap \"badge.png\"",
         "t.zs:1: 2 sprites on screen show \"badge.png\" (at (200, 900) (100, 900)); name one "
         "as \"badge.png#N\", N counted from the front"},
        {"expect visible \"badge.png#3\"",
         "t.zs:1: expected \"badge.png\"#3 on screen, got 2 sprites showing it"},
        {"expect opacity \"button.png\" 255", "t.zs:1: expected \"button.png\" at opacity 255, got 254"},
        {"expect position \"button.png\" 510 300",
         "t.zs:1: expected \"button.png\" at 510 300 (within 1), got 500 300"},
        {"expect no loop", "t.zs:1: expected no looping sound playing, got \"loop.mp3\""},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.text).message, c.message) << c.text;
    // "New" counts from the previous expectation of the same run.
    EXPECT_EQ(play("expect visible \"button.png\"\nexpect no new sound loop.mp3").status, host::kRunPassed);
    const std::string message =
        play("expect visible \"button.png\"\ntap \"button.png\"\nexpect no new sound loop.mp3").message;
    // rfind from position 0 tests for a prefix, so the start time at the end of the message may
    // vary.
    EXPECT_EQ(
        message.rfind("t.zs:3: expected no sound \"loop.mp3\" started since line 1, got it started at ", 0),
        0u)
        << message;
}

// 640x1136 has the shape of the design size, 768x1024 is wider for its height (0.75 against 0.56)
// and 1080x2340 narrower (0.46).
INSTANTIATE_TEST_SUITE_P(Screens, ScriptAimTest,
                         ::testing::Values(std::make_pair(640, 1136), std::make_pair(768, 1024),
                                           std::make_pair(1080, 2340)));

}  // namespace
