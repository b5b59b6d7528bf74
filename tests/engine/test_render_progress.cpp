// Bar progress timers: the shown rect from midpoint, change rate and percentage, the progress actions, and a
// golden grid of bars.
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/engine/test_render_support.h"

namespace rendertest {
namespace {

using engine::ProgressTimer;
using engine::Rect;
using engine::Vec2;

struct BarCase {
    Vec2 midpoint, rate;
    float percent;
    Rect visible;  // of a 200 x 40 sprite
};

// A rate of 1 shrinks that axis to the percentage, and the midpoint places what remains. For
// midpoint x 1 at 37 %, the width is 200 * 0.37 = 74 and the left edge 200 - 74 = 126; midpoint
// 0.5 at 50 % splits the hidden 100 evenly, so x starts at 50. A rate of 0 leaves its axis whole,
// so rate (0, 0) shows the full sprite even at 0 %.
constexpr BarCase kBars[] = {
    {{0, 0}, {1, 0}, 0.f, {0, 0, 0, 40}},           {{0, 0}, {1, 0}, 37.f, {0, 0, 74, 40}},
    {{0, 0}, {1, 0}, 100.f, {0, 0, 200, 40}},       {{1, 0}, {1, 0}, 37.f, {126, 0, 74, 40}},
    {{0.5f, 0}, {1, 0}, 50.f, {50, 0, 100, 40}},    {{0, 0}, {0, 1}, 37.f, {0, 0, 200, 14.8f}},
    {{0, 1}, {0, 1}, 37.f, {0, 25.2f, 200, 14.8f}}, {{0, 0}, {0, 0}, 0.f, {0, 0, 200, 40}},
    {{0, 0}, {1, 1}, 50.f, {0, 0, 100, 20}},
};

TEST_F(RenderTest, BarVisibleRectFollowsMidpointRateAndPercentage) {
    auto* timer =
        ProgressTimer::create(engine::Sprite::createWithTexture(solidTexture(200, 40, {255, 0, 0, 255})));
    EXPECT_EQ(timer->size(), engine::Size(200.f, 40.f));
    // One timer serves all rows, so each row sets all three properties and takes nothing over from
    // the row before.
    for (const BarCase& c : kBars) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        const Rect r = timer->getVisibleRect();
        const std::string what = "midpoint " + std::to_string(c.midpoint.x) + "," +
                                 std::to_string(c.midpoint.y) + " rate " + std::to_string(c.rate.x) + "," +
                                 std::to_string(c.rate.y) + " at " + std::to_string(c.percent);
        EXPECT_NEAR(r.origin.x, c.visible.origin.x, 1e-3) << what;
        EXPECT_NEAR(r.origin.y, c.visible.origin.y, 1e-3) << what;
        EXPECT_NEAR(r.size.width, c.visible.size.width, 1e-3) << what;
        EXPECT_NEAR(r.size.height, c.visible.size.height, 1e-3) << what;
    }
    // Values outside 0 to 100 are clamped to the nearer end, which the getter must return exactly.
    timer->setPercentage(130.f);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    timer->setPercentage(-5.f);
    EXPECT_EQ(timer->getPercentage(), 0.f);
}

TEST_F(RenderTest, ProgressActionsDriveThePercentage) {
    auto* timer =
        ProgressTimer::create(engine::Sprite::createWithTexture(solidTexture(20, 20, {255, 0, 0, 255})));
    scene->addChild(timer);
    timer->setPercentage(20.f);
    timer->run(engine::act::fillTo(1.f, 100.f));
    // Thirty frames are half of the one-second action: 20 + 0.5 * (100 - 20) = 60. One frame moves
    // the value by about 1.3, more than the tolerance of 1.
    frames(30);
    EXPECT_NEAR(timer->getPercentage(), 60.f, 1.f) << "from the current 20 % towards 100 %";
    // Seventy frames in all run past the end of the action, where the value must rest on exactly
    // 100.
    frames(40);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    // fill brings its own start value, unlike fillTo; half a second takes 30 frames, and one more
    // makes sure the end is reached.
    timer->run(engine::act::fill(0.5f, 100.f, 0.f));
    frames(31);
    EXPECT_EQ(timer->getPercentage(), 0.f);
}

// Rows: rate (1, 0) and (0, 1), each with midpoints (0, 0) and (1, 1); columns 0, 37 and 100 %.
TEST_F(RenderTest, GoldenProgressBars) {
    const Vec2 rates[] = {{1, 0}, {0, 1}};
    const Vec2 midpoints[] = {{0, 0}, {1, 1}};
    const float percents[] = {0.f, 37.f, 100.f};
    int row = 0;
    for (const Vec2& rate : rates) {
        for (const Vec2& midpoint : midpoints) {
            for (int col = 0; col < 3; ++col) {
                auto* back = engine::Sprite::createWithTexture(solidTexture(160, 100, {60, 60, 60, 255}));
                auto* bar =
                    ProgressTimer::create(engine::Sprite::createWithTexture(standardQuadrants(160, 100)));
                bar->setMidpoint(midpoint);
                bar->setBarChangeRate(rate);
                bar->setPercentage(percents[col]);
                const Vec2 at(110.f + 210.f * col, 1000.f - 150.f * row);
                back->setPosition(at);
                bar->setPosition(at);
                // The grey sheet is added first so that it lies under the bar and shows wherever
                // the bar is cut away; at 0 % nothing else is left.
                scene->addChild(back);
                scene->addChild(bar);
            }
            ++row;
        }
    }
    // A turned, half-transparent bar clips along its own axes.
    auto* turned = ProgressTimer::create(engine::Sprite::createWithTexture(standardQuadrants(300, 60)));
    // The cut falls 0.37 * 300 = 111 pixels along the bar's length.
    turned->setMidpoint({0, 0});
    turned->setBarChangeRate({1, 0});
    turned->setPercentage(37.f);
    turned->setRotation(-20.f);
    turned->setOpacity(160);
    turned->setPosition(320.f, 250.f);
    scene->addChild(turned);
    expectGolden(drawFrame(), "progress_640x1136");
}

}  // namespace
}  // namespace rendertest
