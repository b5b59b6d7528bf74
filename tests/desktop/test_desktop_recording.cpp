// --record in the window: the mouse, the back key, a dialog's answer and the focus become script lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/DesktopHost.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using desktoptest::ProbeApp;
using desktoptest::ScratchDir;

// Runs a host with recording switched on, plays input into it and reads the script back. Script
// positions are in design units while the helpers take frame pixels, and the unusual frame size
// makes a mix-up of the two show.
class DesktopRecording : public ::testing::Test {
protected:
    void SetUp() override {
        host::DesktopConfig config;
        config.screenWidth = 1080;  // view pixels are not design units here
        config.screenHeight = 2340;
        config.writableDir = data.path();
        config.picturesDir = data.path();
        config.paced = false;
        config.sound = false;
        config.echoLog = false;
        config.seed = 4;
        // Naming a file here is what the recording is saved to; it lies in the scratch folder and
        // disappears with it.
        config.recordPath = data.file("recorded.zs");
        desktop = std::make_unique<host::DesktopHost>(config);
        ASSERT_TRUE(desktop->ok()) << desktop->error();
        // No frame is stepped after launch, so the first wait in the script counts only the frames
        // the test asks for.
        ASSERT_TRUE(desktop->launch(app));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) desktop->stepFrame();
    }
    SDL_Point windowPoint(float frameX, float frameY) const {
        const host::FrameFit fit = desktop->currentFit();
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(desktop->window(), &ww, &wh);
        SDL_GetRendererOutputSize(SDL_GetRenderer(desktop->window()), &ow, &oh);
        const float outX = fit.x + (frameX + 0.5f) * fit.width / desktop->frameWidth();
        const float outY = fit.y + (frameY + 0.5f) * fit.height / desktop->frameHeight();
        return {static_cast<int>(outX * ww / ow), static_cast<int>(outY * wh / oh)};
    }
    void mouse(Uint32 type, float frameX, float frameY) {
        const SDL_Point p = windowPoint(frameX, frameY);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        desktop->handleEvent(e);
    }
    void send(Uint32 type, SDL_Keycode code = 0, SDL_WindowEventID window = SDL_WINDOWEVENT_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        // The event's members share storage, so the window field is written last; window events
        // pass key code 0.
        if (type == SDL_WINDOWEVENT) e.window.event = window;
        desktop->handleEvent(e);
    }
    std::vector<std::string> recorded() const {
        std::ifstream in(data.file("recorded.zs"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // Skips blank lines and # comments, so the indexes in the test count script commands
            // only.
            if (!line.empty() && line[0] != '#') lines.push_back(line);
        }
        return lines;
    }

    ScratchDir data;
    ProbeApp app;
    std::unique_ptr<host::DesktopHost> desktop;
};

// "move 356 568" is near the expected point on both axes: within what one window pixel is worth in design
// units (the window shows the tall frame smaller than it is).
void expectLine(const std::string& got, const std::string& verb, float x, float y, float tolerance) {
    std::istringstream words(got);
    std::string v;
    float gx = 0, gy = 0;
    // A missing or unreadable number leaves 0, and the comparison below then fails and prints the
    // whole line.
    words >> v >> gx >> gy;
    EXPECT_EQ(v, verb) << got;
    EXPECT_NEAR(gx, x, tolerance) << got;
    EXPECT_NEAR(gy, y, tolerance) << got;
}

TEST_F(DesktopRecording, WhatThePlayerDoesIsWrittenAsAScript) {
    frames(11);
    // The centre of the 1080x2340 frame, which the script must give as 320, 568 in the 640x1136
    // design.
    mouse(SDL_MOUSEBUTTONDOWN, 540, 1170);
    frames(3);
    // Two motions within one frame: both must be recorded, with no wait between them. 600 * 640 /
    // 1080 is 356 and 660 gives 391.
    mouse(SDL_MOUSEMOTION, 600, 1170);
    mouse(SDL_MOUSEMOTION, 660, 1170);
    frames(1);
    mouse(SDL_MOUSEBUTTONUP, 660, 1170);
    frames(1);
    send(SDL_KEYDOWN, SDLK_ESCAPE);
    // One frame passed before the key went down and one while it is held. The command is written
    // on release, hence "wait 2 frames" before "back".
    frames(1);
    send(SDL_KEYUP, SDLK_ESCAPE);
    desktop->dialogs().showAlert("Go home?", "", "", "Yes", "No");
    // Index 1 is the positive button, so the click below must be recorded by its meaning and not
    // by its position.
    const auto yes = desktop->dialogs().layout(desktop->frameWidth(), desktop->frameHeight()).buttons[1].rect;
    frames(8);
    mouse(SDL_MOUSEBUTTONDOWN, static_cast<float>(yes.x + yes.width / 2),
          static_cast<float>(yes.y + yes.height / 2));
    // Follows the click without a frame between, so "background" comes directly after "dialog
    // positive".
    send(SDL_WINDOWEVENT, 0, SDL_WINDOWEVENT_FOCUS_LOST);
    frames(2);
    send(SDL_WINDOWEVENT, 0, SDL_WINDOWEVENT_FOCUS_GAINED);
    // Has to come before recorded(), which reads the file from disk.
    ASSERT_TRUE(desktop->saveRecording());

    // One and a half window pixels in design units, plus 0.5 for coordinates written as whole
    // numbers. With a 443-wide fit this is 1.5 * 640 / 443 + 0.5, about 2.7.
    const float near = 1.5f * 640.f / static_cast<float>(desktop->currentFit().width) + 0.5f;
    const std::vector<std::string> lines = recorded();
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "screen 1080x2340");
    EXPECT_EQ(lines[1], "seed 4");
    EXPECT_EQ(lines[2], "ad duration 0");
    // Longer waits are written in seconds, 11 / 60 = 0.183 and 8 / 60 = 0.133, while waits of one
    // to three frames stay as frame counts.
    EXPECT_EQ(lines[3], "wait 0.183");  // 11 frames
    expectLine(lines[4], "down", 320, 568, near);
    EXPECT_EQ(lines[5], "wait 3 frames");
    expectLine(lines[6], "move", 356, 568, near);
    expectLine(lines[7], "move", 391, 568, near);
    EXPECT_EQ(lines[8], "wait 1 frames");
    expectLine(lines[9], "up", 391, 568, near);
    EXPECT_EQ(lines[10], "wait 2 frames");  // the back key counts when it is released
    EXPECT_EQ(lines[11], "back");
    EXPECT_EQ(lines[12], "wait 0.133");  // 8 frames
    EXPECT_EQ(lines[13], "dialog positive");
    EXPECT_EQ(lines[14], "background");
    EXPECT_EQ(lines[15], "wait 2 frames");
    EXPECT_EQ(lines[16], "foreground");
}

}  // namespace
