/*
 * Replays timed finger scripts against a recognizer that runs on a fake clock, and compares the
 * text and time of what its handler records. The fixture holds clock, handler, player and
 * recognizer; play() turns scripted steps into touch calls, while deferred taps and long presses
 * arrive from scheduler timers in between. Table-driven cases cover the recognition rules and the
 * id counters, and separate tests cover init(), reference counts, destruction from inside a
 * callback and the wall clock. The last tests read pointers to members to pin the order of the
 * virtual functions. Scripts played one after another on the same fixture need later times, since
 * they share its clock.
 */
#include "gesture/TSimpleGestureRecognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "tests/gesture/GestureTestSupport.h"

namespace {

using namespace gesturetest;
using engine::RefPtr;
using engine::Vec2;

// Single letters keep a script row short: time in seconds, phase, finger number, x, y.
constexpr Phase D = Phase::Down;
constexpr Phase M = Phase::Move;
constexpr Phase U = Phase::Up;
constexpr Phase C = Phase::Cancel;

class GestureFixture : public ::testing::Test {
protected:
    // The scene manager is reset before the recognizer exists, so timers left by an earlier test
    // can't fire into this one.
    void SetUp() override {
        engine::SceneManager::reset();
        recognizer = engine::make<TSimpleGestureRecognizer>();
        recognizer->setClock(clock);
        recognizer->setGestureHandler(&handler);
    }
    // Destroying the recognizer cancels its timers, so it goes before the scene manager whose
    // scheduler holds them is reset.
    void TearDown() override {
        recognizer.reset();
        engine::SceneManager::reset();
    }
    // Step times and `until` are absolute clock times, not durations. Playing on past the last
    // step is what gives a deferred tap or a long press the time to fire.
    void play(const std::vector<TouchStep>& script, double until) {
        player.play(script, until,
                    [this](Phase phase, engine::Touch* touch) { forward(*recognizer, phase, touch); });
    }

