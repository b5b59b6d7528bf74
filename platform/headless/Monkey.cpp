/*
 * Plays a seeded stream of random script commands into the headless game and stops at the first
 * failure found. For an event, runMonkey looks at the scene, dialogs and parental gate, asks
 * MonkeyGenerator for a few script lines, then parses and runs them through ScriptRunner on a
 * WatchedHost. After that the loop and gate watches read the new trace entries and the memory
 * budget is tested. WatchedHost stamps a shared heartbeat as frames finish, and HangWatchdog reads
 * it on its own thread. The host must be up before progress is seeded, and progress seeded before
 * the game launches.
 */
#include "platform/headless/Monkey.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <ostream>
#include <thread>

#include "engine/AppDelegate.h"
#include "engine/GateBoard.h"
#include "engine/SettingsStore.h"
#include "platform/common/SceneName.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/common/TemporaryDir.h"
#include "platform/common/Trace.h"
#include "platform/headless/HeadlessHost.h"

namespace host {
namespace {

// Levels are numbered from 1, so this opens the keys levelNum1 to levelNum10.
constexpr int kLevels = 10;
// A scene left alone this long is left through the back key, so a short run still visits many scenes.
constexpr int kEventsBeforeLeaving = 40;

// The arguments all arrive as doubles, ints included, so a format may use only floating
// conversions such as %.0f; %d would be undefined. Arguments the format does not use are ignored,
// and text past 159 characters is cut off.
std::string fmt(const char* format, double a, double b = 0, double c = 0, double d = 0, double e = 0,
                double f = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d, e, f);
    return text;
}

// The host as the runner sees it, with a heartbeat at every frame for the hang watchdog.
class WatchedHost final : public HostControl {
public:
    WatchedHost(HeadlessHost& host, std::atomic<long long>& beat) : host_(host), beat_(beat) {}
    bool stepFrame() override {
        // The beat is stored after the frame returns, so a frame that hangs leaves the old time
        // standing and the watchdog sees it age.
        const bool going = host_.stepFrame();
        beat_.store(std::chrono::steady_clock::now().time_since_epoch().count());
        ++frames;
        return going;
    }
    double frameInterval() const override { return host_.frameInterval(); }
    bool takeScreenshot(const std::string& fileName, std::string* error) override {
        return host_.takeScreenshot(fileName, error);
    }
    std::vector<DialogInfo> openDialogs() const override { return host_.openDialogs(); }
    bool answerDialog(DialogAnswer answer, std::string* error) override {
        return host_.answerDialog(answer, error);
    }
    void enterBackground() override { host_.enterBackground(); }
    void enterForeground() override { host_.enterForeground(); }
    SimAdNetwork& ads() override { return host_.ads(); }
    Trace& trace() override { return host_.trace(); }

    long long frames = 0;

private:
    HeadlessHost& host_;
    std::atomic<long long>& beat_;
};

// Ends the process when no frame comes for kHangSeconds: a hung frame cannot be interrupted from inside.
class HangWatchdog {
public:
    // The heartbeat, and whatever describe refers to, must outlive this object, since the thread
    // reads both until the destructor has joined it.
    HangWatchdog(std::atomic<long long>& beat, std::function<std::string()> describe)
        : beat_(beat), describe_(std::move(describe)), thread_([this] { watch(); }) {}
    ~HangWatchdog() {
        {
            // Setting stop_ under the mutex keeps it from slipping in between the thread's test
            // and its wait; the wake-up would then be missed and the join held up until the next
            // poll.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Wakes four times a second to look at the heartbeat; the wait gives true, and the loop
        // ends, only once stop_ is set.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stop_; })) {
            // The beat holds raw steady_clock ticks, so it is turned back through the same clock's
            // duration type.
            const auto last =
                std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(beat_.load()));
            const double quiet =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count();
            if (quiet < kHangSeconds) continue;
            const std::string text =
                "monkey: hang: no frame for " + fmt("%.0f", quiet) + " s; " + describe_();
            std::fprintf(stderr, "%s\n", text.c_str());
            std::fflush(stderr);
            // _exit runs no destructors and no exit handlers, which could block on the hung
            // thread's state; the message is therefore flushed by hand first.
            _exit(kRunFailed);
        }
    }

