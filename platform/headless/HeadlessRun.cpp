#include "platform/headless/HeadlessRun.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/common/TemporaryDir.h"
#include "platform/headless/HeadlessHost.h"

namespace host {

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
    return options;
}

int runHeadless(const HeadlessOptions& options, const std::function<engine::AppDelegate*()>& makeApp,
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
    const RunResult result = ScriptRunner(host, script).run();
    if (result.status != kRunPassed) err << result.message << '\n';
    return result.status;
}

}  // namespace host
