// The recorder on the real game: a session of mouse events (fed as the window feeds them, in view pixels)
// becomes a script, and the script played on a fresh game gives the same run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "engine/AppDelegate.h"
#include "engine/Events.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "platform/common/Recorder.h"
#include "platform/common/SceneLookup.h"
#include "platform/common/SceneName.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/common/TemporaryDir.h"
#include "platform/headless/HeadlessHost.h"
#include "services/ParentalGate.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr int kWidth = 1080, kHeight = 2340;  // a tall phone: the layer space is not the window's
constexpr uint64_t kSeed = 5;

host::HeadlessConfig configFor(const std::string& data) {
    host::HeadlessConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.seed = kSeed;
    config.resourceRoots = {(fs::path(ZB_TEST_DATA_DIR) / ".." / ".." / "resources").string(),
                            (fs::path(ZB_TEST_BINARY_DIR).parent_path() / "generated-resources").string()};
    config.writableDir = data;
    return config;
}

// A new game, made before its host: the one it replaces shuts its audio down as it goes.
engine::AppDelegate* newGame() {
    zumbara::startGame(nullptr);
    return engine::AppDelegate::instance();
}

// Everything the game did, frame by frame: scenes, sounds, music, volumes, dialogs, settings, ads, the log.
// The script's own lines are not the game's doing.
std::vector<std::string> summary(const host::Trace& trace) {
    std::vector<std::string> out;
    for (const host::TraceEntry& e : trace.entries()) {
        if (e.type == "script" || e.type == "expect") continue;
        out.push_back(host::toJsonLine(e));
    }
    return out;
}

// The player's session, as the window would hand it to the game and to the recorder.
class Session {
public:
    explicit Session(host::HeadlessHost& host) : host_(host) {}
    void frames(int n) { host_.runFrames(n); }
    engine::ScreenView* view() const { return engine::SceneManager::instance()->getView(); }
    Vec2 viewOfLayer(const Vec2& layer) const { return view()->designToView(host::layerToDesign(layer)); }
    Vec2 viewOfPicture(const std::string& picture, const Vec2& off) const {
        std::string error;
        const engine::Sprite* sprite = host::findSprite(picture, 0, error);
        EXPECT_NE(sprite, nullptr) << error;
        return view()->designToView(sprite ? host::spriteCentre(*sprite) + off : Vec2());
    }
    // A digit of the gate up: the one it asks for, or another.
    Vec2 viewOfDigit(bool right) const {
        const ParentalGate* gate = ParentalGate::current();
        EXPECT_NE(gate, nullptr);
        if (!gate) return Vec2();
        const int digit = right ? gate->askedDigit() : (gate->askedDigit() + 1) % 10;
        return view()->designToView(host::spriteCentre(*gate->digitButton(digit)));
    }
    void down(const Vec2& v) {
        recorder.touchDown(host_.frame(), v);
        view()->handleTouchBegin(1, v.x, v.y);
    }
    void move(const Vec2& v) {
        recorder.touchMove(host_.frame(), v);
        view()->handleTouchMove(1, v.x, v.y);
    }
    void up(const Vec2& v) {
        recorder.touchUp(host_.frame(), v);
        view()->handleTouchEnd(1, v.x, v.y);
    }
    void click(const Vec2& v, int held) {
        down(v);
        frames(held);
        up(v);
    }
    void back() {
        auto* dispatcher = engine::SceneManager::instance()->getInputDispatcher();
        dispatcher->dispatchKey(engine::KeyEvent::KeyCode::Back, true);
        dispatcher->dispatchKey(engine::KeyEvent::KeyCode::Back, false);
        recorder.backKey(host_.frame());
    }
    void answer(host::DialogAnswer a) {
        std::string error;
        ASSERT_TRUE(host_.answerDialog(a, &error)) << error;
        recorder.dialogAnswered(host_.frame(), a);
    }
    host::ScriptRecorder recorder;

private:
    host::HeadlessHost& host_;
};

// The script played on a fresh game: it passes and the game does exactly what it did in the session.
std::vector<std::string> replayed(const std::string& script, const std::vector<std::string>& live) {
    host::Script parsed;
    std::string error;
    EXPECT_TRUE(host::Script::parse(script, "recorded", parsed, error)) << error;
    host::TemporaryDir data("zumbara-replay-");
    engine::AppDelegate* game = newGame();
    host::HeadlessHost host(configFor(data.path()));
    EXPECT_TRUE(host.launch(*game));
    const host::RunResult result = host::ScriptRunner(host, parsed).run();
    EXPECT_EQ(result.status, host::kRunPassed) << result.message;
    const std::vector<std::string> replay = summary(host.trace());
    size_t same = 0;
    while (same < replay.size() && same < live.size() && replay[same] == live[same]) ++same;
    EXPECT_EQ(same, live.size()) << "first difference: live " << (same < live.size() ? live[same] : "(ended)")
                                 << "\n  replay " << (same < replay.size() ? replay[same] : "(ended)");
    EXPECT_EQ(replay.size(), live.size());
    return replay;
}

std::string scriptOf(const host::ScriptRecorder& recorder, int trailingFrames) {
    host::ScriptRecorder::Header header;
    header.screenWidth = kWidth;
    header.screenHeight = kHeight;
    header.seed = kSeed;
    header.adsClosedByPlayer = false;
    // The session's own last frames come after the last line; the script waits for them too.
    return recorder.text(header) + "wait " + std::to_string(trailingFrames) + " frames\n";
}

