// A whole game as the playthrough plays it, every frame drawn, at 1080 x 1920: each frame's cost (the scene's
// update and its drawing) grouped by the activity on screen, and the longest frame of the game with the scene
// changes in it. The activity figures measure one scene's own work on a steady frame; this one measures what
// a player meets, tools picked up, particles, hints and fades included.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "app/Startup.h"
#include "bench/BenchWorld.h"
#include "bench/Registry.h"
#include "engine/AppDelegate.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/common/SceneName.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/headless/HeadlessHost.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Which activity a scene's layer belongs to; the shell's screens are one group.
std::string activityOf(const std::string& scene) {
    static const std::map<std::string, std::string> kActivities = {
        {"LoadingScreen", "shell screens"},
        {"MainScreen", "shell screens"},
        {"LevelScreen", "shell screens"},
        {"SpaView", "spa"},
        {"MakeupView", "makeup"},
        {"MahendiView", "mehndi"},
        {"MahendiMacking", "mehndi"},
        {"HairStyleSelection", "hairstyle"},
        {"HairStyleView", "hairstyle"},
        {"HaldiView", "haldi"},
        {"CardWriting", "card"},
        {"MandapDecoration", "mandap"},
        {"GirlDressup", "bride"},
        {"BoyDressup", "groom"},
    };
    const auto found = kActivities.find(scene);
    return found == kActivities.end() ? scene : found->second;
}

struct FrameTime {
    double updateMs = 0, drawMs = 0;
    double total() const { return updateMs + drawMs; }
};

struct PlayedFrames {
    std::map<std::string, std::vector<FrameTime>> byActivity;
    std::vector<FrameTime> sceneChanges;
    FrameTime longest;
    std::string longestWhere;
    unsigned frames = 0;
};

// The headless host as the script runner sees it, with every frame's cost taken down and put with the
// activity on screen. A fade's frames are those of the scene it leaves (they are frames of play like any
// other); the frame in which the running scene is replaced, where the next one is built, is a scene change.
class TimedHost final : public host::HostControl {
public:
    TimedHost(host::HeadlessHost& host, PlayedFrames& out) : host_(host), out_(out) {}

    bool stepFrame() override {
        engine::SceneManager* manager = engine::SceneManager::instance();
        const engine::Scene* before = manager->runningScene();
        const std::string name = host::currentSceneName();
        const unsigned frameNumber = manager->getTotalFrames();
        const Clock::time_point start = Clock::now();
        const bool going = host_.stepFrame();
        const double wall = msSince(start);
        // Once the game has ended no frame runs.
        if (manager->getTotalFrames() == frameNumber) return going;
        const engine::Scene* after = manager->runningScene();
        // The host's own share of the frame (the ad network, the trace) counts as update.
        const engine::SceneManager::FrameCost& cost = manager->lastFrameCost();
        const FrameTime frame{std::max(cost.updateMs, wall - cost.drawMs), cost.drawMs};
        const bool change = before != after;
        const std::string group = change ? "scene changes" : activityOf(name);
        (change ? out_.sceneChanges : out_.byActivity[group]).push_back(frame);
        if (frame.total() > out_.longest.total()) {
            out_.longest = frame;
            out_.longestWhere =
                (change ? "a scene change from " + name : name) + ", frame " + std::to_string(out_.frames);
        }
        ++out_.frames;
        return going;
    }
    double frameInterval() const override { return host_.frameInterval(); }
    bool takeScreenshot(const std::string& fileName, std::string* error) override {
        return host_.takeScreenshot(fileName, error);
    }
    std::vector<host::DialogInfo> openDialogs() const override { return host_.openDialogs(); }
    bool answerDialog(host::DialogAnswer answer, std::string* error) override {
        return host_.answerDialog(answer, error);
    }
    void enterBackground() override { host_.enterBackground(); }
    void enterForeground() override { host_.enterForeground(); }
    host::SimAdNetwork& ads() override { return host_.ads(); }
    host::Trace& trace() override { return host_.trace(); }

private:
    host::HeadlessHost& host_;
    PlayedFrames& out_;
};

