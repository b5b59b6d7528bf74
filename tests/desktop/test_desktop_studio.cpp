// The studio's tools in the window: pause and step, the clock's rate, the debug overlay over the frame's
// damage, the labels, F5 and --watch reloading a picture, F12 and --window-shot at the screen's size,
// --exit-after ending a played script, and a jump handed over to the player.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/desktop/DesktopHost.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

namespace fs = std::filesystem;
using desktoptest::ScratchDir;

constexpr int kWidth = 320, kHeight = 480;

void writePicture(const std::string& path, uint32_t argb) {
    engine::PixelBuffer pixels;
    pixels.width = pixels.height = 40;
    pixels.argb.assign(40 * 40, argb);
    ASSERT_TRUE(engine::savePixelsAsPng(pixels, path));
}

// A scene of one picture, "dot.png", gliding to and fro, and a probe layer that records the touches.
class GlideApp final : public engine::AppDelegate {
public:
    bool onLaunch() override {
        auto* manager = engine::SceneManager::instance();
        manager->getView()->setDesignSize(kWidth, kHeight, engine::FitPolicy::STRETCH);
        engine::Scene* scene = engine::Scene::create();
        layer = desktoptest::ProbeLayer::create();
        scene->addChild(layer);
        dot = engine::Sprite::create("dot.png");
        if (!dot) return false;
        dot->setPosition({100, 240});
        dot->run(engine::act::forever(engine::act::sequence(engine::act::moveBy(0.5f, {100, 0}),
                                                            engine::act::moveBy(0.5f, {-100, 0}))));
        layer->addChild(dot);
        manager->runScene(scene);
        return true;
    }
    void onBackground() override {}
    void onForeground() override {}
    desktoptest::ProbeLayer* layer = nullptr;
    engine::Sprite* dot = nullptr;
};

class DesktopStudio : public ::testing::Test {
protected:
    void SetUp() override {
        writePicture(data.file("dot.png"), 0xFFFF0000u);
        config.screenWidth = kWidth;
        config.screenHeight = kHeight;
        config.resourceRoots = {data.path()};
        config.writableDir = data.path();
        config.keyShotsDir = data.file("shots");
        config.paced = false;
        config.sound = false;
        config.echoLog = false;
        config.seed = 2;
    }
    void start() {
        desktop = std::make_unique<host::DesktopHost>(config);
        ASSERT_TRUE(desktop->ok()) << desktop->error();
        ASSERT_TRUE(desktop->launch(app));
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        desktop->handleEvent(e);
    }
    double gameTime() const { return engine::SceneManager::instance()->getTotalTime(); }

    ScratchDir data;
    host::DesktopConfig config;
    GlideApp app;
    std::unique_ptr<host::DesktopHost> desktop;
};

TEST_F(DesktopStudio, PauseHoldsTheClockAndEachStepIsOneFrame) {
    start();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(desktop->stepFrame());
    const unsigned frames = desktop->frame();
    const double time = gameTime();
    const engine::Vec2 at = app.dot->getPosition();
    key(SDLK_p);
    ASSERT_TRUE(desktop->isPaused());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(desktop->stepFrame()) << "the window stays live while paused";
    EXPECT_EQ(desktop->frame(), frames);
    EXPECT_DOUBLE_EQ(gameTime(), time);
    EXPECT_EQ(app.dot->getPosition().x, at.x) << "nothing moves while paused";
    key(SDLK_n);
    desktop->stepFrame();
    desktop->stepFrame();
    EXPECT_EQ(desktop->frame(), frames + 1) << "N is one frame, however many the window shows";
    EXPECT_NEAR(gameTime(), time + host::kFrameSeconds, 1e-9);
    key(SDLK_p);
    desktop->stepFrame();
    EXPECT_EQ(desktop->frame(), frames + 2);
}

TEST_F(DesktopStudio, TheClocksRateDoublesAndHalvesWithinItsBounds) {
    config.speed = 2.0;
    start();
    struct Case {
        SDL_Keycode key;
        int presses;
        double speed;
    };
    // From 2x: ] twice is 8x (the top), once more stays; [ six times is 0.25x (the bottom).
    for (const Case& c : {Case{SDLK_RIGHTBRACKET, 2, 8.0}, Case{SDLK_RIGHTBRACKET, 1, 8.0},
                          Case{SDLK_LEFTBRACKET, 6, 0.25}, Case{SDLK_RIGHTBRACKET, 2, 1.0}}) {
        for (int i = 0; i < c.presses; ++i) key(c.key);
        EXPECT_DOUBLE_EQ(desktop->speed(), c.speed);
    }
    // One window frame at 4x is four game frames of 1/60 s; at 0.25x a quarter of one.
    key(SDLK_RIGHTBRACKET);
    key(SDLK_RIGHTBRACKET);
    double before = gameTime();
    desktop->stepFrame();
    EXPECT_NEAR(gameTime() - before, 4 * host::kFrameSeconds, 1e-6);
    for (int i = 0; i < 4; ++i) key(SDLK_LEFTBRACKET);
    before = gameTime();
    desktop->stepFrame();
    EXPECT_NEAR(gameTime() - before, host::kFrameSeconds / 4, 1e-6);
}

