// The zumbara executable: the game in a window (the default), a scripted headless run (--headless), a script
// played in the window for demos (--play), the engine demo (--demo) and the gesture lab (--gesture-lab).
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/Startup.h"
#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "gesture/GestureLab.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/demo/DemoApp.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/headless/HeadlessRun.h"

// Fontconfig (behind the overlays' text) and D-Bus (behind SDL's window) keep their state until exit.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus\n";
}

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  zumbara [options]                 the game in a window\n"
    "  zumbara --play FILE [options]     plays a script in the window\n"
    "  zumbara --headless --script FILE [--trace FILE] [--shots DIR] [options]\n"
    "                                    runs a script without a window, writing a trace and screenshots\n"
    "options:\n"
    "  --screen WxH        the phone screen to show, in pixels (default 640x1136)\n"
    "  --seed N            the random seed\n"
    "  --resources DIR     the real assets (default: the source tree's resources/)\n"
    "  --art DIR           the generated placeholder art (default: the build's generated-resources/)\n"
    "  --data DIR          where the game keeps its settings and pictures\n"
    "  --demo              the engine demo instead of the game\n"
    "  --gesture-lab       the gesture lab instead of the game (hold Shift or Ctrl for a mirrored second "
    "finger,\n"
    "                      Space for the lab's own mirror)\n"
    "  --no-sound          play silently\n"
    "  --exit-after SEC    close the window after that many seconds\n"
    "  --window-shot FILE  save what the window shows as a PNG when it closes\n";

enum class Program { Game, Demo, GestureLab };

struct Options {
    Program program = Program::Game;
    bool headless = false;
    std::string playScript;
    std::string tracePath;
    std::string shotsDir;
    std::string resourcesDir = ZB_RESOURCE_DIR;
    std::string artDir = ZB_GENERATED_DIR;
    std::string dataDir;
    std::optional<int> screenWidth, screenHeight;
    std::optional<uint64_t> seed;
    bool sound = true;
    double exitAfter = 0;
    std::string windowShot;
    // What --headless hands to the headless runner as it stands.
    std::vector<std::string> headlessArgs;
};

// The gesture lab inside the smallest application that shows a scene.
class GestureLabApp final : public engine::AppDelegate {
public:
    bool onLaunch() override {
        engine::SceneManager* director = engine::SceneManager::instance();
        if (!director->getView()) director->setView(engine::ScreenView::create("Gesture lab"));
        director->getView()->setDesignSize(640.f, 1136.f, engine::FitPolicy::STRETCH);
        engine::Files::instance()->addSearchPath("images");
        engine::Scene* scene = GestureLab::createScene();
        if (!scene) return false;
        director->runScene(scene);
        return true;
    }
    void onBackground() override { engine::SceneManager::instance()->pause(); }
    void onForeground() override { engine::SceneManager::instance()->resume(); }
};

// Owns whichever application runs; the game's is held by its own start-up owner.
class AppHolder {
public:
    engine::AppDelegate* make(Program program) {
        switch (program) {
            case Program::Demo:
                own_ = std::make_unique<demo::DemoApp>();
                return own_.get();
            case Program::GestureLab:
                own_ = std::make_unique<GestureLabApp>();
                return own_.get();
            case Program::Game:
                zumbara::startGame(nullptr);
                return engine::AppDelegate::instance();
        }
        return nullptr;
    }

private:
    std::unique_ptr<engine::AppDelegate> own_;
};

bool parseArgs(int argc, char** argv, Options& out, std::string& error) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--demo") {
            out.program = Program::Demo;
        } else if (arg == "--gesture-lab") {
            out.program = Program::GestureLab;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--no-sound") {
            out.sound = false;
        } else if (arg == "--echo-log" || arg == "--remove-data") {
            out.headlessArgs.push_back(arg);
        } else if (arg == "--play") {
            if (!value(out.playScript)) return false;
        } else if (arg == "--window-shot") {
            if (!value(out.windowShot)) return false;
        } else if (arg == "--exit-after") {
            if (!value(v)) return false;
            char* end = nullptr;
            out.exitAfter = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || out.exitAfter <= 0) {
                error = "--exit-after wants a number of seconds, got \"" + v + "\"";
                return false;
            }
        } else if (arg == "--script" || arg == "--trace" || arg == "--shots" || arg == "--screen" ||
                   arg == "--seed" || arg == "--resources" || arg == "--art" || arg == "--data" ||
                   arg == "--resume-after") {
            if (!value(v)) return false;
            out.headlessArgs.push_back(arg);
            out.headlessArgs.push_back(v);
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    // One reading of the shared options, so both hosts understand them alike.
    host::HeadlessOptions shared;
    shared.resourcesDir = out.resourcesDir;
    shared.artDir = out.artDir;
    shared.shotsDir = "";
    if (!host::parseHeadlessArgs(out.headlessArgs, shared, error)) return false;
    out.tracePath = shared.tracePath;
    out.shotsDir = shared.shotsDir;
    out.resourcesDir = shared.resourcesDir;
    out.artDir = shared.artDir;
    out.dataDir = shared.dataDir;
    out.screenWidth = shared.screenWidth;
    out.screenHeight = shared.screenHeight;
    out.seed = shared.seed;
    if (!shared.scriptPath.empty() && !out.headless) {
        error = "--script belongs to --headless; use --play FILE to play a script in the window";
        return false;
    }
    if (out.headless && !out.playScript.empty()) {
        error = "--play shows a script in the window; without a window use --headless --script FILE";
        return false;
    }
    return true;
}