    std::atomic<long long>& beat_;
    std::function<std::string()> describe_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    // Declared last, so the mutex, condition and flag it uses are built before the thread starts.
    std::thread thread_;
};

// This is the process's high-water mark, not its present use: it does not fall when memory is
// freed, and it includes whatever ran earlier in the same process. A ru_maxrss of 204800 gives 200
// MiB.
double peakResidentMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// Every level open, as a player who got far would have it, so the level screen leads to each scene.
void seedProgress() {
    engine::SettingsStore* store = engine::SettingsStore::instance();
    for (int level = 1; level <= kLevels; ++level) store->setInt("levelNum" + std::to_string(level), 1);
    // Flushed before the instance is dropped, so the open levels are written out first.
    store->flush();
    engine::SettingsStore::destroyInstance();
}

}  // namespace

// Keeps a table of the loops now playing, each with the scene it started in, and returns a message
// once one outlives its scene by more than the grace time. An empty string means nothing was
// found. seen_ carries over between calls, so an entry is read once and the same trace must be
// passed each time.
std::string MonkeyLoopWatch::check(const Trace& trace) {
    const auto& entries = trace.entries();
    for (; seen_ < entries.size(); ++seen_) {
        const TraceEntry& e = entries[seen_];
        if (e.type == "scene") {
            scene_ = e.text("name");
            changedAt_ = e.time;
        } else if (e.type == "sound") {
            const std::string action = e.text("action");
            const TraceValue* id = e.find("id");
            // Sounds with no integer id share the key -1, so a later loop of that kind replaces an
            // earlier one.
            const int64_t key = id && std::holds_alternative<int64_t>(*id) ? std::get<int64_t>(*id) : -1;
            const TraceValue* loop = e.find("loop");
            if (action == "start" && loop && std::holds_alternative<bool>(*loop) && std::get<bool>(*loop))
                playing_[key] = {e.text("file"), scene_};
            if (action == "stop") playing_.erase(key);
            if (action == "stopAll" || action == "shutdown") playing_.clear();
        }
        // Time comes from the trace entries of whatever type, so the grace time runs only as new
        // entries arrive.
        now_ = std::max(now_, e.time);
    }
    // Tested after the entries are taken in, so starts and stops within the grace time are still
    // recorded. A fresh scene entry starts the grace time again.
    if (now_ - changedAt_ < kLoopGraceSeconds) return "";
    for (const auto& [id, loop] : playing_) {
        // Scenes are compared by name: a loop from A that plays on through B is accepted again if
        // the game returns to A in time.
        if (loop.scene != scene_)
            return "the loop \"" + loop.file + "\" started in " + loop.scene + " still plays in " + scene_;
    }
    return "";
}

// Each page opened or picture shared uses up one gate pass. Passed, passed, share, url takes the
// count through 1, 2, 1, 0; one more url would then be reported.
std::string MonkeyGateWatch::check(const Trace& trace) {
    const auto& entries = trace.entries();
    for (; seen_ < entries.size(); ++seen_) {
        const TraceEntry& e = entries[seen_];
        if (e.type == "gate" && e.text("action") == "passed") ++passes_;
        if (e.type != "url" && e.type != "share") continue;
        // A share comes 0.25 s after its gate, so another gate may be shown in between: count, do not pair.
        if (passes_ == 0) {
            return e.type == "url" ? "the page " + e.text("url") + " opened with no parental gate passed"
                                   : "a picture was shared with no parental gate passed";
        }
        --passes_;
    }
    return "";
}

// Zero turns the budget check off in runMonkey. Address sanitizer builds get it because the
// sanitizer's own shadow memory and held-back frees swell the resident size.
double defaultMonkeyMemoryBudgetMiB() {
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 0;
#else
    return kMonkeyMemoryBudgetMiB;
#endif
#else
    return kMonkeyMemoryBudgetMiB;
#endif
}

