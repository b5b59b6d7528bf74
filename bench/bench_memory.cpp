// The game's memory, each figure from a run of the zumbara executable on the headless host: peak resident
// memory of a playthrough and of the whole game with its heaviest choices, and a soak of every level replayed
// many times in one process.
//
// The child's own memory is read from /proc while its script holds it still (`signal`, then `wait for` our
// answer): the resident size at each mark, and at the last mark the high-water mark of the image exec'd. The
// child's rusage is not used: the kernel carries the forked copy's high-water mark across exec, so a child
// forked from a bench that has run game sessions reported the bench's resident memory as its own peak.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/MemoryScripts.h"
#include "bench/Registry.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

std::string freshDataDir(const std::string& name) {
    const std::string data = workDir() + "/" + name;
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    return data;
}

// `lean`: the headless host keeps its trace and the sounds played out of memory, as a phone has neither.
ChildRun play(const std::string& script, const std::string& screen, bool lean = false) {
    const std::string data = freshDataDir("memory-run");
    std::vector<std::string> args = {ZB_ZUMBARA_EXE, "--headless", "--script", script,
                                     "--data",       data,         "--shots",  data};
    if (!screen.empty()) args.insert(args.end(), {"--screen", screen});
    if (lean) args.push_back("--trace-file-only");
    return runChild(args, data);
}

std::string missingExe() {
    const std::string exe = ZB_ZUMBARA_EXE;
    return exe.empty() || !fs::exists(exe) ? "the zumbara executable is not built" : "";
}

void skipAll(benchmark::State& state, const std::vector<std::string>& figures, const std::string& why) {
    for (auto _ : state) state.SetIterationTime(0);
    for (const std::string& f : figures) recordSkipped(f, why);
}

std::string playthroughs() {
    return std::string(ZB_SOURCE_DIR) + "/tests/playthroughs/";
}

// A playthrough as it is, with one mark at its end.
void playthroughPeak(benchmark::State& state, const std::string& figure, const std::string& script,
                     double budgetMb) {
    std::string missing = missingExe();
    std::vector<std::string> lines;
    if (missing.empty() && !readScript(script, lines)) missing = script + " cannot be read";
    const std::string marked = workDir() + "/" + fs::path(script).filename().string();
    if (missing.empty()) {
        addMark(lines, 0);
        if (!writeScript(marked, lines)) missing = "cannot write " + marked;
    }
    if (!missing.empty()) return skipAll(state, {figure}, missing);
    ChildRun run;
    for (auto _ : state) {
        run = play(marked, "");
        state.SetIterationTime(run.seconds);
    }
    Figure& f = recordValue(figure, run.peakMb, "MB");
    if (budgetMb > 0) f.budget = Budget{budgetMb};
    const std::string failed = runFault(run, 1);
    char note[64];
    std::snprintf(note, sizeof note, "%.1f s wall", run.seconds);
    f.note = failed.empty() ? note : failed;
    if (!failed.empty()) recordSkipped(figure, failed);
}

// The whole game in one process with the heaviest choices, as a player who never closes it plays it.
void wholeGamePeak(benchmark::State& state, const std::string& figure, const std::string& screen,
                   double budgetMb) {
    std::string missing = missingExe();
    GameScripts scripts;
    if (missing.empty()) missing = scripts.load(playthroughs());
    const std::string script = workDir() + "/whole_game_heaviest.zs";
    if (missing.empty()) {
        std::vector<std::string> lines = scripts.wholeGame();
        addMark(lines, 0);
        if (!writeScript(script, lines)) missing = "cannot write " + script;
    }
    if (!missing.empty()) return skipAll(state, {figure}, missing);
    ChildRun run;
    for (auto _ : state) {
        run = play(script, screen);
        state.SetIterationTime(run.seconds);
    }
    Figure& f = recordValue(figure, run.peakMb, "MB");
    f.budget = Budget{budgetMb};
    const std::string failed = runFault(run, 1);
    char note[96];
    std::snprintf(note, sizeof note, "hairstyle %d; %.1f s wall", GameScripts::kHeaviestStyle, run.seconds);
    f.note = failed.empty() ? note : failed;
    if (!failed.empty()) recordSkipped(figure, failed);
}