int runHeadless(const Options& options) {
    host::HeadlessOptions headless;
    headless.resourcesDir = options.resourcesDir;
    headless.artDir = options.artDir;
    std::string error;
    if (!host::parseHeadlessArgs(options.headlessArgs, headless, error)) {
        std::cerr << "zumbara: " << error << '\n';
        return host::kRunBadScript;
    }
    if (headless.shotsDir.empty()) headless.shotsDir = ".";
    AppHolder apps;
    return host::runHeadless(
        headless, [&] { return apps.make(options.program); }, std::cerr);
}

// A scratch folder for a played script, so a demo never touches the player's own progress.
class ScratchDir {
public:
    ScratchDir() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "zumbara-play-XXXXXX").string();
        if (ec) pattern = "/tmp/zumbara-play-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

host::DesktopConfig windowConfig(const Options& options) {
    host::DesktopConfig config;
    config.screenWidth = options.screenWidth.value_or(640);
    config.screenHeight = options.screenHeight.value_or(1136);
    config.seed = options.seed;
    for (const std::string& root : {options.resourcesDir, options.artDir}) {
        if (!root.empty()) config.resourceRoots.push_back(root);
    }
    config.writableDir = options.dataDir;
    config.shotsDir = options.shotsDir;
    config.mirrorFinger = options.program == Program::GestureLab;
    config.sound = options.sound;
    config.title = options.program == Program::Demo         ? "Zumbara (engine demo)"
                   : options.program == Program::GestureLab ? "Zumbara (gesture lab)"
                                                            : "Zumbara";
    return config;
}

void finishWindow(host::DesktopHost& host, const Options& options) {
    if (options.windowShot.empty()) return;
    std::string error;
    if (host.saveWindowShot(options.windowShot, &error)) {
        std::cerr << "zumbara: the window's picture is in " << options.windowShot << '\n';
    } else {
        std::cerr << "zumbara: cannot save the window's picture: " << error << '\n';
    }
}

int runWindow(const Options& options) {
    host::DesktopHost host(windowConfig(options));
    if (!host.ok()) {
        std::cerr << "zumbara: " << host.error() << '\n';
        return 1;
    }
    AppHolder apps;
    engine::AppDelegate* app = apps.make(options.program);
    if (!app || !host.launch(*app)) {
        std::cerr << "zumbara: the application did not launch\n";
        return 1;
    }
    if (options.exitAfter > 0) {
        host.runFor(options.exitAfter);
    } else {
        host.run();
    }
    finishWindow(host, options);
    return 0;
}

int playInWindow(const Options& options) {
    host::Script script;
    std::string error;
    if (!host::Script::load(options.playScript, script, error)) {
        std::cerr << error << '\n';
        return host::kRunBadScript;
    }
    host::DesktopConfig config = windowConfig(options);
    const engine::Size screen = script.screen().value_or(engine::Size(640.f, 1136.f));
    config.screenWidth = options.screenWidth.value_or(static_cast<int>(screen.width));
    config.screenHeight = options.screenHeight.value_or(static_cast<int>(screen.height));
    config.seed = options.seed ? *options.seed : script.seed().value_or(1);
    config.scripted = true;
    config.tracePath = options.tracePath;
    std::optional<ScratchDir> scratch;
    if (config.writableDir.empty()) {
        scratch.emplace();
        config.writableDir = scratch->path();
    }
    if (config.shotsDir.empty()) config.shotsDir = ".";
    host::DesktopHost host(config);
    if (!host.ok()) {
        std::cerr << "zumbara: " << host.error() << '\n';
        return host::kRunBadScript;
    }
    AppHolder apps;
    engine::AppDelegate* app = apps.make(options.program);
    if (!app || !host.launch(*app)) {
        std::cerr << options.playScript << ": the application did not launch\n";
        return host::kRunFailed;
    }
    host::RunResult result = host::ScriptRunner(host, script).run();
    if (result.status == host::kRunRestart) {
        result = {host::kRunFailed,
                  script.name() + ":" + std::to_string(result.restartLine) + ": restart needs --headless"};
    }
    if (host.isQuitRequested()) {
        std::cerr << "zumbara: the window was closed before the script ended\n";
        return host::kRunFailed;
    }
    finishWindow(host, options);
    if (result.status != host::kRunPassed) {
        std::cerr << result.message << '\n';
    } else {
        std::cerr << options.playScript << ": played to the end\n";
    }
    return result.status;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    Options options;
    std::string error;
    if (!parseArgs(argc, argv, options, error)) {
        std::cerr << "zumbara: " << error << "\n" << kUsage;
        return 2;
    }
    int status = 0;
    if (options.headless) {
        status = runHeadless(options);
    } else if (!options.playScript.empty()) {
        status = playInWindow(options);
    } else {
        status = runWindow(options);
    }
    // The engine's process-wide state goes before the statics that it may still reach.
    engine::Audio::destroyInstance();
    return status;
}