// Plays the script through, a restart as a new host on the same data folder; "" when it passed.
std::string play(const std::string& scriptPath, int width, int height, PlayedFrames& out) {
    host::Script script;
    std::string error;
    if (!host::Script::load(scriptPath, script, error)) return error;
    const std::string data = workDir() + "/realplay";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    GameSession::end();
    int afterLine = 0;
    for (;;) {
        host::HeadlessConfig config;
        config.screenWidth = width;
        config.screenHeight = height;
        config.seed = script.seed().value_or(1);
        config.resourceRoots = {ZB_RESOURCE_DIR, ZB_GENERATED_DIR};
        config.writableDir = data;
        config.shotsDir = data + "/shots";
        engine::setLogSink([](const std::string&) {});
        zumbara::startGame(nullptr);
        host::HeadlessHost headless(config);
        if (!headless.ok()) return headless.error();
        if (!headless.launch(*engine::AppDelegate::instance())) return "the game did not launch";
        TimedHost timed(headless, out);
        const host::RunResult result = host::ScriptRunner(timed, script).run(afterLine);
        if (result.status == host::kRunRestart) {
            afterLine = result.restartLine;
            continue;
        }
        return result.status == host::kRunPassed ? "" : result.message;
    }
}

std::vector<double> totals(const std::vector<FrameTime>& frames, double FrameTime::*part = nullptr) {
    std::vector<double> ms;
    ms.reserve(frames.size());
    for (const FrameTime& f : frames) ms.push_back(part ? f.*part : f.total());
    return ms;
}

double p99Of(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return percentile(ms, 0.99);
}

void realPlay(benchmark::State& state, const std::string& script, const ScreenCase& screen) {
    const std::string size = sizeName(screen);
    const std::string longestName = "real play, longest frame of the game " + size;
    PlayedFrames frames;
    std::string failed;
    for (auto _ : state) {
        frames = PlayedFrames{};
        const Clock::time_point start = Clock::now();
        failed = play(script, screen.width, screen.height, frames);
        state.SetIterationTime(msSince(start) / 1000.0);
    }
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        recordSkipped(longestName, failed);
        return;
    }
    const auto note = [](const std::vector<FrameTime>& group) {
        const auto worst =
            std::max_element(group.begin(), group.end(),
                             [](const FrameTime& a, const FrameTime& b) { return a.total() < b.total(); });
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "worst %.2f ms (update %.2f, drawing %.2f); p99 update %.2f, drawing %.2f",
                      worst->total(), worst->updateMs, worst->drawMs,
                      p99Of(totals(group, &FrameTime::updateMs)), p99Of(totals(group, &FrameTime::drawMs)));
        return std::string(buf);
    };
    for (const auto& [activity, group] : frames.byActivity) {
        Figure& f = record("real play, " + activity + " " + size, totals(group), size);
        f.budget = Budget{screen.frameBudgetMs, Stat::P99};
        f.note = note(group);
    }
    if (!frames.sceneChanges.empty()) {
        Figure& f = record("real play, scene changes " + size, totals(frames.sceneChanges), size);
        f.note = note(frames.sceneChanges);
    }
    Figure& longest = recordValue(longestName, frames.longest.total(), "ms");
    // A frame of a 60 Hz screen.
    longest.budget = Budget{1000.0 / 60.0};
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s (update %.2f, drawing %.2f), of %u frames",
                  frames.longestWhere.c_str(), frames.longest.updateMs, frames.longest.drawMs, frames.frames);
    longest.note = buf;
}

}  // namespace

void registerRealPlay() {
    const std::string playthroughs = std::string(ZB_SOURCE_DIR) + "/tests/playthroughs/";
    // The brief run shows that the measurement works, on one short level.
    const std::string script = playthroughs + (mode().brief ? "level08_mandap.zs" : "full_game.zs");
    const ScreenCase screen = kScreens[1];
    add("real play " + sizeName(screen), 1,
        [script, screen](benchmark::State& s) { realPlay(s, script, screen); });
}

}  // namespace bench
