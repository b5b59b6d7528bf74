#include "platform/headless/HeadlessRun.h"

#include <stdlib.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/common/TemporaryDir.h"
#include "platform/common/TraceCompare.h"
#include "platform/headless/HeadlessHost.h"

namespace host {
namespace {

#ifdef __EMSCRIPTEN__
// Under node there is no exec: the same module runs again as a child of this process under the same node, and
// this process then ends with the child's status (std::_Exit: nothing of the game's state is flushed).
// clang-format off
EM_JS(int, zbRunModuleAgain, (const char* argsJson), {
    const args = JSON.parse(UTF8ToString(argsJson));
    const child = require("child_process").spawnSync(
        process.execPath, process.execArgv.concat([process.argv[1]], args), {stdio: "inherit"});
    return typeof child.status == "number" ? child.status : 1;
});
// clang-format on

std::string jsonStrings(const std::vector<std::string>& words) {
    std::string out = "[";
    for (const std::string& w : words) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (const char c : w) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "]";
}
#endif

// The script's "restart": the game is dropped as a killed process is, with no flush, no exit routine and no
// destructor (the process image is replaced), and launched again on the same data folder, going on after
// the restart's line. Returns only when the new process cannot be started.
int restartProcess(const HeadlessOptions& options, const HeadlessConfig& config, int line, bool ownsData,
                   Trace& trace, std::ostream& err) {
#ifdef __EMSCRIPTEN__
    std::vector<std::string> args;  // the module's own arguments: node and the module are the child's too
#else
    const char* emulator = std::getenv(kRelaunchEmulatorVariable);
    std::vector<std::string> args = relaunchCommand(emulator ? emulator : "");
#endif
    args.insert(args.end(), {"--headless", "--script", options.scriptPath, "--data", config.writableDir,
                             "--resume-after", std::to_string(line), "--screen",
                             std::to_string(config.screenWidth) + "x" + std::to_string(config.screenHeight),
                             "--seed", std::to_string(config.seed)});
    const auto add = [&args](const char* option, const std::string& value) {
        if (value.empty()) return;
        args.push_back(option);
        args.push_back(value);
    };
    add("--trace", options.tracePath);
    add("--shots", options.shotsDir);
    add("--resources", options.resourcesDir);
    add("--art", options.artDir);
    add("--expect-trace", options.expectTrace);
    add("--write-expected", options.writeExpected);
    if (options.echoLog) args.push_back("--echo-log");
    if (options.checkDamage) args.push_back("--check-damage");
    if (options.drawForShotsOnly) args.push_back("--draw-for-shots");
    if (ownsData) args.push_back("--remove-data");
    trace.closeFile();  // the trace's lines so far are the run's, not the game's state
#ifdef __EMSCRIPTEN__
    (void)err;  // the child reports for itself
    std::_Exit(zbRunModuleAgain(jsonStrings(args).c_str()));
#else
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // execvp only for an emulator named without a path: it would hand a file it cannot run to the shell.
    if (args.front().find('/') != std::string::npos) {
        ::execv(argv[0], argv.data());
    } else {
        ::execvp(argv[0], argv.data());
    }
    err << options.scriptPath << ":" << line
        << ": restart: cannot start the game again: " << std::strerror(errno) << '\n';
    return kRunFailed;
#endif
}

}  // namespace

std::vector<std::string> relaunchCommand(const std::string& emulator) {
    std::vector<std::string> command;
    std::istringstream words(emulator);
    for (std::string word; words >> word;) command.push_back(word);
    if (command.empty()) return {"/proc/self/exe"};
    // The emulator's own /proc/self/exe would be the emulator; the game's file is what it reports to us.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    command.push_back(ec ? std::string("/proc/self/exe") : self.string());
    return command;
}

HeadlessOptions headlessOptions(const CommandLine& line) {
    HeadlessOptions options;
    options.scriptPath = line.scriptPath;
    options.tracePath = line.tracePath;
    if (!line.shotsDir.empty()) options.shotsDir = line.shotsDir;
    options.dataDir = line.dataDir;
    options.resourcesDir = line.resourcesDir;
    options.artDir = line.artDir;
    options.screenWidth = line.screenWidth;
    options.screenHeight = line.screenHeight;
    options.seed = line.seed;
    options.echoLog = line.echoLog;
    options.expectTrace = line.expectTrace;
    options.writeExpected = line.writeExpected;
    options.resumeAfterLine = line.resumeAfterLine;
    options.removeDataAtEnd = line.removeDataAtEnd;
    options.checkDamage = line.checkDamage;
    options.drawForShotsOnly = line.drawForShotsOnly;
    return options;
}

namespace {

// The run itself; the host (and its trace file) is gone when it returns.
int playScript(const HeadlessOptions& options, const std::function<engine::AppDelegate*()>& makeApp,
               std::ostream& err) {
    if (options.scriptPath.empty()) {
        err << "a headless run needs --script FILE\n";
        return kRunBadScript;
    }
    Script script;
    std::string error;
    if (!Script::load(options.scriptPath, script, error)) {
        err << error << '\n';
        return kRunBadScript;
    }

    HeadlessConfig config;
    const engine::Size screen = script.screen().value_or(engine::Size(640.f, 1136.f));
    config.screenWidth = options.screenWidth.value_or(static_cast<int>(screen.width));
    config.screenHeight = options.screenHeight.value_or(static_cast<int>(screen.height));
    config.seed = options.seed ? *options.seed : script.seed().value_or(1);
    for (const std::string& root : {options.resourcesDir, options.artDir}) {
        if (!root.empty()) config.resourceRoots.push_back(root);
    }
    std::optional<TemporaryDir> scratch;
    if (options.dataDir.empty()) {
        scratch.emplace("zumbara-run-");
        if (scratch->path().empty()) {
            err << "cannot create a temporary folder for the run's data; give one with --data DIR\n";
            return kRunBadScript;
        }
    }
    config.writableDir = options.dataDir.empty() ? scratch->path() : options.dataDir;
    config.shotsDir = options.shotsDir;
    config.tracePath = options.tracePath;
    config.echoLog = options.echoLog;
    config.appendTrace = options.resumeAfterLine > 0;
    // The damage check compares the frames drawn, so it needs every one.
    config.drawEveryFrame = options.checkDamage || !options.drawForShotsOnly;

    // After the host is gone (it writes the settings at its end).
    struct RemoveAtEnd {
        std::string dir;
        ~RemoveAtEnd() {
            std::error_code ec;
            if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        }
    } removeAtEnd{options.removeDataAtEnd ? config.writableDir : ""};
    HeadlessHost host(config);
    if (!host.ok()) {
        err << host.error() << '\n';
        return kRunBadScript;
    }
    engine::AppDelegate* app = makeApp ? makeApp() : nullptr;
    if (!app) {
        err << "there is no application to run\n";
        return kRunBadScript;
    }
    if (!host.launch(*app)) {
        err << options.scriptPath << ": the application did not launch\n";
        return kRunFailed;
    }
    auto* cairo = dynamic_cast<engine::CairoRenderer*>(engine::SceneManager::instance()->getRenderer());
    if (options.checkDamage && cairo) cairo->setDamageCheck(true);
    RunResult result = ScriptRunner(host, script).run(options.resumeAfterLine);
    if (options.checkDamage && cairo && cairo->getDamageCheckFailures() > 0 &&
        result.status != kRunBadScript) {
        result.status = kRunFailed;
        result.message =
            options.scriptPath + ": " + std::to_string(cairo->getDamageCheckFailures()) + " of " +
            std::to_string(cairo->getDamageCheckedFrames()) +
            " frames drawn in part differ from their full redraw (the log names the first pixel)";
    } else if (options.checkDamage && cairo) {
        engine::log("damage check: %zu frames drawn in part, each equal to its full redraw",
                    cairo->getDamageCheckedFrames());
    }
    if (result.status == kRunRestart) {
        return restartProcess(options, config, result.restartLine,
                              scratch.has_value() || options.removeDataAtEnd, host.trace(), err);
    }
    if (result.status != kRunPassed) err << result.message << '\n';
    return result.status;
}

}  // namespace

int runHeadless(const HeadlessOptions& options, const std::function<engine::AppDelegate*()>& makeApp,
                std::ostream& err) {
    // The host is gone when this returns, so its trace file is finished before it is read below.
    // Any status but passed leaves the expected trace unwritten and uncompared.
    const int status = playScript(options, makeApp, err);
    if (status != kRunPassed) return status;
    std::string message;
    if (!options.writeExpected.empty()) {
        if (!writeExpectedTrace(options.tracePath, options.writeExpected, message)) {
            err << message << '\n';
            return kRunBadScript;
        }
        err << options.writeExpected << ": written from " << options.tracePath << '\n';
    }
    if (!options.expectTrace.empty() &&
        !compareWithExpected(options.tracePath, options.expectTrace, message)) {
        err << message;
        return kRunFailed;
    }
    return status;
}

}  // namespace host