    // Declared first because the handler and the player below are constructed from *clock.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    RecordingHandler handler{*clock};
    ScriptPlayer player{*clock};
    // Declared after the handler, whose plain address it is given in SetUp().
    RefPtr<TSimpleGestureRecognizer> recognizer;
};

// One row of the table: the touches, the reports they must cause and the settings they run under.
struct ScriptCase {
    const char* name;
    std::vector<TouchStep> script;
    // Order and text must match exactly, the times to within about a frame. An empty list demands
    // silence.
    std::vector<Received> expected;
    // Runs before the first touch. Left null, the recognizer keeps its defaults.
    std::function<void(TGestureRecognizer&)> configure = nullptr;
    // Long enough for the latest release in the table: 1.5 plus the 0.3 s a single tap is held
    // back makes 1.8.
    double until = 2.0;
};

// Two fingers 100 apart on y = 100 that each move once, ending `ratio` times as far apart about (150,100).
std::vector<TouchStep> spread(float ratio) {
    // For a ratio of 1.5 this is 75: the fingers end at x = 75 and x = 225, 150 apart instead of
    // 100.
    const float half = 50.f * ratio;
    // Finger 1 stays down until 0.5, past the swipe limit of 0.3 s, so its release adds no swipe
    // to the pinch or rotation under test. Where it moved no more than the tap tolerance, as with
    // a ratio of 1.05, its release still makes a tap, due at 0.8.
    return {{0.0, D, 1, 100, 100},        {0.0, D, 2, 200, 100},        {0.1, M, 1, 150 - half, 100},
            {0.1, M, 2, 150 + half, 100}, {0.2, U, 2, 150 + half, 100}, {0.5, U, 1, 150 - half, 100}};
}

// Moves 120 units in total but exactly 10 at a time, which is the default tap tolerance. That the
// result is still a tap shows two things: the tolerance applies to a single move, not to the
// distance from the start, and a step equal to it is allowed.
std::vector<TouchStep> smallSteps() {
    std::vector<TouchStep> script{{0.0, D, 1, 100, 100}};
    // The last of the twelve moves comes at 0.2 and ends at x = 220, where the finger is then
    // lifted.
    for (int i = 1; i <= 12; ++i) script.push_back({i / 60.0, M, 1, 100.f + 10.f * i, 100});
    script.push_back({0.5, U, 1, 220, 100});
    return script;
}

// Expected times follow from the defaults. A single tap waits 0.3 s for a second one, so a release
// at 0.5 is reported at 0.8; a long press comes 1.0 s after the touch. The other gestures are
// reported at the touch event that completes them. The double tap interval runs from the first
// release to the second press: 0.1 to 0.3 is close enough, 0.1 to 0.45 is not.
const std::vector<ScriptCase>& scriptCases() {
    // Pinch and rotation are told apart by how far the finger distance strays from its starting
    // value. Up to 0.5 it may still be a rotation, from more than 0.1 it can be a pinch: a ratio
    // of 1.5 gives both, 3.0 only a pinch, 1.05 only a rotation. Both are placed midway between
    // the two starting points, wherever the fingers are now: in the turning case (150,100) is
    // still reported at 0.2, although the fingers' middle has gone to (175,75).
    static const std::vector<ScriptCase> cases = {
        {"StillTapIsReportedAfterTheDoubleTapInterval",
         {{0.0, D, 1, 100, 100}, {0.5, U, 1, 100, 100}},
         {{0.8, "tap id=0 clicks=1 at (100,100)"}}},
        {"DoubleTapTenUnitsApartReportsOnlyTheDoubleTap",
         {{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}, {0.3, D, 1, 110, 100}, {0.35, U, 1, 110, 100}},
         {{0.35, "tap id=0 clicks=2 at (110,100)"}}},
        {"DoubleTapWithoutWaitingReportsBothSinglesAndTheDouble",
         {{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}, {0.3, D, 1, 110, 100}, {0.35, U, 1, 110, 100}},
         {{0.1, "tap id=0 clicks=1 at (100,100)"},
          {0.35, "tap id=1 clicks=1 at (110,100)"},
          {0.35, "tap id=2 clicks=2 at (110,100)"}},
         [](TGestureRecognizer& r) { r.setTapRequiresDoubleTapRecognitionToFail(false); }},
        {"SecondTapAfterTheDeferredSingleStillMakesADoubleTap",
         {{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}, {0.3, D, 1, 110, 100}, {0.5, U, 1, 110, 100}},
         {{0.4, "tap id=0 clicks=1 at (100,100)"}, {0.5, "tap id=1 clicks=2 at (110,100)"}}},
        {"TapsTwentyUnitsApartAreNoDoubleAndTheFirstIsDropped",
         {{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}, {0.3, D, 1, 120, 100}, {0.35, U, 1, 120, 100}},
         {{0.65, "tap id=0 clicks=1 at (120,100)"}}},
        {"SecondTapTooLateIsAnotherSingle",
         {{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}, {0.45, D, 1, 100, 100}, {0.5, U, 1, 100, 100}},
         {{0.4, "tap id=0 clicks=1 at (100,100)"}, {0.8, "tap id=1 clicks=1 at (100,100)"}}},
        {"StillFingerForOneSecondIsALongPressAndNoTap",
         {{0.0, D, 1, 100, 100}, {1.2, U, 1, 100, 100}},
         {{1.0, "longpress id=0 threshold=1.00 at (100,100)"}}},
        {"LongPressThresholdIsASetting",
         {{0.0, D, 1, 100, 100}, {0.6, U, 1, 100, 100}},
         {{0.5, "longpress id=0 threshold=0.50 at (100,100)"}, {0.9, "tap id=0 clicks=1 at (100,100)"}},
         [](TGestureRecognizer& r) { r.setLongPressThreshold(0.5f); }},
        {"ElevenUnitStepReleasedAtPointTwoIsASwipe",
         {{0.0, D, 1, 100, 100}, {0.1, M, 1, 111, 100}, {0.2, U, 1, 111, 100}},
         {{0.1, "pan id=0 by (11,0) at (111,100)"}, {0.2, "swipe id=0 to (111,100) in 0.20 at (100,100)"}}},
        {"ElevenUnitStepReleasedAtPointFourIsOnlyThePan",
         {{0.0, D, 1, 100, 100}, {0.1, M, 1, 111, 100}, {0.4, U, 1, 111, 100}},
         {{0.1, "pan id=0 by (11,0) at (111,100)"}}},
        {"ManySmallStepsStillTap",
         smallSteps(),
         {{0.8, "tap id=0 clicks=1 at (100,100)"}},
         [](TGestureRecognizer& r) { r.setPanEnabled(false); }},
        {"AnyMovePreventsTheLongPress",
         {{0.0, D, 1, 100, 100}, {0.1, M, 1, 100.5f, 100}, {1.5, U, 1, 100.5f, 100}},
         {{0.1, "pan id=0 by (0.5,0) at (100.5,100)"}}},
        {"PanKeepsOneObjectForTheWholeDrag",
         {{0.0, D, 1, 100, 100}, {0.1, M, 1, 130, 100}, {0.2, M, 1, 130, 140}, {0.6, U, 1, 130, 140}},
         {{0.1, "pan id=0 by (30,0) at (130,100)"}, {0.2, "pan id=0 by (0,40) at (130,140)"}}},
        {"SpreadToOneAndAHalfPinchesAndRotates",
         spread(1.5f),
         {{0.1, "pinch id=0 scale=1.50 at (150,100)"}, {0.1, "rotation id=0 deg=0.00 at (150,100)"}}},
        {"SpreadToThreeOnlyPinches", spread(3.f), {{0.1, "pinch id=0 scale=3.00 at (150,100)"}}},
        // Steps of 2.5 units keep the first finger's tap possible.
        {"SpreadToOnePointOhFiveOnlyRotates",
         spread(1.05f),
         {{0.1, "rotation id=0 deg=0.00 at (150,100)"}, {0.8, "tap id=0 clicks=1 at (100,100)"}}},
        {"PinchOffLeavesTheRotation",
         spread(1.5f),
         {{0.1, "rotation id=0 deg=0.00 at (150,100)"}},
         [](TGestureRecognizer& r) { r.setPinchEnabled(false); }},
        {"TurningFingersCounterClockwiseGivesNegativeDegrees",
         {{0.0, D, 1, 100, 100},
          {0.0, D, 2, 200, 100},
          {0.1, M, 1, 150, 50},
          {0.1, M, 2, 150, 150},
          {0.2, M, 2, 200, 100},
          {0.3, U, 2, 200, 100},
          {0.6, U, 1, 150, 50}},
         // At 0.2 only the first finger is turned: the larger of the two angles wins.
         {{0.1, "rotation id=0 deg=-90.00 at (150,100)"},
          {0.2, "pinch id=0 scale=0.71 at (150,100)"},
          {0.2, "rotation id=0 deg=-90.00 at (150,100)"}}},
        {"LiftingTheFirstFingerOfAPairEndsEverything",
         {{0.0, D, 1, 100, 100},
          {0.0, D, 2, 200, 100},
          {0.1, M, 1, 75, 100},
          {0.1, M, 2, 225, 100},
          {0.2, U, 1, 75, 100},
          {0.3, M, 2, 300, 100},
          {0.4, M, 2, 350, 100},
          {0.5, U, 2, 350, 100},
          {0.6, D, 3, 100, 100},
          {0.7, U, 3, 100, 100}},
         {{0.1, "pinch id=0 scale=1.50 at (150,100)"},
          {0.1, "rotation id=0 deg=0.00 at (150,100)"},
          {1.0, "tap id=0 clicks=1 at (100,100)"}}},
        {"CoincidentStartPointsReportNoPinchOrRotation",
         {{0.0, D, 1, 100, 100},
          {0.0, D, 2, 100, 100},
          {0.1, M, 1, 50, 100},
          {0.1, M, 2, 150, 100},
          {0.2, U, 2, 150, 100},
          {0.5, U, 1, 50, 100}},
         {}},
        {"CoincidentCurrentPointsSkipOnlyThatMove",
         {{0.0, D, 1, 100, 100},
          {0.0, D, 2, 200, 100},
          {0.1, M, 1, 150, 100},
          {0.1, M, 2, 150, 100},
          {0.2, M, 2, 250, 100},
          {0.3, U, 2, 250, 100},
          {0.6, U, 1, 150, 100}},
         {{0.2, "rotation id=0 deg=0.00 at (150,100)"}}},
        {"ThirdFingerIsIgnored",
         {{0.0, D, 1, 100, 100},
          {0.0, D, 2, 200, 100},
          {0.0, D, 3, 300, 100},
          {0.1, M, 3, 900, 100},
          {0.1, M, 1, 75, 100},
          {0.1, M, 2, 225, 100},
          {0.2, U, 3, 900, 100},
          {0.2, U, 2, 225, 100},
          {0.5, U, 1, 75, 100}},
         {{0.1, "pinch id=0 scale=1.50 at (150,100)"}, {0.1, "rotation id=0 deg=0.00 at (150,100)"}}},
        {"CancelledStillTouchReportsNothing", {{0.0, D, 1, 100, 100}, {0.2, C, 1, 100, 100}}, {}},
        {"CancelKeepsThePanForTheNextFinger",
         {{0.0, D, 1, 100, 100},
          {0.1, M, 1, 120, 100},
          {0.2, C, 1, 120, 100},
          {0.3, D, 2, 300, 300},
          {0.4, M, 2, 300, 320},
          {0.9, U, 2, 300, 320}},
         {{0.1, "pan id=0 by (20,0) at (120,100)"}, {0.4, "pan id=0 by (0,20) at (300,320)"}}},
        {"TapOffStillReportsDoubleTaps",
         {{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}, {0.3, D, 1, 100, 100}, {0.35, U, 1, 100, 100}},
         {{0.35, "tap id=0 clicks=2 at (100,100)"}},
         [](TGestureRecognizer& r) { r.setTapEnabled(false); }},
        {"DoubleTapOffReportsEachTapAtItsRelease",
         {{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}, {0.3, D, 1, 100, 100}, {0.35, U, 1, 100, 100}},
         {{0.1, "tap id=0 clicks=1 at (100,100)"}, {0.35, "tap id=1 clicks=1 at (100,100)"}},
         [](TGestureRecognizer& r) { r.setDoubleTapEnabled(false); }},
        {"HeldPastTheTapThresholdIsNoTap",
         {{0.0, D, 1, 100, 100}, {1.0, U, 1, 100, 100}},
         {},
         [](TGestureRecognizer& r) { r.setLongPressEnabled(false); }},
        {"WithBothTapKindsOffAQuickTouchIsAStillSwipe",
         {{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}},
         {{0.1, "swipe id=0 to (100,100) in 0.10 at (100,100)"}},
         [](TGestureRecognizer& r) {
             // One tap kind left on is enough to keep a still touch from becoming a swipe, as the
             // two cases with a single kind off show. With both off, the release is judged as a
             // swipe, and 0.10 s is within its limit of 0.3 s, even though start and end are the
             // same point.
             r.setTapEnabled(false);
             r.setDoubleTapEnabled(false);
         }},
        {"SwipeOffReportsNothingOnRelease",
         {{0.0, D, 1, 100, 100}, {0.1, M, 1, 150, 100}, {0.2, U, 1, 150, 100}},
         {},
         [](TGestureRecognizer& r) {
             // The pan has to be off as well: the 50 unit move at 0.1 would otherwise be reported
             // as one, and the expected list could not be empty.
             r.setSwipeEnabled(false);
             r.setPanEnabled(false);
         }},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScriptTest : public GestureFixture, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptTest, ReportsTheExpectedGestures) {
    const ScriptCase& c = GetParam();
    // The check is needed because calling an empty std::function throws.
    if (c.configure) c.configure(*recognizer);
    play(c.script, c.until);

    // The reports are joined into one string per side, so that a failure shows the whole sequence,
    // including missing and extra gestures, and not just the first that differs.
    std::string got, want;
    for (const Received& r : handler.received) got += r.text + "\n";
    for (const Received& r : c.expected) want += r.text + "\n";
    // Must be fatal: the loop below indexes `received` by the length of `expected`, which is in
    // bounds only once both lists are known to match.
    ASSERT_EQ(got, want);
    // One frame of slack: a timer may land on either side of a frame edge.
    for (size_t i = 0; i < c.expected.size(); ++i) {
        // The extra hundredth of a frame absorbs rounding, so that a report exactly one frame off
        // still passes.
        EXPECT_NEAR(handler.received[i].time, c.expected[i].time, kFrame * 1.01) << c.expected[i].text;
    }
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(scriptCases()),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST_F(GestureFixture, InitRestoresEveryDefaultAndForgetsIds) {
    // A 30 unit move released after 0.15 s makes a pan and a swipe, so that two of the id counters
    // have left -1 before init() is asked to reset them.
    play({{0.0, D, 1, 100, 100}, {0.1, M, 1, 130, 100}, {0.15, U, 1, 130, 100}}, 0.5);
    ASSERT_EQ(recognizer->getLastPanID(), 0);
    ASSERT_EQ(recognizer->getLastSwipeID(), 0);

    TGestureRecognizer& r = *recognizer;
    // The settings below all get a value other than their default. A setting that init() forgot
    // would keep it and fail its check further down.
    r.setTapEnabled(false);
    r.setDoubleTapEnabled(false);
    r.setLongPressEnabled(false);
    r.setPanEnabled(false);
    r.setPinchEnabled(false);
    r.setRotationEnabled(false);
    r.setSwipeEnabled(false);
    r.setTapFingerMoveTolerance(Vec2(1, 2));
    r.setTapThreshold(5);
    r.setDoubleTapInterval(5);
    r.setLongPressThreshold(5);
    r.setTapRequiresDoubleTapRecognitionToFail(false);
    r.setRotationFingersDistanceChangeTolerance(5);
    r.setPinchFingersDistanceChangeTolerance(5);
    r.setSwipeThreshold(5);

    // Called a second time on a recognizer that has been in use, not on a new one.
    EXPECT_TRUE(r.init());
    EXPECT_TRUE(r.getTapEnabled());
    EXPECT_TRUE(r.getDoubleTapEnabled());
    EXPECT_TRUE(r.getLongPressEnabled());
    EXPECT_TRUE(r.getPanEnabled());
    EXPECT_TRUE(r.getPinchEnabled());
    EXPECT_TRUE(r.getRotationEnabled());
    EXPECT_TRUE(r.getSwipeEnabled());
    EXPECT_EQ(r.getTapFingerMoveTolerance(), Vec2(10, 10));
    EXPECT_FLOAT_EQ(r.getTapThreshold(), 1.0f);
    EXPECT_FLOAT_EQ(r.getDoubleTapInterval(), 0.3f);
    EXPECT_FLOAT_EQ(r.getLongPressThreshold(), 1.0f);
    EXPECT_TRUE(r.getTapRequiresDoubleTapRecognitionToFail());
    EXPECT_FLOAT_EQ(r.getRotationFingersDistanceChangeTolerance(), 0.5f);
    EXPECT_FLOAT_EQ(r.getPinchFingersDistanceChangeTolerance(), 0.1f);
    EXPECT_FLOAT_EQ(r.getSwipeThreshold(), 0.3f);
    // An id of -1 means that no gesture of that kind has been made yet; the first one gets 0.
    for (int32_t id : {r.getLastTapID(), r.getLastLongPressID(), r.getLastPanID(), r.getLastPinchID(),
                       r.getLastRotationID(), r.getLastSwipeID()}) {
        EXPECT_EQ(id, -1);
    }
    // init() lets go of the handler too, so code that goes on using the recognizer has to set it
    // again.
    EXPECT_EQ(r.getGestureHandler(), nullptr);
}

TEST_F(GestureFixture, InitDropsAHeldFingerAndThePendingTap) {
    // Stops at 0.25 with two timers running: the tap released at 0.1 is due at 0.4, and the long
    // press of finger 2, down since 0.2, at 1.2.
    play({{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}, {0.2, D, 2, 300, 300}}, 0.25);
    recognizer->init();
    // init() removed the handler. Without this line nothing could be recorded and the silence
    // checked below would prove nothing.
    recognizer->setGestureHandler(&handler);
    // Neither the deferred tap nor the long press of the dropped finger may still fire.
    play({{0.5, M, 2, 350, 300}, {0.6, U, 2, 350, 300}}, 2.0);
    // front() is evaluated only when the check fails, and then the list has an element.
    EXPECT_TRUE(handler.received.empty()) << handler.received.front().text;
}

// The first two fingers are followed and a third is ignored, yet the answer is false for all of
// them, and for a null touch as well.
TEST_F(GestureFixture, TouchBeganNeverClaims) {
    // The test keeps these references itself, because the recognizer is handed plain pointers.
    RefPtr<engine::Touch> a = engine::Touch::create(1, Vec2(), Vec2());
    RefPtr<engine::Touch> b = engine::Touch::create(2, Vec2(), Vec2(5, 5));
    RefPtr<engine::Touch> c = engine::Touch::create(3, Vec2(), Vec2());
    engine::TouchEvent event(engine::TouchEvent::Phase::Began);
    EXPECT_FALSE(recognizer->onTouchBegan(a.get(), &event));
    EXPECT_FALSE(recognizer->onTouchBegan(b.get(), &event));
    EXPECT_FALSE(recognizer->onTouchBegan(c.get(), &event));
    EXPECT_FALSE(recognizer->onTouchBegan(nullptr, &event));
}

struct IdCase {
    // Must equal the first word of the handler's report text, which idsOf() searches for; it also
    // serves as the test name.
    const char* kind;
    std::vector<TouchStep> script;  // makes exactly one gesture of the kind within 1.9 s
    // Getter for the last id of this kind. Calling it through the pointer still dispatches
    // virtually.
    int32_t (TGestureRecognizer::*last)() const;
};

// Takes the script by value, so the caller's copy keeps its times and can be shifted again for the
// next run.
std::vector<TouchStep> shifted(std::vector<TouchStep> script, double by) {
    for (TouchStep& s : script) s.time += by;
    return script;
}

// Reads the ids back out of the report texts, in the order they were recorded. A pan of several
// moves would list its id once per move, which is why the pan script has just one.
std::vector<int> idsOf(const std::vector<Received>& received, const std::string& kind) {
    std::vector<int> ids;
    for (const Received& r : received) {
        int id = 0;
        // rfind() with position 0 is a prefix test. For the kind "pan" and the text "pan id=0 by
        // (30,0) at (130,100)", scanning starts right after "pan" and yields 0. The space in the
        // prefix stops a kind from matching a longer word that begins with it.
        if (r.text.rfind(kind + " ", 0) == 0 &&
            std::sscanf(r.text.c_str() + kind.size(), " id=%d", &id) == 1) {
            ids.push_back(id);
        }
    }
    return ids;
}

void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.kind;
}

class IdTest : public GestureFixture, public ::testing::WithParamInterface<IdCase> {};

TEST_P(IdTest, CountsFromZeroPerKindAndRestartsAfterInit) {
    const IdCase& c = GetParam();
    EXPECT_EQ((recognizer.get()->*c.last)(), -1);
    // The runs start at 0, 2 and 4 and end at 1.95, 3.95 and 5.95. That leaves time for the
    // deferred tap and the long press within a run, and keeps the taps of two runs too far apart
    // to form a double tap.
    for (int run = 0; run < 3; ++run) play(shifted(c.script, 2.0 * run), 2.0 * run + 1.95);
    // Filtering by kind matters, since some scripts cause other gestures too: the swipe script
    // also pans, and the rotation script ends in a tap.
    EXPECT_EQ(idsOf(handler.received, c.kind), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((recognizer.get()->*c.last)(), 2);

    recognizer->init();
    recognizer->setClock(clock);
    recognizer->setGestureHandler(&handler);
    EXPECT_EQ((recognizer.get()->*c.last)(), -1);
    // Clears the ids of the first three runs, so that the list below shows the new count alone.
    handler.received.clear();
    // Starts at 6.0, not 0.0, because init() doesn't turn the clock back.
    play(shifted(c.script, 6.0), 7.95);
    EXPECT_EQ(idsOf(handler.received, c.kind), (std::vector<int>{0}));
}

// The pan is held until 0.6 so that it doesn't end in a swipe, and a ratio of 3 is too wide a
// change for a rotation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IdTest,
    ::testing::Values(
        IdCase{"tap", {{0.0, D, 1, 100, 100}, {0.05, U, 1, 100, 100}}, &TGestureRecognizer::getLastTapID},
        IdCase{"longpress",
               {{0.0, D, 1, 100, 100}, {1.2, U, 1, 100, 100}},
               &TGestureRecognizer::getLastLongPressID},
        IdCase{"pan",
               {{0.0, D, 1, 100, 100}, {0.1, M, 1, 130, 100}, {0.6, U, 1, 130, 100}},
               &TGestureRecognizer::getLastPanID},
        IdCase{"pinch", spread(3.f), &TGestureRecognizer::getLastPinchID},
        IdCase{"rotation", spread(1.05f), &TGestureRecognizer::getLastRotationID},
        IdCase{"swipe",
               {{0.0, D, 1, 100, 100}, {0.1, M, 1, 150, 100}, {0.2, U, 1, 150, 100}},
               &TGestureRecognizer::getLastSwipeID}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return std::string(info.param.kind); });

TEST_F(GestureFixture, GesturesAreLentWithOneReferenceAndDroppedAfterwards) {
    // The first touch gives a tap at 0.4, well before finger 2 comes down at 1.0. The second gives
    // two pans from its two moves and a swipe at its release.
    play({{0.0, D, 1, 100, 100},
          {0.1, U, 1, 100, 100},
          {1.0, D, 2, 100, 100},
          {1.1, M, 2, 130, 100},
          {1.2, M, 2, 160, 100},
          {1.3, U, 2, 160, 100}},
         2.0);
    // Fatal, because the checks below index entries 0 to 3.
    ASSERT_EQ(handler.kept.size(), 4u);  // tap, pan, pan, swipe
    // Not auto-released: once the recognizer lets go, the handler's references are the only ones.
    for (const RefPtr<TGesture>& g : handler.kept)
        EXPECT_FALSE(engine::ReleasePool::instance().contains(g.get()));
    EXPECT_EQ(handler.kept[1].get(), handler.kept[2].get()) << "one pan object for the whole drag";
    // The handler kept the same pan twice, so both references are its own and the recognizer has
    // none left.
    EXPECT_EQ(handler.kept[1]->referenceCount(), 2u);
    EXPECT_EQ(handler.kept[3]->referenceCount(), 1u);
    // The reported single tap stays pending (a swipe path leaves it alone) until init or the next tap path.
    EXPECT_EQ(handler.kept[0]->referenceCount(), 2u);
    // Drops the pending tap, which takes its count from two to one.
    recognizer->init();
    EXPECT_EQ(handler.kept[0]->referenceCount(), 1u);
}

// A handler that lets its owner go from inside a gesture, as a scene closing on a tap would.
class DroppingHandler : public TGestureHandler {
public:
    // The recognizer holds a plain pointer back to this handler, while this is the only counted
    // reference to the recognizer.
    RefPtr<TSimpleGestureRecognizer> owned;
    int calls = 0;
    bool onGestureTap(TGestureTap* g) override { return drop(g); }
    bool onGesturePan(TGesturePan* g) override { return drop(g); }
    bool onGestureLongPress(TGestureLongPress* g) override { return drop(g); }

private:
    // Shared by the three kinds of gesture the scripts produce. The gesture's count is read before
    // the reset, since `g` may not outlive the recognizer. The recognizer's own function is still
    // on the call stack at that point, so it has to survive until this returns.
    bool drop(TGesture* g) {
        ++calls;
        EXPECT_GE(g->referenceCount(), 1u);
        owned.reset();
        return true;
    }
};

TEST_F(GestureFixture, HandlerMayDropTheLastReferenceInsideAnyCallback) {
    const std::vector<std::vector<TouchStep>> scripts = {
        {{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}},  // deferred tap, from the scheduler
        {{0.0, D, 1, 100, 100}, {0.1, M, 1, 150, 100}},  // pan, from a touch move
        {{0.0, D, 1, 100, 100}},                         // long press, from the scheduler
    };
    // Clock and player are shared by the scripts, which therefore start at 0, 2 and 4.
    double start = 0.0;
    for (const auto& script : scripts) {
        DroppingHandler dropping;
        dropping.owned = engine::make<TSimpleGestureRecognizer>();
        // Releases whatever reference the pool may still hold, so that the reset inside the
        // callback really drops the last one.
        engine::ReleasePool::instance().clear();
        dropping.owned->setClock(clock);
        dropping.owned->setGestureHandler(&dropping);
        // A plain pointer on purpose: a second RefPtr would keep the recognizer alive and defeat
        // the test.
        TSimpleGestureRecognizer* raw = dropping.owned.get();
        // 1.5 s is enough for the slowest script, whose long press comes after 1.0 s.
        player.play(shifted(script, start), start + 1.5, [&](Phase phase, engine::Touch* touch) {
            // `raw` dangles once the handler has let go, so `owned` decides whether it may still
            // be used.
            if (dropping.owned) forward(*raw, phase, touch);
        });
        // Zero would mean the gesture never came, more than one that something went on reporting
        // after the recognizer was gone.
        EXPECT_EQ(dropping.calls, 1);
        EXPECT_FALSE(dropping.owned);
        start += 2.0;
    }
}

TEST_F(GestureFixture, DestroyingTheRecognizerCancelsItsTimers) {
    // A pending deferred tap and a pending long press of a finger that is still down.
    play({{0.0, D, 1, 100, 100}, {0.1, U, 1, 100, 100}, {0.2, D, 2, 300, 300}}, 0.25);
    engine::Scheduler* scheduler = engine::SceneManager::instance()->scheduler();
    // Serves as a lookup key for the scheduler. After the reset it is compared but not
    // dereferenced.
    const void* target = recognizer.get();
    // Both timers must be running first, or the checks after the reset would pass without showing
    // anything.
    ASSERT_TRUE(scheduler->isScheduled(TSimpleGestureRecognizer::kDeferredTapKey, target));
    ASSERT_TRUE(scheduler->isScheduled(TSimpleGestureRecognizer::kLongPressKey, target));
    // The running timers hold no reference of their own; otherwise the reset would not destroy the
    // recognizer.
    ASSERT_EQ(recognizer->referenceCount(), 1u);
    recognizer.reset();
    EXPECT_FALSE(scheduler->isScheduled(TSimpleGestureRecognizer::kDeferredTapKey, target));
    EXPECT_FALSE(scheduler->isScheduled(TSimpleGestureRecognizer::kLongPressKey, target));
    // Steps the scheduler on, so that a callback left behind would run and show up in the record.
    for (int i = 0; i < 120; ++i) engine::SceneManager::instance()->step(kFrame);
    EXPECT_TRUE(handler.received.empty());
}

TEST(SystemGestureClock, ReadsTheWallClockInMicroseconds) {
    // std::time() drops the fraction of a second, hence the bounds: a reading of 100.7 lies
    // between a `before` of 100 and an `after` of 100 plus 1.
    const double before = static_cast<double>(std::time(nullptr));
    const double now = GestureClock::system()->now();
    const double after = static_cast<double>(std::time(nullptr));
    EXPECT_GE(now, before);
    EXPECT_LT(now, after + 1.0);
    // Whole microseconds, up to the rounding of a double near 1.7e9 (a quarter of a microsecond).
    for (int i = 0; i < 5; ++i) {
        // Several readings, because a finer clock could land close to a whole microsecond once by
        // chance.
        const double t = GestureClock::system()->now();
        const double micros = (t - std::floor(t)) * 1e6;
        // Rounding to the nearest double costs at most half of that spacing, about 0.12, so 0.2
        // lets it pass.
        EXPECT_NEAR(micros, std::round(micros), 0.2);
    }
}

TEST(GestureClockSetting, NullRestoresTheWallClock) {
    TSimpleGestureRecognizer recognizer;
    ASSERT_TRUE(recognizer.init());
    const auto fake = std::make_shared<FakeClock>();
    recognizer.setClock(fake);
    EXPECT_EQ(recognizer.getClock(), fake);
    recognizer.init();
    EXPECT_EQ(recognizer.getClock(), fake) << "the clock is no setting";
    recognizer.setClock(nullptr);
    // Comparing the pointers works because system() hands out the same shared clock on both calls.
    EXPECT_EQ(recognizer.getClock(), GestureClock::system());
}

// Peers may call through the vtable, so the virtual functions keep the stated order. Under the Itanium C++
// ABI a pointer to a virtual member holds 1 + its byte offset in the vtable; ARM's variant of it keeps the
// offset as it is and marks the member virtual in the low bit of the adjustment.
template <class F>
std::ptrdiff_t slotOf(F member) {
    // Mirrors the two words of a pointer to member: the function part and the adjustment of
    // `this`.
    struct {
        std::ptrdiff_t ptr, adj;
    } rep;
    // Stops the build on an ABI whose member pointers have another size, where the copy below
    // would read nonsense.
    static_assert(sizeof(F) == sizeof(rep));
    // Copying the bytes is the defined way to look inside; reading through a cast pointer would
    // not be.
    std::memcpy(&rep, &member, sizeof rep);
#if defined(__aarch64__) || defined(__arm__)
    EXPECT_EQ(rep.adj & 1, 1) << "not a virtual member";
    return rep.ptr / static_cast<std::ptrdiff_t>(sizeof(void*));
#else
    // With 8-byte pointers a stored 17 means byte offset 16 and so slot 2. On ARM the same slot is
    // stored as 16.
    return (rep.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
#endif
}

// The list is given in the order the slots must have. A failure prints the index of the entry that
// is out of place.
void expectConsecutive(const std::vector<std::ptrdiff_t>& slots, std::ptrdiff_t first) {
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i], first + static_cast<std::ptrdiff_t>(i)) << i;
}

// The destructor of engine::RefCounted takes the first two slots (complete and deleting).
constexpr std::ptrdiff_t kFirstAfterDestructor = 2;

TEST(VirtualSlots, GesturesKeepTheirAccessorOrder) {
    expectConsecutive({slotOf(&TGesture::getID), slotOf(&TGesture::setID), slotOf(&TGesture::getLocation),
                       slotOf(&TGesture::setLocation)},
                      kFirstAfterDestructor);
    // The four accessors of TGesture take slots 2 to 5, so the first function a concrete gesture
    // adds is in slot 6. The gesture kinds below all start there, as each has a vtable of its own.
    const std::ptrdiff_t own = kFirstAfterDestructor + 4;
    expectConsecutive({slotOf(&TGestureTap::getNumClicks), slotOf(&TGestureTap::setNumClicks)}, own);
    expectConsecutive({slotOf(&TGestureLongPress::getThreshold), slotOf(&TGestureLongPress::setThreshold)},
                      own);
    expectConsecutive({slotOf(&TGesturePan::getTranslation), slotOf(&TGesturePan::setTranslation)}, own);
    expectConsecutive({slotOf(&TGesturePinch::getScale), slotOf(&TGesturePinch::setScale)}, own);
    expectConsecutive({slotOf(&TGestureRotation::getRotation), slotOf(&TGestureRotation::setRotation)}, own);
    expectConsecutive({slotOf(&TGestureSwipe::getEndLocation), slotOf(&TGestureSwipe::setEndLocation),
                       slotOf(&TGestureSwipe::getDuration), slotOf(&TGestureSwipe::setDuration)},
                      own);
}

TEST(VirtualSlots, HandlerHasExactlySixOperations) {
    // Counting starts at 0 here, not 2: no virtual destructor comes before the operations. One
    // declared ahead of them would shift all six.
    expectConsecutive({slotOf(&TGestureHandler::onGestureTap), slotOf(&TGestureHandler::onGestureLongPress),
                       slotOf(&TGestureHandler::onGesturePan), slotOf(&TGestureHandler::onGesturePinch),
                       slotOf(&TGestureHandler::onGestureRotation), slotOf(&TGestureHandler::onGestureSwipe)},
                      0);
}

// Gives the test access to the fire functions from inside a derived class. Pointers to protected
// members have to be formed with the derived class's name, hence &SlotProbe:: and not the base.
struct SlotProbe : TSimpleGestureRecognizer {
    static std::vector<std::ptrdiff_t> fireSlots() {
        return {slotOf(&SlotProbe::fireTapEvent),      slotOf(&SlotProbe::fireLongPressEvent),
                slotOf(&SlotProbe::firePanEvent),      slotOf(&SlotProbe::firePinchEvent),
                slotOf(&SlotProbe::fireRotationEvent), slotOf(&SlotProbe::fireSwipeEvent)};
    }
};

TEST(VirtualSlots, RecognizerKeepsTheStatedOrder) {
    using R = TGestureRecognizer;
    // These 43 functions must fill slots 2 to 44. A virtual function inserted in the middle moves
    // the ones after it, and the first index reported shows where.
    std::vector<std::ptrdiff_t> slots = {
        slotOf(&R::getTapEnabled),
        slotOf(&R::setTapEnabled),
        slotOf(&R::getDoubleTapEnabled),
        slotOf(&R::setDoubleTapEnabled),
        slotOf(&R::getLongPressEnabled),
        slotOf(&R::setLongPressEnabled),
        slotOf(&R::getPanEnabled),
        slotOf(&R::setPanEnabled),
        slotOf(&R::getPinchEnabled),
        slotOf(&R::setPinchEnabled),
        slotOf(&R::getRotationEnabled),
        slotOf(&R::setRotationEnabled),
        slotOf(&R::getSwipeEnabled),
        slotOf(&R::setSwipeEnabled),
        slotOf(&R::getTapFingerMoveTolerance),
        slotOf(&R::setTapFingerMoveTolerance),
        slotOf(&R::getTapThreshold),
        slotOf(&R::setTapThreshold),
        slotOf(&R::getDoubleTapInterval),
        slotOf(&R::setDoubleTapInterval),
        slotOf(&R::getLongPressThreshold),
        slotOf(&R::setLongPressThreshold),
        slotOf(&R::getTapRequiresDoubleTapRecognitionToFail),
        slotOf(&R::setTapRequiresDoubleTapRecognitionToFail),
        slotOf(&R::getRotationFingersDistanceChangeTolerance),
        slotOf(&R::setRotationFingersDistanceChangeTolerance),
        slotOf(&R::getPinchFingersDistanceChangeTolerance),
        slotOf(&R::setPinchFingersDistanceChangeTolerance),
        slotOf(&R::getSwipeThreshold),
        slotOf(&R::setSwipeThreshold),
        slotOf(&R::getLastTapID),
        slotOf(&R::getLastLongPressID),
        slotOf(&R::getLastPanID),
        slotOf(&R::getLastPinchID),
        slotOf(&R::getLastRotationID),
        slotOf(&R::getLastSwipeID),
        slotOf(&R::getGestureHandler),
        slotOf(&R::setGestureHandler),
        slotOf(&R::init),
        slotOf(&R::onTouchBegan),
        slotOf(&R::onTouchMoved),
        slotOf(&R::onTouchEnded),
        slotOf(&R::onTouchCancelled),
    };
    // The fire functions follow directly after onTouchCancelled, in slots 45 to 50.
    for (std::ptrdiff_t slot : SlotProbe::fireSlots()) slots.push_back(slot);
    expectConsecutive(slots, kFirstAfterDestructor);
}

}  // namespace
