// Peak resident memory of a headless playthrough, read from the child's rusage when it exits.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/Registry.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

struct ChildRun {
    bool started = false;
    int status = 0;
    double peakMb = 0;
    double seconds = 0;
};

ChildRun runChild(const std::vector<std::string>& args) {
    ChildRun run;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    struct rusage usage {};
    if (wait4(pid, &run.status, 0, &usage) != pid) return run;
    run.started = true;
    run.seconds = msSince(start) / 1000.0;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return run;
}

std::string exitNote(const ChildRun& run) {
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) return "";
    return "the script did not pass (status " +
           std::to_string(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : 128 + WTERMSIG(run.status)) + ")";
}

std::string wallNote(const ChildRun& run) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f s wall", run.seconds);
    return buf;
}

void playthroughMemory(benchmark::State& state, const std::string& figure, const std::string& script,
                       double budgetMb, const std::string& screen = "") {
    const std::string exe = ZB_ZUMBARA_EXE;
    std::string missing;
    if (exe.empty() || !fs::exists(exe)) missing = "the zumbara executable is not built";
    if (!fs::exists(script)) missing = script + " does not exist yet";
    if (!missing.empty()) {
        for (auto _ : state) state.SetIterationTime(0);
        recordSkipped(figure, missing);
        return;
    }
    const std::string data = workDir() + "/playthrough";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    ChildRun run;
    for (auto _ : state) {
        std::vector<std::string> args = {exe,      "--headless", "--script", script,
                                         "--data", data,         "--shots",  data};
        if (!screen.empty()) args.insert(args.end(), {"--screen", screen});
        run = runChild(args);
        state.SetIterationTime(run.seconds);
    }
    if (!run.started) {
        recordSkipped(figure, "the executable could not be run");
        return;
    }
    Figure& f = recordValue(figure, run.peakMb, "MB");
    if (budgetMb > 0) f.budget = Budget{budgetMb};
    const std::string failed = exitNote(run);
    f.note = failed.empty() ? wallNote(run) : failed;
}

// The full game in one process (its restart left out), then a pass that enters every level again from the
// level screen; the other script repeats that pass. Both passes take the same route, so the difference is
// what playing on keeps: the first pass peaks higher than the game's own route (the level screen's pictures
// and the next level's are alive together through the fade), and comparing it with the game would count that.
bool writeTwoPassScripts(const std::string& fullGame, const std::string& onePass,
                         const std::string& twoPasses) {
    std::ifstream in(fullGame);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The restart's section runs from its header to the next level's.
    std::vector<std::string> game;
    bool inRestart = false;
    for (const std::string& line : lines) {
        if (line.rfind("# ==== The game is killed", 0) == 0) inRestart = true;
        if (line.rfind("# ==== Level 6", 0) == 0) inRestart = false;
        if (!inRestart) game.push_back(line);
    }
    if (game.size() == lines.size() || game.empty()) return false;
    // A slow drag of the level strip, held still before the lift so that it stops where the finger left it.
    const auto drag = [](std::vector<std::string>& out, int dx) {
        out.push_back("down 320 600");
        for (int k = 1; k <= 60; ++k) {
            out.push_back("wait 2 frames");
            out.push_back("move " + std::to_string(static_cast<int>(std::lround(320 + dx * k / 60.0))) +
                          " 600");
        }
        out.insert(out.end(), {"wait 0.5", "up " + std::to_string(320 + dx) + " 600", "wait 1"});
    };
    // From the celebration to the level screen, then every level and back; the pass ends where it starts.
    std::vector<std::string> toLevels = {"tap \"home.png\"", "wait 1.5", "expect scene LevelScreen",
                                         "wait 2.2"};
    std::vector<std::string> pass;
    for (int level = 1; level <= 10; ++level) {
        drag(pass, 8000);  // to level 1 at the strip's left end
        if (level > 1) drag(pass, -737 * (level - 1));
        pass.insert(pass.end(), {"ad interstitial none", "tap 320 522", "wait 5", "tap \"home.png\"",
                                 "wait 1.5", "expect scene LevelScreen", "wait 2.2"});
    }
    game.insert(game.end(), toLevels.begin(), toLevels.end());
    std::ofstream one(onePass), two(twoPasses);
    for (const std::string& line : game) {
        one << line << '\n';
        two << line << '\n';
    }
    for (const std::string& line : pass) {
        one << line << '\n';
        two << line << '\n';
    }
    for (const std::string& line : pass) two << line << '\n';
    one.flush();
    two.flush();
    return one.good() && two.good();
}

void secondPassGrowth(benchmark::State& state, const std::string& figure, const std::string& fullGame,
                      const std::string& screen, double budgetMb) {
    const std::string exe = ZB_ZUMBARA_EXE;
    const std::string onePass = workDir() + "/full_game_one_pass.zs";
    const std::string twoPasses = workDir() + "/full_game_two_passes.zs";
    std::string missing;
    if (exe.empty() || !fs::exists(exe)) missing = "the zumbara executable is not built";
    if (missing.empty() && !writeTwoPassScripts(fullGame, onePass, twoPasses))
        missing = fullGame + " has no restart section to leave out";
    if (!missing.empty()) {
        for (auto _ : state) state.SetIterationTime(0);
        recordSkipped(figure, missing);
        return;
    }
    const auto play = [&](const std::string& script) {
        const std::string data = workDir() + "/two-pass";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);
        return runChild(
            {exe, "--headless", "--script", script, "--data", data, "--shots", data, "--screen", screen});
    };
    ChildRun one, two;
    for (auto _ : state) {
        one = play(onePass);
        two = play(twoPasses);
        state.SetIterationTime(one.seconds + two.seconds);
    }
    if (!one.started || !two.started) {
        recordSkipped(figure, "the executable could not be run");
        return;
    }
    Figure& f = recordValue(figure, two.peakMb - one.peakMb, "MB");
    f.budget = Budget{budgetMb};
    const std::string failed = exitNote(one).empty() ? exitNote(two) : exitNote(one);
    char buf[96];
    std::snprintf(buf, sizeof buf, "peak %.1f MB after one pass, %.1f MB after two", one.peakMb, two.peakMb);
    f.note = failed.empty() ? buf : failed;
}

}  // namespace

void registerMemory() {
    const std::string playthroughs = std::string(ZB_SOURCE_DIR) + "/tests/playthroughs/";
    // The brief run only shows that the measurement still works, on the short start-up script.
    if (mode().brief) {
        add("peak RSS, start-up playthrough", 1, [playthroughs](benchmark::State& s) {
            playthroughMemory(s, "peak RSS, start-up playthrough", playthroughs + "startup.zs", 0);
        });
        return;
    }
    add("peak RSS, Spa playthrough", 1, [playthroughs](benchmark::State& s) {
        playthroughMemory(s, "peak RSS, Spa playthrough", playthroughs + "level01_spa.zs", 120);
    });
    add("peak RSS, full game at 1080x2340", 1, [playthroughs](benchmark::State& s) {
        playthroughMemory(s, "peak RSS, full game at 1080x2340", playthroughs + "full_game.zs", 150,
                          "1080x2340");
    });
    add("peak RSS growth, second pass through the levels at 1080x2340", 1,
        [playthroughs](benchmark::State& s) {
            secondPassGrowth(s, "peak RSS growth, second pass through the levels at 1080x2340",
                             playthroughs + "full_game.zs", "1080x2340", 5);
        });
}

}  // namespace bench