MonkeyGenerator::MonkeyGenerator(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}

double MonkeyGenerator::uniform() {
    // splitmix64: small, and the same on every platform.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits over 2^53 give a value from 0 up to but not including 1, exact in a double.
    // between() relies on 1 never coming out. Each call moves the state on, so adding or removing
    // a draw anywhere changes the events that follow for a given seed.
    return static_cast<double>(z >> 11) / static_cast<double>(1ULL << 53);
}

int MonkeyGenerator::between(int lo, int hi) {
    // Both ends can come out: between(0, 2) with a draw of 0.99 gives 0 + int(2.97) = 2.
    return lo + static_cast<int>(uniform() * (hi - lo + 1));
}

// Anywhere in the layer, a little beyond its edges too.
std::string MonkeyGenerator::point() {
    // The range is a 640 by 1136 layer with 20 added on each side, whatever screen size the
    // options set.
    return fmt("%.0f %.0f", between(-20, 660), between(-20, 1156));
}

// Returns the script lines of one event. A first draw, r, tries what suits the gate, dialog or
// scene; if none of that is taken, a second draw, kind, picks a general gesture by cumulative
// shares.
std::vector<std::string> MonkeyGenerator::next(const std::string& scene, bool dialogOpen,
                                               bool dialogHasPositive, bool gateUp) {
    if (scene != scene_) {
        scene_ = scene;
        eventsInScene_ = 0;
    }
    ++eventsInScene_;
    const double r = uniform();
    // The gate is answered about half the time; otherwise the random touches below land on it.
    if (gateUp && r < 0.5) {
        const double a = uniform();
        if (a < 0.3) return {"gate pass", "wait 2 frames"};
        if (a < 0.6) return {"gate fail", "wait 2 frames"};
        if (a < 0.8) return {"back", "wait 2 frames"};
        return {"tap \"Gate_Close.png\"", "wait 2 frames"};
    }
    if (dialogOpen && r < 0.6) {
        const double a = uniform();
        if (a < 0.5 && dialogHasPositive) return {"dialog positive"};
        // With a positive button the answers split 50, 35 and 15 per cent; without one, 85 per
        // cent are negative and 15 cancel.
        return {a < 0.85 ? "dialog negative" : "dialog cancel"};
    }
    if (scene == "MainScreen" && r < 0.5) return {"tap \"MainScreen_PlayBtn.png\"", "wait 1.2"};
    // The level buttons sit on a strip that scrolls sideways, one on screen at a time: swipe it and start the
    // one in the middle (every level is open).
    if (scene == "LevelScreen" && r < 0.35) return {"tap 320 522", "wait 1.5"};
    if (scene == "LevelScreen" && r < 0.7) {
        // Seven swipes in ten go leftwards, from x 560 to 80, so the strip tends to travel instead
        // of hovering around its start.
        const bool left = uniform() < 0.7;
        return {
            fmt("drag %.0f 522 %.0f 522 %.2f 8", left ? 560 : 80, left ? 80 : 560, between(10, 60) / 100.0),
            "wait 1"};
    }
    // On MainScreen and LevelScreen an r under 0.3 has already been used above, so this way out
    // serves the other scenes; those two are left by back through the general draw below.
    if (eventsInScene_ > kEventsBeforeLeaving && r < 0.3) return {"back", "wait 3 frames"};

    const double kind = uniform();
    const std::string finger = std::to_string(between(0, 2));
    // Finger 0 is written by leaving the number out; 1 and 2 are appended.
    if (kind < 0.30) return {"tap " + point() + (finger == "0" ? "" : " " + finger), "wait 2 frames"};
    if (kind < 0.50) {
        return {"drag " + point() + " " + point() +
                fmt(" %.2f %.0f", between(0, 100) / 100.0, between(1, 16))};
    }
    if (kind < 0.60) {
        // A stroke: a finger rubbing to and fro, as the painting steps want.
        const int x = between(60, 580), y = between(100, 1036);
        std::vector<std::string> lines{fmt("down %.0f %.0f", x, y)};
        // Odd moves go right of the starting point and even ones left, each measured from that
        // point, so the stroke does not drift away. Six moves carry two one-frame waits, after the
        // third and the sixth.
        const int moves = between(6, 30);
        for (int i = 1; i <= moves; ++i) {
            lines.push_back(
                fmt("move %.0f %.0f", x + (i % 2 ? 1 : -1) * between(10, 120), y + between(-60, 60)));
            if (i % 3 == 0) lines.push_back("wait 1 frames");
        }
        lines.push_back(fmt("up %.0f %.0f", x, y));
        return lines;
    }
    if (kind < 0.68) {
        // Two fingers at once, lifted in either order.
        const std::string a = point(), b = point(), c = point(), d = point();
        // The finger with no number goes from a to c and finger 1 from b to d; the draw only swaps
        // the order of the two lifts.
        const bool firstUpFirst = uniform() < 0.5;
        return {"down " + a,
                "down " + b + " 1",
                "wait 2 frames",
                "move " + c,
                "move " + d + " 1",
                "wait 2 frames",
                firstUpFirst ? "up " + c : "up " + d + " 1",
                firstUpFirst ? "up " + d + " 1" : "up " + c};
    }
    if (kind < 0.74) return {"back", "wait 2 frames"};
    // The return to the foreground is part of the same event, so the next one is not chosen for a
    // game left in the background.
    if (kind < 0.78) return {"background", fmt("wait %.0f frames", between(1, 30)), "foreground"};
    if (kind < 0.86) {
        static constexpr const char* kAdChanges[] = {
            "ad interstitial ready",    "ad interstitial none",     "ad rewarded ready",
            "ad rewarded none",         "ad fill rewarded never",   "ad fill rewarded always",
            "ad fill rewarded after 2", "ad rewarded closed-early", "ad rewarded reward",
            "ad fill next_level never", "ad fill next_level always"};
        return {kAdChanges[between(0, static_cast<int>(std::size(kAdChanges)) - 1)]};
    }
    if (kind < 0.92) {
        static constexpr const char* kButtons[] = {"home.png", "next.png", "MainScreen_Share.png"};
        // The bounds 0 and 2 match the three names above and must change with them.
        return {std::string("tap \"") + kButtons[between(0, 2)] + "\"", "wait 2 frames"};
    }
    // The remaining 8 per cent just let time pass: 5 to 90 frames, or about 0.08 to 1.5 s at 60
    // frames a second.
    return {fmt("wait %.0f frames", between(5, 90))};
}

