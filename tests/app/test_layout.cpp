// Screen fitting: the layout globals for the screen shapes the game meets.
#include <gtest/gtest.h>

#include "state/Layout.h"

namespace {

struct Screen {
    float width, height;
    float xScale, yScale, xMaxGap, yMaxGap, xGap;
};

// The worked values: phones of the design's aspect, a tablet in both densities, a tall phone.
constexpr Screen kScreens[] = {
    {640, 1136, 1.f, 1.f, 0.f, 0.f, 0.f},
    {720, 1280, 1.f, 0.998437f, 0.f, 0.89f, 0.f},
    {768, 1024, 0.751174f, 1.f, 106.f, 0.f, 106.f},
    {1536, 2048, 0.751174f, 1.f, 106.f, 0.f, 106.f},
    {1080, 2340, 1.f, 0.819204f, 0.f, 125.33f, 0.f},
};

TEST(Layout, GlobalsForEachScreenMatchTheWorkedValues) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        zumbara::computeLayout({s.width, s.height});
        EXPECT_EQ(SCREEN_SIZE.width, s.width);
        EXPECT_EQ(SCREEN_SIZE.height, s.height);
        EXPECT_NEAR(mrXscale, s.xScale, 0.01);
        EXPECT_NEAR(mrYscale, s.yScale, 0.01);
        EXPECT_NEAR(mrXMaxGap, s.xMaxGap, 0.01);
        EXPECT_NEAR(mrYMaxGap, s.yMaxGap, 0.01);
        EXPECT_NEAR(mrXGap, s.xGap, 0.01);
        // At most one axis is compensated, so at most one room is open.
        EXPECT_TRUE(mrXscale == 1.f || mrYscale == 1.f);
        EXPECT_TRUE(mrXMaxGap == 0.f || mrYMaxGap == 0.f);
    }
}

TEST(Layout, TheSideInsetLeavesTwoHundredPixelsWhenTheRoomIsWideEnough) {
    // A very wide screen: 680 units of room on each side, 200 pixels of which are left at the edge.
    zumbara::computeLayout({2000.f, 1136.f});
    const float designWidth = 640.f + 2.f * mrXMaxGap;
    EXPECT_GT(mrXGap, 0.f);
    EXPECT_LT(mrXGap, mrXMaxGap);
    EXPECT_NEAR((mrXMaxGap - mrXGap) * 2000.f / designWidth, 200.f, 0.01);
}

}  // namespace