TEST_F(DesktopStudio, TheOverlayShowsEachFramesDamageInTheWindowOnly) {
    writePicture(data.file("closed.png"), 0xFF00FF00u);
    start();
    // A popup scaled to nothing before it opens is not on screen: it has no box.
    engine::Node* popup = engine::Node::create();
    popup->setScale(0.f);
    popup->addChild(engine::Sprite::create("closed.png"));
    app.layer->addChild(popup);
    desktop->stepFrame();
    key(SDLK_F1);
    ASSERT_TRUE(desktop->debugOverlay().shown());
    desktop->stepFrame();
    const auto* cairo =
        dynamic_cast<const engine::CairoRenderer*>(engine::SceneManager::instance()->getRenderer());
    ASSERT_NE(cairo, nullptr);
    const std::vector<engine::PixelBox>& damage = cairo->getFrameDamage();
    ASSERT_FALSE(damage.empty()) << "the gliding picture damages every frame";
    EXPECT_EQ(desktop->debugOverlay().damage(), damage);
    // The rectangle's edge is drawn where the damage is, in the window's picture and never in the game's.
    const engine::PixelBox& box = damage.front();
    const engine::PixelBuffer shown = desktop->captureShown();
    const engine::PixelBuffer game = engine::captureFrame();
    ASSERT_EQ(shown.width, kWidth);
    const int x = (box.x0 + box.x1) / 2, y = box.y0 + 1;
    EXPECT_NE(shown.argb[static_cast<size_t>(y) * kWidth + x],
              game.argb[static_cast<size_t>(y) * kWidth + x]);
    // The sprite's box is among the overlay's, at the sprite's place in frame pixels (y down).
    bool found = false;
    for (const host::OverlayBox& b : desktop->debugOverlay().boxes()) {
        EXPECT_NE(b.label, "closed");
        if (b.label != "dot") continue;
        found = true;
        const engine::Vec2 centre = app.dot->getPosition();
        EXPECT_NEAR((b.corners[0].x + b.corners[2].x) / 2, centre.x, 1.0);
        EXPECT_NEAR((b.corners[0].y + b.corners[2].y) / 2, kHeight - centre.y, 1.0);
        EXPECT_EQ(b.opacity, 255);
    }
    EXPECT_TRUE(found);
    // The probe layer's touch listener marks it as answering touches.
    bool listener = false;
    for (const host::OverlayBox& b : desktop->debugOverlay().boxes()) listener |= b.answersTouches;
    EXPECT_TRUE(listener);
    key(SDLK_F1);
    desktop->stepFrame();
    const engine::PixelBuffer plain = desktop->captureShown();
    EXPECT_EQ(plain.argb, engine::captureFrame().argb) << "off, the window shows the game's frame as it is";
}

// The mouse's touches and a played script's both show, in frame pixels, with their paths.
TEST_F(DesktopStudio, TheOverlayFollowsTheTouchesOfTheMouseAndOfAScript) {
    config.scripted = true;
    start();
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::Script::parse("down 100 100 3\nmove 150 100 3\nmove 200 100 3\nwait 1 frame\n", "t.zs",
                                    script, error));
    ASSERT_EQ(host::ScriptRunner(*desktop, script).run().status, host::kRunPassed);
    const auto& touches = desktop->debugOverlay().touches();
    ASSERT_EQ(touches.count(3), 1u);
    const host::OverlayTouch& touch = touches.at(3);
    EXPECT_TRUE(touch.down);
    ASSERT_EQ(touch.path.size(), 3u);
    EXPECT_NEAR(touch.path.back().x, 200, 0.5);
    EXPECT_NEAR(touch.path.back().y, kHeight - 100, 0.5);
    ASSERT_EQ(app.layer->touches_.size(), 3u) << "the game heard them as well";

    desktop->handOver();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(desktop->window(), &ww, &wh);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = ww / 2;
            e.motion.y = wh / 4;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = ww / 2;
            e.button.y = wh / 4;
        }
        desktop->handleEvent(e);
    }
    const host::OverlayTouch& mouse = desktop->debugOverlay().touches().at(host::DesktopHost::kMouseTouchId);
    EXPECT_FALSE(mouse.down);
    ASSERT_EQ(mouse.path.size(), 3u);
    EXPECT_NEAR(mouse.path.front().y, kHeight / 4, 2);
}

TEST_F(DesktopStudio, LabelsShowOnlyWhenAskedFor) {
    for (const bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "--labels" : "without labels");
        config.labels = labels;
        start();
        desktop->stepFrame();
        desktop->stepFrame();
        const bool same = desktop->captureShown().argb == engine::captureFrame().argb;
        EXPECT_EQ(same, !labels);
        desktop.reset();
    }
}

