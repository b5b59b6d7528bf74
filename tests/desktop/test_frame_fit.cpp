#include <gtest/gtest.h>

#include "platform/common/FrameFit.h"

namespace {

struct FitCase {
    int frameW, frameH, outW, outH;
    host::FrameFit expected;
};

TEST(FrameFit, FitsTheFrameCentredWithBarsOnTheSpareAxis) {
    const FitCase cases[] = {
        {640, 1136, 640, 1136, {0, 0, 640, 1136, 1.f}},     // one to one
        {640, 1136, 1280, 1136, {320, 0, 640, 1136, 1.f}},  // bars left and right
        {640, 1136, 640, 1500, {0, 182, 640, 1136, 1.f}},   // bars above and below
        {1080, 2340, 540, 959, {48, 0, 443, 959, 959.f / 2340.f}},
        {640, 1136, 1920, 3408, {0, 0, 1920, 3408, 3.f}},  // scaled up on a dense display
        {768, 1024, 1000, 1000, {125, 0, 750, 1000, 1000.f / 1024.f}},
    };
    for (const FitCase& c : cases) {
        const host::FrameFit fit = host::fitFrame(c.frameW, c.frameH, c.outW, c.outH);
        SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH) + " in " +
                     std::to_string(c.outW) + "x" + std::to_string(c.outH));
        EXPECT_EQ(fit.x, c.expected.x);
        EXPECT_EQ(fit.y, c.expected.y);
        EXPECT_EQ(fit.width, c.expected.width);
        EXPECT_EQ(fit.height, c.expected.height);
        EXPECT_FLOAT_EQ(fit.scale, c.expected.scale);
    }
}

TEST(FrameFit, DegenerateSizesGiveAnEmptyFit) {
    EXPECT_EQ(host::fitFrame(0, 100, 100, 100).width, 0);
    EXPECT_EQ(host::fitFrame(100, 100, 100, -1).height, 0);
    EXPECT_FALSE(host::FrameFit{}.contains(0, 0));
}

TEST(FrameFit, OutputPointsMapToViewPixelsOfTheFrame) {
    // A 640 x 1136 frame shown at half size with 100-pixel bars on each side.
    const host::FrameFit fit = host::fitFrame(640, 1136, 520, 568);
    ASSERT_EQ(fit.x, 100);
    ASSERT_EQ(fit.width, 320);
    struct Case {
        float outX, outY, frameX, frameY;
        bool inside;
    } cases[] = {
        {100, 0, 0, 0, true},         // the frame's top-left corner
        {260, 284, 320, 568, true},   // the centre
        {419, 567, 638, 1134, true},  // just inside the bottom-right corner
        {50, 300, 0, 600, false},     // on the left bar: clamped to the edge
        {600, -20, 640, 0, false},    // beyond the top-right: clamped
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = host::outputToFrame(fit, 640, 1136, c.outX, c.outY);
        EXPECT_FLOAT_EQ(p.x, c.frameX) << c.outX << "," << c.outY;
        EXPECT_FLOAT_EQ(p.y, c.frameY) << c.outX << "," << c.outY;
        EXPECT_EQ(fit.contains(c.outX, c.outY), c.inside) << c.outX << "," << c.outY;
    }
}

TEST(FrameFit, WindowShrinksToTheDisplayButNeverGrows) {
    struct Case {
        int frameW, frameH, maxW, maxH, w, h;
    } cases[] = {
        {640, 1136, 1920, 1016, 572, 1016},  // a full-HD display: the height limits
        {640, 1136, 2560, 1400, 640, 1136},  // room enough: one to one
        {1080, 2340, 1248, 960, 443, 960},  {640, 1136, 0, 0, 640, 1136},  // no display known
        {2000, 100, 300, 1000, 300, 15},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        host::windowSizeFor(c.frameW, c.frameH, c.maxW, c.maxH, w, h);
        EXPECT_EQ(w, c.w) << c.frameW << "x" << c.frameH << " in " << c.maxW << "x" << c.maxH;
        EXPECT_EQ(h, c.h) << c.frameW << "x" << c.frameH << " in " << c.maxW << "x" << c.maxH;
    }
}

}  // namespace