// Gives kRunBadScript when the folder or host cannot be set up, and kRunFailed when the launch or
// the run fails. reportOut may be null, and it is filled only when the run reaches its end, not on
// the early returns.
int runMonkey(const MonkeyOptions& options, const std::function<engine::AppDelegate*()>& makeApp,
              std::ostream& out, MonkeyReport* reportOut) {
    MonkeyReport report;
    // Declared ahead of the host so that the folder outlives it.
    TemporaryDir data("zumbara-monkey-");
    if (data.path().empty()) {
        out << "monkey: cannot create a temporary data folder\n";
        return kRunBadScript;
    }
    // keepRecords stays on, as both watches read the trace's entries from memory.
    HeadlessConfig config;
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    config.seed = options.seed;
    config.resourceRoots = options.resourceRoots;
    config.writableDir = data.path();
    config.tracePath = options.tracePath;
    config.echoLog = options.echoLog;

    // Starts at the present time; a zero would read as silence since the clock's epoch.
    std::atomic<long long> beat{std::chrono::steady_clock::now().time_since_epoch().count()};
    std::deque<std::string> recent;  // the last commands, for the failure's message
    std::mutex recentMutex;
    // Runs on the watchdog's thread for a hang and on this one for other failures, hence the lock
    // around the recent commands.
    auto describe = [&] {
        std::lock_guard<std::mutex> lock(recentMutex);
        std::string text = "seed " + std::to_string(options.seed) + ", event " +
                           std::to_string(report.events) + "; last commands:";
        for (const std::string& line : recent) text += "\n  " + line;
        return text;
    };

    int status = kRunPassed;
    {
        HeadlessHost host(config);
        if (!host.ok()) {
            out << "monkey: " << host.error() << '\n';
            return kRunBadScript;
        }
        seedProgress();
        engine::AppDelegate* app = makeApp ? makeApp() : nullptr;
        if (!app || !host.launch(*app)) {
            out << "monkey: the application did not launch\n";
            return kRunFailed;
        }
        WatchedHost watched(host, beat);
        // Made after the host and the wrapper, so it is destroyed first and its thread has ended
        // before either is torn down.
        HangWatchdog watchdog(beat, describe);
        MonkeyGenerator generator(options.seed);
        MonkeyLoopWatch loops;
        MonkeyGateWatch gates;
        auto noteScene = [&](const std::string& scene) {
            if (std::find(report.scenes.begin(), report.scenes.end(), scene) == report.scenes.end())
                report.scenes.push_back(scene);
        };
        // A failure found by the watches breaks out before the count goes up, so events is then
        // the failing event's index from 0. A memory failure ends the loop through its condition,
        // after the count.
        for (; report.events < options.events && report.failure.empty(); ++report.events) {
            const std::string scene = currentSceneName();
            noteScene(scene);
            const std::vector<DialogInfo> dialogs = host.openDialogs();
            const bool hasPositive = !dialogs.empty() && !dialogs.back().positiveText.empty();
            const std::vector<std::string> lines =
                generator.next(scene, !dialogs.empty(), hasPositive, engine::GateBoard::instance().isUp());
            std::string text;
            for (const std::string& line : lines) text += line + "\n";
            {
                // Noted before they run, so that a hang's message includes the command that hung.
                std::lock_guard<std::mutex> lock(recentMutex);
                for (const std::string& line : lines) recent.push_back(line);
                while (recent.size() > 20) recent.pop_front();
            }
            Script script;
            std::string error;
            if (!Script::parse(text, "monkey", script, error)) {
                report.failure = "the monkey made a bad command: " + error;
                break;
            }
            // Runs on the wrapper, not on the host directly; otherwise no heartbeat would be
            // stored and the watchdog would end a healthy run.
            const RunResult result = ScriptRunner(watched, script).run();
            // A command the game cannot take now (a picture not on screen) is the monkey's miss, not a fault.
            if (result.status != kRunPassed) ++report.skipped;
            report.failure = loops.check(host.trace());
            if (report.failure.empty()) report.failure = gates.check(host.trace());
            if (!report.failure.empty()) break;
            if (options.memoryBudgetMiB > 0 && peakResidentMiB() > options.memoryBudgetMiB) {
                report.failure = "peak memory " + fmt("%.0f", peakResidentMiB()) +
                                 " MiB is over the budget of " + fmt("%.0f", options.memoryBudgetMiB) +
                                 " MiB";
            }
        }
        report.frames = watched.frames;
        // Scenes are otherwise noted only before an event, so the one the last event led to is
        // added here.
        noteScene(currentSceneName());
    }
    report.peakMiB = peakResidentMiB();

    std::string scenes;
    for (const std::string& s : report.scenes) scenes += (scenes.empty() ? "" : " ") + s;
    out << "monkey: seed " << options.seed << ", " << report.events << " events (" << report.skipped
        << " refused and skipped), " << report.frames << " frames, screen " << options.screenWidth << "x"
        << options.screenHeight << ", peak memory " << fmt("%.0f", report.peakMiB) << " MiB, "
        << report.scenes.size() << " scenes: " << scenes << '\n';
    if (!report.failure.empty()) {
        out << "monkey: FAILED: " << report.failure << "; " << describe() << '\n';
        status = kRunFailed;
    }
    if (reportOut) *reportOut = report;
    return status;
}

}  // namespace host
