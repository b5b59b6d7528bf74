// The hand hint's timings: glide passes at 300 units per second with a 0.2 s pause, tap pulses of 0.5 s,
// hiding during the delay, and a new hint replacing a running one.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "services/HintHelper.h"

namespace {

using engine::Vec2;

// Time moves only when a test steps frames, so every timing below is an exact number of 1/60 s
// frames and does not depend on the speed of the machine.
class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::reset();
        auto* view = engine::ScreenView::createWithSize("test", {640.f, 1136.f});
        view->setDesignSize(640.f, 1136.f, engine::FitPolicy::STRETCH);
        engine::SceneManager::instance()->setView(view);
        engine::Scene* scene = engine::Scene::create();
        hint = HintHelper::create();
        scene->addChild(hint, 50);
        engine::SceneManager::instance()->runScene(scene);
        frames(1);
    }
    void TearDown() override { engine::SceneManager::reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::SceneManager::instance()->step(1.f / 60.f);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.95 s gives 57.5, cut to 57. A bare
    // cast could lose a frame to floating-point error.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    engine::Sprite* hand() const { return hint->getHand(); }
    bool parked() const { return hand()->getPosition() == Vec2(HintHelper::kParkedX, HintHelper::kParkedY); }
    // Being parked does not mean the hint is over, since the hand is also parked during the delay
    // and between glide passes. Only an empty action list shows the end.
    bool idle() const { return hand()->runningActionCount() == 0; }

    HintHelper* hint = nullptr;
};

TEST_F(HintTest, HandStartsParkedAtTheFingertipAnchor) {
    EXPECT_TRUE(parked());
    EXPECT_EQ(hand()->anchor(), Vec2(0.85f, 0.1f));
    EXPECT_EQ(hand()->depth(), 1);
}

TEST_F(HintTest, DirectionTurnsTheHandByEighthsOfATurn) {
    const struct {
        int direction;
        // The angle is 45 * (direction + 1), so direction 3 gives 180, and direction 7 gives 360
        // rather than wrapping to 0.
        float degrees;
    } cases[] = {{0, 45.f}, {1, 90.f}, {3, 180.f}, {7, 360.f}};
    for (const auto& c : cases) {
        hint->showHandTapHint({100.f, 100.f}, c.direction, 1, 0.f);
        // No frame has been stepped since the call, so the rotation must be set by the call itself
        // and not by an action.
        EXPECT_FLOAT_EQ(hand()->getRotation(), c.degrees) << "direction " << c.direction;
        hint->showHandHint({0.f, 0.f}, {30.f, 0.f}, c.direction, 1, 0.f);
        EXPECT_FLOAT_EQ(hand()->getRotation(), c.degrees) << "direction " << c.direction;
    }
}

TEST_F(HintTest, GlideOf300UnitsTakesOneSecondPerPassPlusThePause) {
    hint->showHandHint({100.f, 200.f}, {400.f, 200.f}, 0, 2, 0.f);
    EXPECT_FLOAT_EQ(hint->getGlideDuration(), 1.f);
    seconds(0.5);
    // Half a second at 300 units per second is 150 units from x = 100. The tolerance of 6 allows
    // for one frame of travel, which is 5 units.
    EXPECT_NEAR(hand()->getPositionX(), 250.f, 6.f);
    EXPECT_FLOAT_EQ(hand()->getPositionY(), 200.f);
    seconds(0.6);  // 1.1 s: the pass is over and the hand waits off screen
    EXPECT_TRUE(parked());
    seconds(0.2);  // 1.3 s: the second pass began at 1.2 s
    EXPECT_NEAR(hand()->getPositionX(), 130.f, 6.f);
    seconds(1.0);  // 2.3 s: second pause
    EXPECT_TRUE(parked());
    // The last pass is followed by a pause too: the second pass ends at 2.2 s and its pause at 2.4
    // s, so the hand is parked here but still busy.
    EXPECT_FALSE(idle());
    seconds(0.15);  // 2.45 s: both passes and pauses done
    EXPECT_TRUE(parked());
    EXPECT_TRUE(idle());
}

