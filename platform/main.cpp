// The zumbara executable: the game in a window (the default), a scripted headless run (--headless), a script
// played in the window for demos (--play), the engine demo (--demo) and the gesture lab (--gesture-lab).
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "gesture/GestureLab.h"
#include "platform/common/CommandLine.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/common/TemporaryDir.h"
#include "platform/demo/DemoApp.h"
#if ZB_DESKTOP_WINDOW
#include "platform/desktop/DesktopHost.h"
#endif
#include "platform/headless/ContactSheet.h"
#include "platform/headless/HeadlessRun.h"
#include "platform/headless/Monkey.h"

// Fontconfig (behind the overlays' text) and D-Bus (behind SDL's window) keep their state until exit.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its fixed C name, so it must stay extern "C", and
    // the used attribute keeps it although nothing here calls it. Each leak: line is matched
    // against the call stack of a leak; other leaks are still reported.
    return "leak:libfontconfig\nleak:libdbus\n";
}

namespace {

using host::CommandLine;
using host::Program;

// The gesture lab inside the smallest application that shows a scene.
class GestureLabApp final : public engine::AppDelegate {
public:
    // The design size is set on the view before the scene is created and run. A false return is
    // what the window paths report as an application that did not launch.
    bool onLaunch() override {
        engine::SceneManager* manager = engine::SceneManager::instance();
        // A view that is already in place is kept; one is created here just when there is none.
        // The design size below applies to either.
        if (!manager->getView()) manager->setView(engine::ScreenView::create("Gesture lab"));
        manager->getView()->setDesignSize(640.f, 1136.f, engine::FitPolicy::STRETCH);
        engine::Files::instance()->addSearchPath("images");
        engine::Scene* scene = GestureLab::createScene();
        if (!scene) return false;
        manager->runScene(scene);
        return true;
    }
    void onBackground() override { engine::SceneManager::instance()->pause(); }
    void onForeground() override { engine::SceneManager::instance()->resume(); }
};

// Owns whichever application runs; the game's is held by its own start-up owner.
class AppHolder {
public:
    // For the demo and the gesture lab the returned pointer belongs to this holder, so the holder
    // must outlive the run, and a second call for either of them destroys the application made
    // before. The game's pointer is not held here.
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
        // A value that no case handles gives null, which runWindow() and playInWindow() treat as a
        // failed launch.
        return nullptr;
    }

private:
    std::unique_ptr<engine::AppDelegate> own_;
};

// Needs options.monkeySeed to be set, since it is read without a test; runHeadless() makes that
// test before calling.
int runMonkey(const CommandLine& options) {
    host::MonkeyOptions monkey;
    monkey.seed = *options.monkeySeed;
    monkey.events = options.monkeyEvents;
    monkey.screenWidth = options.screenWidth.value_or(640);
    monkey.screenHeight = options.screenHeight.value_or(1136);
    // The resources folder comes before the art folder in the list, and an empty name is dropped
    // so that it does not become a root.
    for (const std::string& root : {options.resourcesDir, options.artDir}) {
        if (!root.empty()) monkey.resourceRoots.push_back(root);
    }
    monkey.tracePath = options.tracePath;
    monkey.echoLog = options.echoLog;
    monkey.memoryBudgetMiB = host::defaultMonkeyMemoryBudgetMiB();
    AppHolder apps;
    // The application is made when the host calls back, not here. The callback holds references to
    // apps and options, which both last until this call returns.
    return host::runMonkey(
        monkey, [&] { return apps.make(options.program); }, std::cerr);
}

int runHeadless(const CommandLine& options) {
    // The test is for a seed being present, not for its value, so a seed of 0 also starts the
    // monkey.
    if (options.monkeySeed) return runMonkey(options);
    AppHolder apps;
    return host::runHeadless(
        host::headlessOptions(options), [&] { return apps.make(options.program); }, std::cerr);
}

// The sheet is drawn from the game whatever program the options name.
int drawContactSheet(const CommandLine& options) {
    host::ContactSheetOptions sheet;
    sheet.outDir = options.contactSheetDir;
    sheet.resourcesDir = options.resourcesDir;
    sheet.artDir = options.artDir;
    if (options.seed) sheet.seed = *options.seed;
    // A given size replaces the whole list of shapes with that one. The height is read on the
    // strength of the width being set, so the two options have to come together.
    if (options.screenWidth) sheet.shapes = {{*options.screenWidth, *options.screenHeight}};
    AppHolder apps;
    return host::runContactSheet(
        sheet, [&] { return apps.make(Program::Game); }, std::cerr);
}

