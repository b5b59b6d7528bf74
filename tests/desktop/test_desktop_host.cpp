/*
 * Feeds a DesktopHost hand-made SDL events and single frames, then checks what reached the probe
 * layer, the app's counters, the log or the captured pictures. The fixture builds and launches a
 * new host for each test. Mouse, key and focus events go straight into handleEvent, while alert
 * answers arrive in stepFrame and the ad tests step frames between action and check. Positions are
 * written in frame pixels and turned into window coordinates on the way in, so the tests need not
 * know the window's size.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "engine/AppDelegate.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screenshot.h"
#include "platform/desktop/DesktopHost.h"

namespace {

using desktoptest::ProbeApp;
using desktoptest::ScratchDir;
using Code = engine::TouchEvent::Phase;

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::DesktopConfig config;
        config.writableDir = data.path();
        config.picturesDir = pictures.path();
        config.paced = false;
        config.sound = false;
        config.echoLog = false;
        config.seed = 1;
        config.mirrorFinger = true;
        desktop = std::make_unique<host::DesktopHost>(config);
        ASSERT_TRUE(desktop->ok()) << desktop->error();
        // Set between construction and launch, so lines logged during the launch are kept as well.
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        ASSERT_TRUE(desktop->launch(app));
        desktop->stepFrame();
    }
    // The host goes first, by hand: members die in reverse order, so logs would otherwise be gone
    // while the host shuts down and may still log to it.
    void TearDown() override { desktop.reset(); }

    // Window coordinates of a frame pixel.
    SDL_Point windowPoint(float frameX, float frameY) const {
        // Two scales are undone here: the frame is fitted into the renderer's output, and on a
        // high-density screen the output can have more pixels than the window has units. The 0.5
        // aims at the middle of a frame pixel. With a 640-wide frame fitted at x 0 to a width of
        // 320, and window and output equally wide, frame x 160 gives 160.5 * 320 / 640 = 80.25,
        // cut to 80.
        const host::FrameFit fit = desktop->currentFit();
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(desktop->window(), &ww, &wh);
        SDL_GetRendererOutputSize(SDL_GetRenderer(desktop->window()), &ow, &oh);
        const float outX = fit.x + (frameX + 0.5f) * fit.width / desktop->frameWidth();
        const float outY = fit.y + (frameY + 0.5f) * fit.height / desktop->frameHeight();
        return {static_cast<int>(outX * ww / ow), static_cast<int>(outY * wh / oh)};
    }
    // SDL_Event is a union, so only the part that belongs to the type is filled. A made-up motion
    // knows nothing of the earlier press; its state has to say that the left button is held.
    void mouse(Uint32 type, float frameX, float frameY) {
        const SDL_Point p = windowPoint(frameX, frameY);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        desktop->handleEvent(e);
    }
    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        desktop->handleEvent(e);
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        desktop->handleEvent(e);
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : logs) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // One frame pixel in the window is worth this many frame pixels of error.
    float tolerance() const { return 1.5f * desktop->frameWidth() / desktop->currentFit().width; }

    ScratchDir data, pictures;
    ProbeApp app;
    std::unique_ptr<host::DesktopHost> desktop;
    std::vector<std::string> logs;
};

// The press is a quarter of the way across and down the 640 by 1136 frame: view y 284 is design y
// 852. The release is at the middle, where both come to 568.
TEST_F(DesktopHostTest, TheMouseIsOneFingerInViewPixels) {
    mouse(SDL_MOUSEBUTTONDOWN, 160, 284);
    mouse(SDL_MOUSEMOTION, 320, 568);
    mouse(SDL_MOUSEBUTTONUP, 320, 568);
    const auto& t = app.layer->touches_;
    ASSERT_EQ(t.size(), 3u);
    const Code codes[] = {Code::Began, Code::Moved, Code::Ended};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].id, host::DesktopHost::kMouseTouchId);
        EXPECT_EQ(t[i].code, codes[i]);
    }
    // View pixels are y down; the design's units are y up.
    EXPECT_NEAR(t[0].view.x, 160, tolerance());
    EXPECT_NEAR(t[0].view.y, 284, tolerance());
    EXPECT_NEAR(t[0].design.x, 160, tolerance());
    EXPECT_NEAR(t[0].design.y, 1136 - 284, tolerance());
    EXPECT_NEAR(t[2].design.y, 568, tolerance());
}

// The second finger is the first turned about the frame's centre: (100, 200) gives (540, 936).
// Press and release each yield the finger and then its mirror, so the mirror has indexes 1 and 3.
TEST_F(DesktopHostTest, ShiftAddsAMirroredSecondFinger) {
    SDL_SetModState(KMOD_LSHIFT);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    mouse(SDL_MOUSEBUTTONUP, 100, 200);
    // The modifier state is global in SDL; it is cleared before the first ASSERT, which could
    // leave the test early.
    SDL_SetModState(KMOD_NONE);
    const auto& t = app.layer->touches_;
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].id, host::DesktopHost::kMirrorTouchId);
    EXPECT_NEAR(t[1].view.x, 640 - 100, tolerance());
    EXPECT_NEAR(t[1].view.y, 1136 - 200, tolerance());
    EXPECT_EQ(t[3].id, host::DesktopHost::kMirrorTouchId);
    EXPECT_EQ(t[3].code, Code::Ended);
}

TEST_F(DesktopHostTest, BackKeysSendKeyCodeSixAndSpaceItsOwn) {
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        key(code, true);
        key(code, false);
    }
    key(SDLK_SPACE, true);
    key(SDLK_SPACE, false);
    const std::vector<std::pair<int, bool>> expected = {{6, true}, {6, false}, {6, true},  {6, false},
                                                        {6, true}, {6, false}, {59, true}, {59, false}};
    // Comparing whole vectors checks order and count too, so a doubled or missing event fails.
    EXPECT_EQ(app.layer->keys_, expected);
}

TEST_F(DesktopHostTest, FocusSendsTheGameToTheBackgroundAndBackOnce) {
    // No release follows, so the cancel checked below has to come from the host itself.
    mouse(SDL_MOUSEBUTTONDOWN, 300, 300);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_TRUE(desktop->isInBackground());
    EXPECT_EQ(app.layer->touches_.back().code, Code::Cancelled)
        << "a finger down when focus goes is cancelled";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(app.foregrounds, 1);
}

TEST_F(DesktopHostTest, ADialogTakesClicksAndAnswersOnTheNextFrame) {
    std::vector<std::pair<std::string, int>> answers;
    engine::setAlertDismissHandler(
        [&](const std::string& id, int button) { answers.emplace_back(id, button); });
    const std::string id = desktop->dialogs().showAlert("Go home?", "Your work stays here.", "", "Yes", "No");
    // Laid out for the frame's size, so the rectangles are in the frame pixels that mouse() takes.
    const auto layout = desktop->dialogs().layout(desktop->frameWidth(), desktop->frameHeight());
    ASSERT_EQ(layout.buttons.size(), 2u);
    // The buttons stand in the reverse of the argument order: No at index 0, Yes at 1.
    EXPECT_EQ(layout.buttons[0].text, "No");
    EXPECT_EQ(layout.buttons[1].text, "Yes");

    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);  // outside the panel: swallowed, the dialog stays
    EXPECT_TRUE(desktop->dialogs().isOpen());
    const auto& yes = layout.buttons[1].rect;
    mouse(SDL_MOUSEBUTTONDOWN, static_cast<float>(yes.x + yes.width / 2),
          static_cast<float>(yes.y + yes.height / 2));
    EXPECT_FALSE(desktop->dialogs().isOpen());
    EXPECT_TRUE(answers.empty()) << "the answer waits for the main thread's next frame";
    desktop->stepFrame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(id, engine::kAlertPositiveButton));
    EXPECT_TRUE(app.layer->touches_.empty()) << "the game never saw the dialog's clicks";

    const std::string second = desktop->dialogs().showAlert("Sure?", "", "", "Yes", "No");
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    desktop->stepFrame();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].first, second);
    // Escape gives neither answer's code, so a handler must not take every code but the positive
    // one for a No.
    EXPECT_NE(answers[1].second, engine::kAlertPositiveButton);
    EXPECT_NE(answers[1].second, engine::kAlertNegativeButton);
    EXPECT_TRUE(app.layer->keys_.empty()) << "Escape closed the dialog, not the game's back key";
    // The handler writes to this test's local vector, so it is taken off before that vector goes.
    engine::setAlertDismissHandler({});
}

TEST_F(DesktopHostTest, OverlaysShowInTheWindowButNeverInTheGamesFrame) {
    desktop->ads().load("top_banner");
    desktop->ads().show("top_banner");
    for (int i = 0; i < 3; ++i) desktop->stepFrame();
    ASSERT_TRUE(desktop->ads().isBannerVisible("top_banner"));
    const engine::PixelBuffer window = desktop->captureWindow();
    const engine::PixelBuffer game = engine::captureFrame();
    ASSERT_FALSE(window.empty());
    ASSERT_FALSE(game.empty());
    // Each picture is sampled by its own width, since window and frame may differ in size.
    const engine::Rgba shown = window.colorAt(window.width / 2, 2);
    const engine::Rgba drawn = game.colorAt(game.width / 2, 2);
    EXPECT_NE(shown.b, drawn.b) << "the banner strip is in the window";
    EXPECT_EQ(drawn.r, 0) << "the game's frame stays as the game drew it (black, nothing runs)";
    // A click on the banner is the banner's.
    mouse(SDL_MOUSEBUTTONDOWN, 320, 10);
    EXPECT_TRUE(app.layer->touches_.empty());
}

class RewardCounter final : public engine::AdListener {
public:
    void onAdReceived(const std::string&) override {}
    void onAdFailed(const std::string&, const std::string&) override {}
    void onAdWillPresent(const std::string&) override {}
    void onAdDidDismiss(const std::string& p) override { dismissed.push_back(p); }
    void onAdWillDismiss(const std::string&) override {}
    void onAdLeaveApplication(const std::string&) override {}
    void onAdReward(const std::string&, const std::string&, double) override { ++rewards; }
    int rewards = 0;
    std::vector<std::string> dismissed;
};

TEST_F(DesktopHostTest, FullScreenAdsCloseByTheirButtonAndVideosPayOnlyAtTheEnd) {
    RewardCounter listener;
    host::SimAdNetwork& ads = desktop->ads();
    ads.setListener(&listener);
    const auto close = desktop->adOverlay().closeButtonRect(desktop->frameWidth(), desktop->frameHeight());
    auto clickClose = [&] {
        mouse(SDL_MOUSEBUTTONDOWN, static_cast<float>(close.x + close.width / 2),
              static_cast<float>(close.y + close.height / 2));
    };
    auto present = [&](const char* placement) {
        // Loading and showing each get a frame of their own. A failed ASSERT in here leaves only
        // the lambda, and the test goes on.
        ads.load(placement);
        desktop->stepFrame();
        ads.show(placement);
        desktop->stepFrame();
        ASSERT_TRUE(ads.isPresenting());
    };

    present("next_level");
    for (int i = 0; i < 120; ++i) desktop->stepFrame();
    EXPECT_TRUE(ads.isPresenting()) << "an interstitial waits for the player";
    mouse(SDL_MOUSEBUTTONDOWN, 320, 568);
    EXPECT_TRUE(ads.isPresenting()) << "a click on the ad itself does not close it";
    clickClose();
    for (int i = 0; i < 2; ++i) desktop->stepFrame();
    EXPECT_FALSE(ads.isPresenting());

    present("rewarded");
    // One second in, with more than 3 s left, the close comes well before the end.
    for (int i = 0; i < 60; ++i) desktop->stepFrame();
    EXPECT_GT(desktop->adOverlay().rewardedSecondsLeft(), 3.0);
    clickClose();
    for (int i = 0; i < 2; ++i) desktop->stepFrame();
    EXPECT_FALSE(ads.isPresenting());
    EXPECT_EQ(listener.rewards, 0) << "closed early: no reward";

    present("rewarded");
    // The product is cut to whole frames; the 5 extra leave room for that and for the dismissal. A
    // 5-second video would run 305 frames.
    const int frames = static_cast<int>(host::AdOverlay::kRewardedVideoSeconds * 60) + 5;
    for (int i = 0; i < frames; ++i) desktop->stepFrame();
    EXPECT_FALSE(ads.isPresenting()) << "the video ends on its countdown";
    EXPECT_EQ(listener.rewards, 1);
    EXPECT_TRUE(app.layer->touches_.empty());
    // The host lives on until TearDown, longer than this local listener, so it has to let go of it
    // here.
    ads.setListener(nullptr);
}

TEST_F(DesktopHostTest, ShareCopiesThePictureToTheUsersPicturesAndSaysWhere) {
    ASSERT_TRUE(engine::Files::instance()->writeText("png bytes", "Zumbara.png"));
    engine::ShareHost* share = engine::hostServices().share;
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(share->shareImage("Zumbara.png"));
    ASSERT_TRUE(share->shareImage("Zumbara.png"));
    const std::filesystem::path folder = std::filesystem::path(pictures.path()) / "Zumbara";
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++copies;
        EXPECT_EQ(entry.path().extension(), ".png");
        // rfind with position 0 tests only the start of the name, so a result of 0 means the
        // prefix is there.
        EXPECT_EQ(entry.path().filename().string().rfind("Zumbara-", 0), 0u) << entry.path();
    }
    EXPECT_EQ(copies, 2) << "a second share keeps the first";
    EXPECT_TRUE(logged("Shared picture saved to " + desktop->share().lastSavedPath()));

    EXPECT_FALSE(share->shareImage("missing.png"));
    EXPECT_TRUE(logged("cannot share missing.png"));
    // A name that climbs out of the folder is refused.
    EXPECT_FALSE(share->shareImage("../outside.png"));
}

TEST_F(DesktopHostTest, AWebPageWithoutABrowserIsLogged) {
    // With an opener installed the call could succeed and start a real browser, so the test holds
    // only without one.
    if (std::system("command -v xdg-open >/dev/null 2>&1") == 0)
        GTEST_SKIP() << "a browser opener is installed";
    EXPECT_FALSE(app.openUrl("https://example.invalid/privacy"));
    EXPECT_TRUE(logged("https://example.invalid/privacy"));
}

TEST_F(DesktopHostTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Goes through SDL's queue, not handleEvent: the frame itself must fetch the event and answer
    // false.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(desktop->stepFrame());
    EXPECT_TRUE(desktop->isQuitRequested());
}

}  // namespace