TEST_F(HintTest, GlideWaitsForItsDelay) {
    hint->showHandHint({0.f, 0.f}, {600.f, 0.f}, 0, 1, 1.5f);
    // The glide duration is distance over speed, 600 / 300, and leaves out the 1.5 s delay.
    EXPECT_FLOAT_EQ(hint->getGlideDuration(), 2.f);
    seconds(1.4);
    EXPECT_TRUE(parked());
    seconds(1.1);  // 2.5 s: one second into the glide
    EXPECT_NEAR(hand()->getPositionX(), 300.f, 6.f);
}

TEST_F(HintTest, TapHintWithDelayOneAndThreePulsesEndsAtTwoAndAHalfSeconds) {
    hint->showHandTapHint({200.f, 300.f}, 2, 3, 1.f);
    seconds(0.95);
    EXPECT_TRUE(parked());
    seconds(0.2);  // 1.15 s: shown and shrinking
    EXPECT_EQ(hand()->getPosition(), Vec2(200.f, 300.f));
    EXPECT_LT(hand()->getScale(), 1.f);
    EXPECT_GT(hand()->getScale(), 0.9f);
    // The pulses start at 1.0, 1.5 and 2.0 s, so the third one ends at 2.5 s.
    seconds(1.25);  // 2.4 s: the third pulse is still running
    EXPECT_FALSE(parked());
    seconds(0.15);  // 2.55 s
    EXPECT_TRUE(parked());
    EXPECT_TRUE(idle());
    EXPECT_FLOAT_EQ(hand()->getScale(), 1.f);
}

TEST_F(HintTest, HideHintDuringTheDelayCancelsTheHint) {
    hint->showHandTapHint({200.f, 300.f}, 0, 3, 1.f);
    seconds(0.5);
    hint->hideHint();
    // This reaches 2.0 s, when a hint that had not been cancelled would still be pulsing until 2.5
    // s. A parked hand therefore means cancelled, not finished.
    seconds(1.5);
    EXPECT_TRUE(parked());
    EXPECT_TRUE(idle());
}

TEST_F(HintTest, TapHintReplacesARunningGlideAtOnce) {
    hint->showHandHint({0.f, 500.f}, {600.f, 500.f}, 0, -1, 0.f);
    seconds(0.5);
    ASSERT_GT(hand()->getPositionX(), 100.f);
    hint->showHandTapHint({50.f, 60.f}, 0, 2, 0.f);
    // Even with no delay the hand is first parked and its scale reset; it appears at the tap point
    // only on the next frame.
    EXPECT_TRUE(parked());
    EXPECT_FLOAT_EQ(hand()->getScale(), 1.f);
    frames(1);
    EXPECT_EQ(hand()->getPosition(), Vec2(50.f, 60.f));
    seconds(0.4);
    EXPECT_EQ(hand()->getPosition(), Vec2(50.f, 60.f)) << "the glide must not move the hand any more";
}

TEST_F(HintTest, NegativeCountRepeatsUntilHidden) {
    hint->showHandTapHint({200.f, 300.f}, 0, -1, 0.5f);
    seconds(30.0);
    EXPECT_EQ(hand()->getPosition(), Vec2(200.f, 300.f));
    EXPECT_FALSE(idle());
    // This replaces the endless tap without a hideHint call in between.
    hint->showHandHint({0.f, 0.f}, {300.f, 0.f}, 0, -1, 0.f);
    // Ten passes with their pauses take 12.0 s; the remaining 0.1 s moves the hand 30 units from x
    // = 0.
    seconds(12.1);  // ten passes of 1.2 s and a tenth of the eleventh
    EXPECT_NEAR(hand()->getPositionX(), 30.f, 6.f);
    hint->hideHint();
    frames(2);
    EXPECT_TRUE(parked());
    EXPECT_TRUE(idle());
}

}  // namespace