std::string soakFigure(int level, int rounds, const std::string& screen) {
    return "RSS growth, " + std::to_string(rounds) + " rounds of level " + std::to_string(level) + " at " +
           screen;
}

// The whole game once, then every level replayed `rounds` times from the level screen, all in one process;
// the resident memory is read at the level screen after each round. Each level's growth is the slope of a
// least-squares line through its rounds after the first (which takes over from the level before) times the
// rounds after the first: what playing on keeps, without the noise of two single readings.
void soak(benchmark::State& state, int rounds, const std::string& screen, double budgetMb) {
    std::vector<std::string> figures;
    for (int level = 1; level <= kLevelCount; ++level) figures.push_back(soakFigure(level, rounds, screen));
    std::string missing = missingExe();
    GameScripts scripts;
    if (missing.empty()) missing = scripts.load(playthroughs());
    const std::string script = workDir() + "/soak.zs";
    if (missing.empty()) {
        std::vector<std::string> lines = scripts.soak(rounds);
        if (lines.empty()) missing = "a level of the whole game has no section to replay";
        if (missing.empty() && !writeScript(script, lines)) missing = "cannot write " + script;
    }
    if (!missing.empty()) return skipAll(state, figures, missing);
    ChildRun run;
    for (auto _ : state) {
        run = play(script, screen, true);
        state.SetIterationTime(run.seconds);
    }
    const size_t expected = static_cast<size_t>(kLevelCount * rounds + 1);
    const std::string failed = runFault(run, expected);
    for (int level = 1; level <= kLevelCount; ++level) {
        // Marks: 0 after the whole game, then level after level, a mark after each round.
        const size_t first = 1 + static_cast<size_t>((level - 1) * rounds);
        if (run.marksMb.size() < first + static_cast<size_t>(rounds)) {
            recordSkipped(figures[static_cast<size_t>(level - 1)], failed.empty() ? "no marks" : failed);
            continue;
        }
        const std::vector<double> after(run.marksMb.begin() + static_cast<long>(first) + 1,
                                        run.marksMb.begin() + static_cast<long>(first) + rounds);
        // The fitted line's rise from the end of round 1 to the end of the last.
        const double growth = fitSlope(after) * static_cast<double>(rounds - 1);
        Figure& f = recordValue(figures[static_cast<size_t>(level - 1)], growth, "MB");
        f.budget = Budget{budgetMb};
        char note[160];
        std::snprintf(note, sizeof note,
                      "fitted over rounds 2 to %d; %.1f MB after round 1, %.1f after round %d", rounds,
                      run.marksMb[first], run.marksMb[first + static_cast<size_t>(rounds) - 1], rounds);
        f.note = failed.empty() ? std::string(note) : failed + "; " + note;
    }
}

}  // namespace

void registerMemory() {
    // The brief run only shows that the measurement still works, on the short start-up script.
    if (mode().brief) {
        add("peak RSS, start-up playthrough", 1, [](benchmark::State& s) {
            playthroughPeak(s, "peak RSS, start-up playthrough", playthroughs() + "startup.zs", 0);
        });
        return;
    }
    add("peak RSS, Spa playthrough", 1, [](benchmark::State& s) {
        playthroughPeak(s, "peak RSS, Spa playthrough", playthroughs() + "level01_spa.zs", 120);
    });
    const struct {
        const char* screen;
        double budgetMb;
    } kWholeGame[] = {{"1080x2340", 150}, {"1440x3120", 200}};
    for (const auto& c : kWholeGame) {
        const std::string name = std::string("peak RSS, whole game, heaviest choices, at ") + c.screen;
        add(name, 1, [name, c](benchmark::State& s) { wholeGamePeak(s, name, c.screen, c.budgetMb); });
    }
    const int rounds = mode().soakRounds;
    add("RSS growth, soak of every level at 1080x2340", 1,
        [rounds](benchmark::State& s) { soak(s, rounds, "1080x2340", 2.0); });
}

}  // namespace bench