TEST(Recorder, ARecordedSessionPlaysBackToTheSameRun) {
    std::string script;
    std::vector<std::string> live;
    {
        host::TemporaryDir data("zumbara-record-");
        engine::AppDelegate* game = newGame();
        host::HeadlessHost host(configFor(data.path()));
        ASSERT_TRUE(host.launch(*game));
        Session s(host);
        s.frames(580);  // the loading screen, the fade, the main screen settled
        // Rate, then its gate: a digit pressed during the fade-in counts for nothing and stays a tap; a wrong
        // digit once it takes answers fails it; the right one, after rate again, passes it and opens the
        // page.
        s.click(s.viewOfPicture("MainScreen_Rate.png", {0, 0}), 1);
        s.frames(3);
        s.click(s.viewOfDigit(false), 1);
        s.frames(30);
        s.click(s.viewOfDigit(false), 4);
        s.frames(10);
        s.click(s.viewOfPicture("MainScreen_Rate.png", {0, 0}), 1);
        s.frames(30);
        s.click(s.viewOfDigit(true), 2);
        s.frames(10);
        // The play button, a little off its centre, lifted on the next frame: a tap at the picture.
        s.click(s.viewOfPicture("MainScreen_PlayBtn.png", {20, -15}), 1);
        s.frames(240);
        // The level strip dragged one level on, beginning on level 1's button: a drag in a scroll view keeps
        // its points (of the layer), a move per motion event.
        s.down(s.viewOfLayer({600, 600}));
        for (float x : {580.f, 300.f, 0.f, -157.f}) {
            s.frames(2);
            s.move(s.viewOfLayer({x, 600}));
            s.move(s.viewOfLayer({x, 601}));
        }
        s.frames(30);
        s.up(s.viewOfLayer({-157, 601}));
        s.frames(30);
        // Level 2 is locked: its picture (the video sign on it, frontmost) held 3 frames, then "No" to the
        // video.
        s.click(s.viewOfPicture("LevelScreen_Level2.png", {0, 40}), 3);
        s.frames(20);
        s.answer(host::DialogAnswer::Negative);
        s.frames(20);
        // The back key asks before going home; "Yes".
        s.back();
        s.frames(10);
        s.answer(host::DialogAnswer::Positive);
        s.frames(90);
        EXPECT_EQ(host::currentSceneName(), "MainScreen");
        live = summary(host.trace());
        script = scriptOf(s.recorder, 90);
    }
    EXPECT_NE(script.find("\ntap \"Gate_Digit"), std::string::npos) << script;
    EXPECT_NE(script.find("\ngate fail\nwait 0.233\ntap \"MainScreen_Rate.png\"\n"), std::string::npos)
        << script;
    EXPECT_NE(script.find("\ngate pass\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\ntap \"MainScreen_PlayBtn.png\"\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\ndown 600 600\nwait 2 frames\nmove 580 600\nmove 580 601\n"), std::string::npos)
        << script;
    EXPECT_NE(script.find("\nup -157 601\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\ndown \"VideoIcon.png\"\nwait 3 frames\nup \"VideoIcon.png\"\n"),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("\ndialog negative\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nback\nwait 0.167\ndialog positive\n"), std::string::npos) << script;

    const std::vector<std::string> replay = replayed(script, live);
    size_t gateLines = 0, pages = 0;
    for (const std::string& line : replay) {
        gateLines += line.find("\"type\":\"gate\"") != std::string::npos;
        pages += line.find("\"type\":\"url\"") != std::string::npos;
    }
    EXPECT_EQ(gateLines, 4u);
    EXPECT_EQ(pages, 1u);
}

// The spa keeps its fruit popup scaled to nothing until it opens, its bowls over the tools: a drag that
// begins on a tool is written at its point (the bowls are not drawn), and plays back.
TEST(Recorder, ASpaSessionDraggingToolsUnderTheClosedPopupPlaysBack) {
    std::string script;
    std::vector<std::string> live;
    {
        host::TemporaryDir data("zumbara-record-");
        engine::AppDelegate* game = newGame();
        host::HeadlessHost host(configFor(data.path()));
        ASSERT_TRUE(host.launch(*game));
        Session s(host);
        s.frames(580);
        s.click(s.viewOfPicture("MainScreen_PlayBtn.png", {0, 0}), 1);
        s.frames(240);
        s.click(s.viewOfLayer({480, 522}), 1);
        // The loading screen and an interstitial on the way.
        for (int i = 0; i < 60 && host::currentSceneName() != "SpaView"; ++i) s.frames(30);
        ASSERT_EQ(host::currentSceneName(), "SpaView");
        // The three jewels into the bowl, a move a frame.
        for (const Vec2 from : {Vec2(166, 538), Vec2(481, 538), Vec2(321, 332)}) {
            const Vec2 to(336, 114);
            s.down(s.viewOfLayer(from));
            for (int k = 1; k <= 30; ++k) {
                s.frames(1);
                s.move(s.viewOfLayer(from + (to - from) * (k / 30.f)));
            }
            s.up(s.viewOfLayer(to));
            s.frames(20);
        }
        s.frames(240);
        std::string error;
        EXPECT_NE(host::findSprite("SpaView_PTool1.png", 0, error), nullptr) << error;  // the next stage
        live = summary(host.trace());
        script = scriptOf(s.recorder, 260);
    }
    EXPECT_EQ(script.find("FruitBowel"), std::string::npos) << script;
    replayed(script, live);
}

}  // namespace