TEST_F(DesktopStudio, ReloadReplacesAPicturesPixelsByKeyAndByWatch) {
    // The real assets come first, as at the first load; this scene starts from the other root's picture.
    const std::string real = data.file("real");
    fs::create_directories(real);
    config.resourceRoots = {real, data.path()};
    config.watch = true;
    start();
    desktop->stepFrame();
    const engine::Texture* texture = app.dot->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelAt(20, 20), 0xFFFF0000u);
    writePicture(data.file("dot.png"), 0xFF0000FFu);
    key(SDLK_F5);
    EXPECT_EQ(app.dot->getTexture(), texture) << "the same texture, new pixels";
    EXPECT_EQ(texture->pixelAt(20, 20), 0xFF0000FFu);
    desktop->stepFrame();
    EXPECT_EQ(engine::captureFrame().colorAt(static_cast<int>(app.dot->getPosition().x), kHeight - 240).b,
              255)
        << "the frame shows the new picture";

    // --watch: a changed file is read again within half a second of frames.
    for (int i = 0; i < 30; ++i) desktop->stepFrame();
    writePicture(data.file("dot.png"), 0xFF00FF00u);
    fs::last_write_time(data.file("dot.png"),
                        fs::last_write_time(data.file("dot.png")) + std::chrono::seconds(2));
    for (int i = 0; i < 31; ++i) desktop->stepFrame();
    EXPECT_EQ(texture->pixelAt(20, 20), 0xFF00FF00u);

    // A picture that cannot be read leaves the one shown as it was.
    std::ofstream(data.file("dot.png"), std::ios::trunc) << "not a picture";
    const host::ReloadCount count = desktop->reloadArt();
    EXPECT_EQ(count.failed, 1);
    EXPECT_EQ(texture->pixelAt(20, 20), 0xFF00FF00u);

    // A real picture added under the same name wins at the next look.
    writePicture((fs::path(real) / "dot.png").string(), 0xFFFFFFFFu);
    for (int i = 0; i < 31; ++i) desktop->stepFrame();
    EXPECT_EQ(texture->pixelAt(20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(texture->getPath(), (fs::path(real) / "dot.png").string());
}

TEST_F(DesktopStudio, ScreenshotsAreAtTheScreensSizeWhateverTheWindow) {
    start();
    SDL_SetWindowSize(desktop->window(), kWidth / 2, kHeight / 2);
    desktop->stepFrame();
    key(SDLK_F12);
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(config.keyShotsDir)) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    const std::string windowShot = data.file("window.png");
    ASSERT_TRUE(desktop->saveWindowShot(windowShot));
    for (const fs::path& path : {shots.front(), fs::path(windowShot)}) {
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(path.string())) << path;
        EXPECT_EQ(image.getWidth(), kWidth) << path;
        EXPECT_EQ(image.getHeight(), kHeight) << path;
    }
}

TEST_F(DesktopStudio, ExitAfterEndsAPlayedScript) {
    config.scripted = true;
    config.paced = true;
    config.exitAfter = 0.3;
    start();
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::Script::parse("wait 60\nexpect scene Nowhere\n", "long.zs", script, error)) << error;
    const host::RunResult result = host::ScriptRunner(*desktop, script).run();
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.status, host::kRunPassed) << result.message;
    EXPECT_TRUE(desktop->isQuitRequested());
    EXPECT_LT(desktop->frame(), 60u * 60u) << "the wait was cut short";
}

// A jump plays its script fast, then the player has the game: input reaches it and the clock is the wall's.
TEST_F(DesktopStudio, AJumpIsHandedOverToThePlayer) {
    config.scripted = true;
    start();
    int completed = -1, entered = -1;
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::Script::parse("complete levels 6\nwait 2\nenter level 7\n", "jump", script, error));
    desktop->setFastForward(true);
    host::ScriptRunner runner(*desktop, script);
    runner.setGameHooks({[&](int level) { completed = level; },
                         [&](int level) {
                             entered = level;
                             return true;
                         }});
    ASSERT_EQ(runner.run().status, host::kRunPassed);
    EXPECT_EQ(completed, 6);
    EXPECT_EQ(entered, 7);
    EXPECT_EQ(desktop->frame(), 120u);
    desktop->handOver();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(desktop->window(), &ww, &wh);
    e.button.x = ww / 2;
    e.button.y = wh / 2;
    desktop->handleEvent(e);
    EXPECT_EQ(app.layer->touches_.size(), 1u) << "after the hand-over the mouse is the player's finger";
}

// The same in a real X window, on a virtual display.
TEST(DesktopStudioX11, TheStudioToolsWorkInAnXWindow) {
    if (std::getenv("ZB_EXPECT_X11")) GTEST_SKIP() << "this is the run inside the X window";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The X and D-Bus libraries keep allocations past SDL's shutdown; the dummy-driver run checks our leaks.
    const std::string command =
        "xvfb-run -a -s '-screen 0 1280x1024x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
        "ZB_EXPECT_X11=1 "
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
        std::string(self) + "' --gtest_filter='DesktopStudio.*' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 9 tests"), std::string::npos) << output;
}

}  // namespace
