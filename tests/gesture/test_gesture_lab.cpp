/*
 * Plays timed touch scripts into a running gesture lab scene and checks the lines it logs and the
 * markers it shows. The script player sets a fake clock, sends each touch through the scene
 * manager's dispatcher and steps the manager, so the lab's recognizer sees touches and timers in a
 * fixed order. The recognizer shares that clock, which makes durations exact. A log sink collects
 * the lines that start with "gesture " for comparison. Further tests cover the mirror key and
 * leaving the scene while timers are pending.
 */
#include "gesture/GestureLab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "tests/gesture/GestureTestSupport.h"

namespace {

using namespace gesturetest;
using engine::Vec2;

constexpr Phase D = Phase::Down;
constexpr Phase M = Phase::Move;
constexpr Phase U = Phase::Up;

// The lab as the executable runs it: the scene is running and touches come through the dispatcher.
class GestureLabTest : public ::testing::Test {
protected:
    // The manager is reset first so that no scene or listener carries over from another test. The
    // fake clock is set before the scene runs, so no gesture is timed by another clock. A failed
    // ASSERT here makes the test framework skip the test body.
    void SetUp() override {
        engine::SceneManager::reset();
        previousSink = engine::setLogSink([this](const std::string& line) {
            if (line.rfind("gesture ", 0) == 0) lines.push_back(line);
        });
        engine::Scene* scene = GestureLab::createScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        lab = dynamic_cast<GestureLab*>(scene->getChildren().front());
        ASSERT_NE(lab, nullptr);
        lab->getRecognizer()->setClock(clock);
        engine::SceneManager::instance()->runScene(scene);
    }
    // The sink writes into this fixture's lines, so it must be replaced before the fixture is
    // destroyed. Resetting first means that anything logged while the scene is torn down still
    // finds it in place.
    void TearDown() override {
        engine::SceneManager::reset();
        engine::setLogSink(previousSink);
    }
    // Times run on from one call to the next, because the player remembers its last frame; a
    // second script must start after the end of the first.
    void play(const std::vector<TouchStep>& script, double until) {
        player.play(script, until, [](Phase phase, engine::Touch* touch) {
            // Indexed by the script's Phase, so the entries must keep its order: Down, Move, Up,
            // Cancel.
            static constexpr engine::TouchEvent::Phase codes[] = {
                engine::TouchEvent::Phase::Began, engine::TouchEvent::Phase::Moved,
                engine::TouchEvent::Phase::Ended, engine::TouchEvent::Phase::Cancelled};
            engine::SceneManager::instance()->getInputDispatcher()->dispatchTouch(
                codes[static_cast<int>(phase)], touch);
        });
    }
    engine::Sprite* marker(GestureLab::Marker kind) const { return lab->getMarker(kind); }

