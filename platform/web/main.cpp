// The game's entry in a browser page. main() makes the page's one WebPageApp and hands it to the page's
// script, which calls back into it (frames, input, visibility) for as long as the page lives; nothing is
// kept in a static. The test entry points drive a stepped run for the browser suite: the script's touches go
// out as real browser input, everything else through the script runner.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "engine/AppDelegate.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/common/TraceCompare.h"
#include "platform/web/WebHost.h"

extern "C" {
// The page's CSS size and device pixel ratio now.
void zb_page_metrics(int* cssWidth, int* cssHeight, double* pixelRatio);
// Hands the app to the page's script, which starts its animation frames and listeners.
void zb_page_started(void* app, int test);
}

namespace {

constexpr const char* kTracePath = "/trace.jsonl";

const char* commandKind(host::CommandType type) {
    switch (type) {
        case host::CommandType::Wait:
            return "wait";
        case host::CommandType::Down:
            return "down";
        case host::CommandType::Move:
            return "move";
        case host::CommandType::Up:
            return "up";
        case host::CommandType::Cancel:
            return "cancel";
        case host::CommandType::Tap:
            return "tap";
        case host::CommandType::Drag:
            return "drag";
        case host::CommandType::Back:
            return "back";
        case host::CommandType::Background:
            return "background";
        case host::CommandType::Foreground:
            return "foreground";
        case host::CommandType::Gate:
            return "gate";
        case host::CommandType::Restart:
            return "restart";
        case host::CommandType::Signal:
        case host::CommandType::WaitFor:
            return "signal";
        default:
            return "other";
    }
}

std::string number(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

}  // namespace

struct WebPageApp {
    std::unique_ptr<host::WebHost> host;
    engine::AppDelegate* app = nullptr;
    // A stepped test's script and its runner.
    host::Script script;
    std::unique_ptr<host::ScriptRunner> runner;
    std::string reply;  // the last text handed to the page, valid until the next call
    std::vector<uint32_t> expected;
};

extern "C" {

EMSCRIPTEN_KEEPALIVE void zb_web_frame(WebPageApp* page, double nowMs) {
    page->host->animationFrame(nowMs);
}

EMSCRIPTEN_KEEPALIVE void zb_web_pointer(WebPageApp* page, int phase, int pointerId, double x, double y) {
    page->host->pointer(static_cast<host::WebHost::Phase>(phase), pointerId, x, y);
}

EMSCRIPTEN_KEEPALIVE void zb_web_back(WebPageApp* page) {
    page->host->backKey();
}

EMSCRIPTEN_KEEPALIVE void zb_web_visible(WebPageApp* page, int visible) {
    if (visible) {
        page->host->enterForeground();
    } else {
        page->host->enterBackground();
    }
}

EMSCRIPTEN_KEEPALIVE void zb_web_page(WebPageApp* page, int cssWidth, int cssHeight, double pixelRatio) {
    page->host->setPage(cssWidth, cssHeight, pixelRatio);
}

// Where the canvas sits, "x y width height" in CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* zb_web_canvas_place(WebPageApp* page) {
    const host::WebHost::CanvasPlace p = page->host->canvasPlace();
    page->reply = number(p.x) + " " + number(p.y) + " " + number(p.width) + " " + number(p.height);
    return page->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE unsigned zb_web_pointer_events(WebPageApp* page) {
    return page->host->pointerEvents();
}

EMSCRIPTEN_KEEPALIVE int zb_web_in_background(WebPageApp* page) {
    return page->host->isInBackground() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE unsigned zb_web_frame_count(WebPageApp* page) {
    return page->host->frame();
}

// A stored whole number as the store reads it back ("" when there is none).
EMSCRIPTEN_KEEPALIVE const char* zb_web_setting(WebPageApp* page, const char* key) {
    engine::SettingsStore* store = engine::SettingsStore::instance();
    page->reply = store->hasKey(key) ? std::to_string(store->getInt(key)) : "";
    return page->reply.c_str();
}

// Test mode: parses a script and answers one line per command, "index kind frames steps".
EMSCRIPTEN_KEEPALIVE const char* zb_test_load(WebPageApp* page, const char* text, const char* name) {
    std::string error;
    page->runner.reset();
    if (!host::Script::parse(text, name, page->script, error)) {
        page->reply = "error " + error;
        return page->reply.c_str();
    }
    page->runner = std::make_unique<host::ScriptRunner>(*page->host, page->script);
    page->reply.clear();
    const double interval = page->host->frameInterval();
    const auto& commands = page->script.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const host::Command& c = commands[i];
        const long long frames = c.frames >= 0 ? c.frames : std::llround(c.seconds / interval);
        page->reply += std::to_string(i) + " " + commandKind(c.type) + " " + std::to_string(frames) + " " +
                       std::to_string(c.steps) + " " + std::to_string(c.touchId) + " " +
                       std::to_string(c.line) + "\n";
    }
    return page->reply.c_str();
}

// Runs frames as a script's wait does; the number of frames run.
EMSCRIPTEN_KEEPALIVE int zb_test_step(WebPageApp* page, int count) {
    int done = 0;
    for (; done < count; ++done) {
        // As the script runner does: an encoder's picture is ready before the next frame.
        engine::PngWriter::instance().waitIdle();
        if (!page->host->stepFrame()) break;
    }
    return done;
}

EMSCRIPTEN_KEEPALIVE void zb_test_present(WebPageApp* page) {
    page->host->present();
}

// Carries out a command that is not a touch or a wait; "" when done, else what went wrong.
EMSCRIPTEN_KEEPALIVE const char* zb_test_run(WebPageApp* page, int index) {
    const auto& commands = page->script.commands();
    if (!page->runner || index < 0 || static_cast<size_t>(index) >= commands.size()) {
        page->reply = "no such command";
    } else {
        page->reply = page->runner->runCommand(commands[static_cast<size_t>(index)]);
        if (!page->reply.empty())
            page->reply = page->script.name() + ":" +
                          std::to_string(commands[static_cast<size_t>(index)].line) + ": " + page->reply;
    }
    return page->reply.c_str();
}

// Where a touch command aims (end 0: its point, 1: a drag's end), "x y" in the frame's view pixels, or
// "error …".
EMSCRIPTEN_KEEPALIVE const char* zb_test_aim(WebPageApp* page, int index, int end) {
    const auto& commands = page->script.commands();
    if (!page->runner || index < 0 || static_cast<size_t>(index) >= commands.size()) {
        page->reply = "error no such command";
        return page->reply.c_str();
    }
    const host::Command& c = commands[static_cast<size_t>(index)];
    engine::Vec2 design;
    std::string error;
    const bool aimed = end == 0 ? page->runner->aimAt(c.fromPicture, c.fromRank, c.from, design, error)
                                : page->runner->aimAt(c.toPicture, c.toRank, c.to, design, error);
    engine::ScreenView* view = engine::SceneManager::instance()->getView();
    if (!aimed || !view) {
        page->reply = "error " + page->script.name() + ":" + std::to_string(c.line) + ": " +
                      (aimed ? "there is no view to touch" : error);
        return page->reply.c_str();
    }
    const engine::Vec2 p = view->designToView(design);
    page->reply = number(p.x) + " " + number(p.y);
    return page->reply.c_str();
}

// Frame figures of the scene on screen: `count` frames each drawn whole (the last frame forgotten first),
// then `count` frames drawn as they come (only what changed), each followed by its copy into the canvas.
// Answers "full partial copyFull copyPartial" in milliseconds a frame.
EMSCRIPTEN_KEEPALIVE const char* zb_test_frame_figures(WebPageApp* page, int count) {
    engine::SceneManager* manager = engine::SceneManager::instance();
    double step[2] = {0, 0}, copy[2] = {0, 0};
    uint64_t copied[2] = {0, 0};
    for (int kind = 0; kind < 2; ++kind) {
        const uint64_t before = page->host->copiedPixels();
        for (int i = 0; i < count; ++i) {
            if (kind == 0) manager->getRenderer()->forgetLastFrame();
            const double t0 = emscripten_get_now();
            page->host->stepFrame();
            const double t1 = emscripten_get_now();
            page->host->present();
            const double t2 = emscripten_get_now();
            step[kind] += t1 - t0;
            copy[kind] += t2 - t1;
        }
        copied[kind] = page->host->copiedPixels() - before;
    }
    const double n = count > 0 ? count : 1;
    page->reply = number(step[0] / n) + " " + number(step[1] / n) + " " + number(copy[0] / n) + " " +
                  number(copy[1] / n) + " " + number(static_cast<double>(copied[0]) / n) + " " +
                  number(static_cast<double>(copied[1]) / n);
    return page->reply.c_str();
}

// What the canvas should show now, drawn afresh: the game's last frame with the banners over it (RGBA). Null
// while a dialog or a full-screen ad is up.
EMSCRIPTEN_KEEPALIVE const uint32_t* zb_test_expected_canvas(WebPageApp* page) {
    page->expected = page->host->expectedCanvas();
    return page->expected.empty() ? nullptr : page->expected.data();
}

// The run's trace against a kept one written into the page's files; "" when they agree.
EMSCRIPTEN_KEEPALIVE const char* zb_test_compare(WebPageApp* page, const char* expectedPath) {
    std::string difference;
    page->reply = host::compareWithExpected(kTracePath, expectedPath, difference)
                      ? ""
                      : (difference.empty() ? "the traces differ" : difference);
    return page->reply.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> problems;
    const host::PageOptions options = host::parsePageOptions(argc > 1 ? argv[1] : "", problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "zumbara: %s\n", problem.c_str());
    int cssWidth = 0, cssHeight = 0;
    double ratio = 1.0;
    zb_page_metrics(&cssWidth, &cssHeight, &ratio);

    host::WebConfig config;
    if (options.screenWidth) {
        config.screenWidth = *options.screenWidth;
        config.screenHeight = *options.screenHeight;
    } else {
        host::frameSizeForPage(static_cast<int>(std::lround(cssWidth * ratio)),
                               static_cast<int>(std::lround(cssHeight * ratio)), config.screenWidth,
                               config.screenHeight);
    }
    config.seed = options.seed;
    // The packaged file holds the real resources first, then the generated placeholders.
    config.resourceRoots = {"/res", "/art"};
    config.test = options.test;
    config.tracePath = options.test ? kTracePath : "";
    config.sound = options.sound;
    config.drawEveryFrame = options.drawEveryFrame;

    auto* page = new WebPageApp;  // lives as long as the page
    page->host = std::make_unique<host::WebHost>(config);
    if (!page->host->ok()) {
        std::fprintf(stderr, "zumbara: %s\n", page->host->error().c_str());
        return 1;
    }
    page->host->setPage(cssWidth, cssHeight, ratio);
    zumbara::startGame(nullptr);
    page->app = engine::AppDelegate::instance();
    if (!page->app || !page->host->launch(*page->app)) {
        std::fprintf(stderr, "zumbara: the game did not launch\n");
        return 1;
    }
    zb_page_started(page, options.test ? 1 : 0);
    return 0;
}
