// The window shows what the headless host draws: the same scene, run the same frames, read back from the
// window through the desktop host, matches the headless frame within a tolerance (the window's scaling and
// pixel formats may shift a channel by a step).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "DesktopTestSupport.h"
#include "engine/Screenshot.h"
#include "platform/demo/DemoApp.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/headless/HeadlessHost.h"

// Fontconfig (behind the overlays' text) keeps its configuration until exit; not a leak of ours.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

namespace {

constexpr int kWidth = 320, kHeight = 568, kFrames = 45;

engine::PixelBuffer headlessFrame(const std::string& dataDir) {
    host::HeadlessConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.seed = 3;
    config.writableDir = dataDir;
    host::HeadlessHost headless(config);
    demo::DemoApp app;
    EXPECT_TRUE(headless.launch(app));
    headless.runFrames(kFrames);
    return engine::captureFrame();
}

TEST(DesktopWindow, ShowsTheHeadlessFrameOfTheSameScene) {
    desktoptest::ScratchDir data;
    const engine::PixelBuffer expected = headlessFrame(data.path());
    ASSERT_FALSE(expected.empty());

    host::DesktopConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.seed = 3;
    config.writableDir = data.path();
    config.paced = false;
    config.sound = false;
    config.echoLog = false;
    host::DesktopHost desktop(config);
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    if (std::getenv("ZB_EXPECT_X11")) {
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    }
    demo::DemoApp app;
    ASSERT_TRUE(desktop.launch(app));
    for (int i = 0; i < kFrames; ++i) ASSERT_TRUE(desktop.stepFrame());
    const engine::PixelBuffer shown = desktop.captureWindow();
    ASSERT_EQ(shown.width, kWidth) << "the frame fits the display one to one";
    ASSERT_EQ(shown.height, kHeight);

    long long total = 0;
    int worst = 0, off = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const engine::Rgba a = expected.colorAt(x, y), b = shown.colorAt(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            worst = std::max(worst, d);
            off += d > 8;
        }
    }
    const double mean = static_cast<double>(total) / (kWidth * kHeight);
    EXPECT_LT(mean, 1.0) << "mean channel difference";
    EXPECT_LT(off, kWidth * kHeight / 100) << "pixels off by more than 8 (worst " << worst << ")";
}

// The same comparison in a real X window, on a virtual display.
TEST(DesktopWindow, ShowsTheHeadlessFrameInAnXWindow) {
    if (std::getenv("ZB_EXPECT_X11")) GTEST_SKIP() << "already inside the virtual display";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    // The X and D-Bus libraries keep allocations past SDL's shutdown; the dummy-driver run checks our leaks.
    const std::string command =
        "xvfb-run -a -s '-screen 0 1280x1024x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
        "ZB_EXPECT_X11=1 "
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
        std::string(self) + "' --gtest_filter=DesktopWindow.ShowsTheHeadlessFrameOfTheSameScene 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace
