// Backgrounds reach every edge of the screen, whatever its shape: no black bars beside or above the design.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Screenshot.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "tests/screens/ScreensTestSupport.h"

namespace screenstest {
namespace {

struct CoverCase {
    const char* scene;
    int width, height;
};

class ScreenCover : public ScreenWorld, public ::testing::WithParamInterface<CoverCase> {};

// Points one pixel inside each edge: the corners and the middles of the sides.
void expectNoBlackEdge(const engine::PixelBuffer& frame) {
    const int w = frame.width, h = frame.height;
    const int xs[] = {1, w / 2, w - 2};
    const int ys[] = {1, h / 2, h - 2};
    for (int x : xs) {
        for (int y : ys) {
            if (x == w / 2 && y == h / 2) continue;
            EXPECT_NE(frame.pixelAt(x, y) & 0xFFFFFFu, 0u) << "black at (" << x << ", " << y << ")";
        }
    }
}

TEST_P(ScreenCover, TheBackgroundReachesEveryEdge) {
    const CoverCase c = GetParam();
    startWorld(c.width, c.height);
    const std::string scene = c.scene;
    run(scene == "LoadingScreen" ? LoadingScreen::createScene() : MainScreen::createScene());
    frames(1);
    const engine::PixelBuffer frame = engine::captureFrame();
    ASSERT_EQ(frame.width, c.width);
    expectNoBlackEdge(frame);
}

// clang-format off
// scene, screen width, screen height
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenCover, ::testing::Values(
    CoverCase{"LoadingScreen", 640, 1136},
    CoverCase{"LoadingScreen", 768, 1024},
    CoverCase{"LoadingScreen", 1080, 2340},
    CoverCase{"LoadingScreen", 1440, 3120},
    CoverCase{"MainScreen", 768, 1024},
    CoverCase{"MainScreen", 1080, 2340},
    CoverCase{"MainScreen", 1440, 3120}));
// clang-format on

}  // namespace
}  // namespace screenstest