#if ZB_DESKTOP_WINDOW
// The common ground of runWindow() and playInWindow(); the latter then overrides the size and seed
// from its script.
host::DesktopConfig windowConfig(const CommandLine& options) {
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
    if (options.program == Program::Game) config.recordPath = options.recordPath;
    config.title = options.program == Program::Demo         ? "Zumbara (engine demo)"
                   : options.program == Program::GestureLab ? "Zumbara (gesture lab)"
                                                            : "Zumbara";
    return config;
}

// Needs a living host, so it is called after the run and before the host goes out of scope. A
// picture that cannot be saved is reported but does not change the exit status.
void finishWindow(host::DesktopHost& host, const CommandLine& options) {
    if (options.windowShot.empty()) return;
    std::string error;
    if (host.saveWindowShot(options.windowShot, &error)) {
        std::cerr << "zumbara: the window's picture is in " << options.windowShot << '\n';
    } else {
        std::cerr << "zumbara: cannot save the window's picture: " << error << '\n';
    }
}

int runWindow(const CommandLine& options) {
    // The host is declared before the holder, so on return the holder, with any application it
    // owns, is destroyed first and the host after it.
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
    // A positive time limits the run; zero or less hands over to run(), with no limit from here.
    if (options.exitAfter > 0) {
        host.runFor(options.exitAfter);
    } else {
        host.run();
    }
    finishWindow(host, options);
    // A recording that cannot be written turns an otherwise good run into status 1.
    if (!options.recordPath.empty()) {
        std::string error;
        if (!host.saveRecording(&error)) {
            std::cerr << "zumbara: " << error << '\n';
            return 1;
        }
        std::cerr << "zumbara: the recording is in " << options.recordPath << " (play it with --play "
                  << options.recordPath << ")\n";
    }
    return 0;
}

int playInWindow(const CommandLine& options) {
    host::Script script;
    std::string error;
    // The script is read before any window opens, since it may set the screen and the seed, and a
    // script that does not load ends here.
    if (!host::Script::load(options.playScript, script, error)) {
        std::cerr << error << '\n';
        return host::kRunBadScript;
    }
    host::DesktopConfig config = windowConfig(options);
    // The size comes from the command line, then the script, then 640 x 1136. A script for 1080 x
    // 2340 opens at that size unless the options give another.
    const engine::Size screen = script.screen().value_or(engine::Size(640.f, 1136.f));
    config.screenWidth = options.screenWidth.value_or(static_cast<int>(screen.width));
    config.screenHeight = options.screenHeight.value_or(static_cast<int>(screen.height));
    // The same order holds for the seed, ending at 1, so a script without a seed still gets a
    // fixed one, where windowConfig() would leave it unset.
    config.seed = options.seed ? *options.seed : script.seed().value_or(1);
    config.scripted = true;
    config.tracePath = options.tracePath;
    // A scratch folder for a played script, so a demo never touches the player's own progress.
    std::optional<host::TemporaryDir> scratch;
    // A data folder named in the options is used as it is. The optional is declared outside this
    // block and before the host, so the scratch folder's owner outlives the host that writes
    // there.
    if (config.writableDir.empty()) {
        scratch.emplace("zumbara-play-");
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
    // A restart cannot be carried out in the window, so it becomes an ordinary failure that names
    // the place, in the form "name:12: restart needs --headless".
    if (result.status == host::kRunRestart) {
        result = {host::kRunFailed,
                  script.name() + ":" + std::to_string(result.restartLine) + ": restart needs --headless"};
    }
    // This comes before the result is looked at, so closing the window early counts as a failure
    // whatever the runner returned, and no window picture is saved.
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
#else
// A build without the desktop window (the web build's runner under node) plays headless only.
int noWindow() {
    // Status 2 is also what main() returns for a command line it cannot parse.
    std::cerr << "zumbara: this build has no window; run it with --headless or --contact-sheet\n";
    return 2;
}
int runWindow(const CommandLine&) {
    return noWindow();
}
int playInWindow(const CommandLine&) {
    return noWindow();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    // Both folders are filled in before parsing, so the parser starts from the built-in paths.
    options.resourcesDir = ZB_RESOURCE_DIR;
    options.artDir = ZB_GENERATED_DIR;
    std::string error;
    if (!host::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "zumbara: " << error << "\n" << host::commandLineUsage();
        return 2;
    }
    if (options.help) {
        std::cout << host::commandLineUsage();
        return 0;
    }
    int status = 0;
    // The order decides when several modes are set: the contact sheet comes first, then headless,
    // then a played script, and the plain window is what remains.
    if (!options.contactSheetDir.empty()) {
        status = drawContactSheet(options);
    } else if (options.headless) {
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