    // Must be declared before the player, which is built from a reference to this object.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ScriptPlayer player{*clock};
    GestureLab* lab = nullptr;
    std::vector<std::string> lines;
    engine::LogSink previousSink;
};

struct LabCase {
    // Also becomes the suffix of the generated test name, so it has to be unique and made of
    // letters and digits.
    const char* name;
    std::vector<TouchStep> script;
    std::vector<std::string> lines;
};

// Found by the test framework through the type's namespace; failures then print the case name
// instead of raw bytes.
void PrintTo(const LabCase& c, std::ostream* os) {
    *os << c.name;
}

class LabLogTest : public GestureLabTest, public ::testing::WithParamInterface<LabCase> {};

TEST_P(LabLogTest, LogsEachGestureInItsLine) {
    // The latest event in the table is at 1.5 s, so running to 2.0 leaves time for delayed
    // gestures to fire. The lists are compared whole, so an extra line fails too.
    play(GetParam().script, 2.0);
    EXPECT_EQ(lines, GetParam().lines);
}

// In the two-finger case the gap grows from 370 - 270 = 100 to 395 - 245 = 150, hence scale 1.50,
// while the midpoint stays at (320,568). The double tap expects a single line with clicks=2, so
// the first tap may not be reported separately.
INSTANTIATE_TEST_SUITE_P(
    Gestures, LabLogTest,
    ::testing::Values(
        LabCase{"Tap",
                {{0.0, D, 1, 100, 200}, {0.1, U, 1, 100, 200}},
                {"gesture tap id=0 clicks=1 at (100,200)"}},
        LabCase{"DoubleTap",
                {{0.0, D, 1, 100, 200}, {0.1, U, 1, 100, 200}, {0.2, D, 1, 104, 200}, {0.25, U, 1, 104, 200}},
                {"gesture tap id=0 clicks=2 at (104,200)"}},
        LabCase{"LongPress",
                {{0.0, D, 1, 100, 200}, {1.5, U, 1, 100, 200}},
                {"gesture longpress id=0 threshold=1.00 at (100,200)"}},
        LabCase{"PanAndSwipe",
                {{0.0, D, 1, 100, 200}, {0.05, M, 1, 140, 200}, {0.1, U, 1, 140, 200}},
                {"gesture pan id=0 translation=(40.0,0.0) at (140,200)",
                 "gesture swipe id=0 end=(140,200) duration=0.10 at (100,200)"}},
        LabCase{"TwoTouchIdsPinchAndRotate",
                {{0.0, D, 1, 270, 568},
                 {0.0, D, 2, 370, 568},
                 {0.1, M, 1, 245, 568},
                 {0.1, M, 2, 395, 568},
                 {0.2, U, 2, 395, 568},
                 {0.6, U, 1, 245, 568}},
                {"gesture pinch id=0 scale=1.50 at (320,568)",
                 "gesture rotation id=0 rotation=0.00 at (320,568)"}}),
    [](const ::testing::TestParamInfo<LabCase>& info) { return std::string(info.param.name); });

TEST_F(GestureLabTest, MarkersShowWhereAndHowTheGestureWent) {
    // Count is the end value of the enum, so this visits each marker; all have to exist and start
    // hidden.
    for (int kind = 0; kind < static_cast<int>(GestureLab::Marker::Count); ++kind) {
        ASSERT_NE(marker(static_cast<GestureLab::Marker>(kind)), nullptr);
        EXPECT_FALSE(marker(static_cast<GestureLab::Marker>(kind))->isVisible());
    }
    // A double tap, then two fingers turned a quarter turn counter-clockwise and spread to 1.5 times.
    play({{0.0, D, 1, 100, 200},
          {0.1, U, 1, 100, 200},
          {0.2, D, 1, 100, 200},
          {0.25, U, 1, 100, 200},
          {1.0, D, 1, 270, 568},
          {1.0, D, 2, 370, 568},
          {1.1, M, 1, 320, 518},
          {1.1, M, 2, 320, 618},
          {1.2, M, 1, 320, 493},
          {1.2, M, 2, 320, 643}},
         1.3);
    engine::Sprite* tap = marker(GestureLab::Marker::Tap);
    EXPECT_TRUE(tap->isVisible());
    EXPECT_EQ(tap->getPosition(), Vec2(100, 200));
    // The tap marker's scale is the number of clicks, here 2.
    EXPECT_FLOAT_EQ(tap->getScale(), 2.f);

    engine::Sprite* rotation = marker(GestureLab::Marker::Rotation);
    EXPECT_TRUE(rotation->isVisible());
    EXPECT_EQ(rotation->getPosition(), Vec2(320, 568));
    // The line from finger 1 to finger 2 turns from (100,0) to (0,100) and then stretches to
    // (0,150). The engine counts clockwise as positive, so this counter-clockwise quarter turn
    // reads -90.
    EXPECT_NEAR(rotation->getRotation(), -90.f, 0.01f);

    engine::Sprite* pinch = marker(GestureLab::Marker::Pinch);
    EXPECT_TRUE(pinch->isVisible());
    EXPECT_EQ(pinch->getPosition(), Vec2(320, 568));
    EXPECT_NEAR(pinch->getScale(), 1.5f, 1e-4f);
}

TEST_F(GestureLabTest, SpaceKeyMirrorsTheFingerThroughTheCentre) {
    engine::InputDispatcher* dispatcher = engine::SceneManager::instance()->getInputDispatcher();
    dispatcher->dispatchKey(GestureLab::kMirrorKey, true);
    ASSERT_TRUE(lab->isMirrorFinger());
    // The twin of (270,568) is (370,568) on the 640 x 1136 design; moving out spreads the pair to 150.
    play({{0.0, D, 1, 270, 568}, {0.1, M, 1, 245, 568}, {0.2, U, 1, 245, 568}}, 0.6);
    dispatcher->dispatchKey(GestureLab::kMirrorKey, false);
    EXPECT_FALSE(lab->isMirrorFinger());
    // The twin lifts first, so the real finger still ends with its own swipe.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"gesture pinch id=0 scale=1.50 at (320,568)",
                                        "gesture rotation id=0 rotation=0.00 at (320,568)",
                                        "gesture swipe id=0 end=(245,568) duration=0.20 at (270,568)"}));
    // Without the mirror the same finger is one finger again.
    lines.clear();
    // The script starts at 1.0 because the player's time already stands past 0.6. The pan is 245 -
    // 270 = -25. Its id is 0 but the swipe's is 1, as ids count per kind of gesture and the
    // mirrored run already logged a swipe.
    play({{1.0, D, 1, 270, 568}, {1.05, M, 1, 245, 568}, {1.1, U, 1, 245, 568}}, 1.5);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"gesture pan id=0 translation=(-25.0,0.0) at (245,568)",
                                        "gesture swipe id=1 end=(245,568) duration=0.10 at (270,568)"}));
}

TEST_F(GestureLabTest, LeavingTheLabWithTimersPendingIsSafe) {
    // A deferred tap and a long press are pending when the scene goes away.
    play({{0.0, D, 1, 100, 200}, {0.1, U, 1, 100, 200}, {0.2, D, 2, 300, 300}}, 0.25);
    engine::SceneManager::instance()->replaceScene(engine::Scene::create());
    // These are two seconds of frames, longer than the 1.00 s long press threshold, so a timer
    // that outlived the scene would fire and log a line.
    for (int i = 0; i < 120; ++i) engine::SceneManager::instance()->step(kFrame);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
