#pragma once
// The monkey: random play of every scene on the real headless host, from a seed. Each event is a few script
// lines chosen from what is on screen (taps, drags, strokes, two fingers, the back key and answers to the
// dialog it opens, background and foreground, changes of the ad network, waits, the level screen's buttons),
// answers to the parental gate, run by the script runner; every level is open, so the level screen leads to
// each one. The same seed, event count and screen give the same run.
//
// It fails (status 1, one line saying why, with the last commands) on a hang (no frame for kHangSeconds of
// the host's wall clock), a looping sound still playing a second after the scene that started it was left, a
// page opened or a picture shared without a parental gate passed for it, or a peak resident memory over the
// budget; a crash or a sanitizer report ends the process on its own. A
// command the game refuses (a touch on a picture not on screen) is skipped and counted.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine {
class AppDelegate;
}

namespace host {

struct MonkeyOptions {
    uint64_t seed = 1;
    int events = 3000;
    int screenWidth = 640;
    int screenHeight = 1136;
    std::vector<std::string> resourceRoots;
    std::string tracePath;  // empty: the trace stays in memory
    bool echoLog = false;
    // Peak resident memory allowed, in MiB; 0: not checked (sanitizer builds, whose memory is not the
    // game's).
    double memoryBudgetMiB = 0;
};

inline constexpr double kHangSeconds = 10.0;
// The budget of the default build, measured at 1080 x 2340 (the largest screen the game is fitted to).
inline constexpr double kMonkeyMemoryBudgetMiB = 150.0;

// kMonkeyMemoryBudgetMiB in a plain build; 0 under the sanitizers, whose shadow memory is not the game's.
double defaultMonkeyMemoryBudgetMiB();

// What a run did, for its summary line.
struct MonkeyReport {
    int events = 0;
    int skipped = 0;
    long long frames = 0;
    double peakMiB = 0;
    std::vector<std::string> scenes;  // in the order first seen
    std::string failure;              // empty when it passed
};

class Trace;

// Follows a run's trace: which scene started each looping sound still playing. check() says which loop, if
// any, still plays kLoopGraceSeconds after the scene that started it was left.
class MonkeyLoopWatch {
public:
    static constexpr double kLoopGraceSeconds = 1.0;
    // Empty, or what outlived its scene; reads the entries added since the last call.
    std::string check(const Trace& trace);

private:
    struct Loop {
        std::string file, scene;
    };
    size_t seen_ = 0;
    std::string scene_;
    double changedAt_ = 0, now_ = 0;
    std::map<int64_t, Loop> playing_;
};

// Follows a run's trace: nothing may leave the game (a page opened, a picture shared) without a parental gate
// passed for it. check() says what left without one, if anything; reads the entries added since the last
// call.
class MonkeyGateWatch {
public:
    std::string check(const Trace& trace);

private:
    size_t seen_ = 0;
    int passes_ = 0;  // gates passed whose page or share has not come yet
};

// One event's script lines, chosen from the scene on screen, the open dialogs and the parental gate (exposed
// for its tests).
class MonkeyGenerator {
public:
    explicit MonkeyGenerator(uint64_t seed);
    std::vector<std::string> next(const std::string& scene, bool dialogOpen, bool dialogHasPositive,
                                  bool gateUp = false);

private:
    double uniform();
    int between(int lo, int hi);
    std::string point();

    uint64_t state_;
    std::string scene_;
    int eventsInScene_ = 0;
};

// Runs the monkey; the summary (seed, events, screen, peak memory, scenes) goes to out. Exit status 0 or 1.
int runMonkey(const MonkeyOptions& options, const std::function<engine::AppDelegate*()>& makeApp,
              std::ostream& out, MonkeyReport* report = nullptr);

}  // namespace host
