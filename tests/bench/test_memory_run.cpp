// The memory figures' own measurement: a child's peak is its own, not the bench's that forked it, and growth
// is a fitted slope that one noisy reading does not move.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/MemoryScripts.h"

namespace {

namespace fs = std::filesystem;

// A child that holds still at one mark, as a script does, and is far smaller than the parent.
TEST(MemoryRun, AChildsPeakLeavesOutTheParentsMemory) {
    const fs::path data = fs::temp_directory_path() / ("zb-memory-run-" + std::to_string(getpid()));
    fs::create_directories(data);
    // The parent holds 256 MB, touched, when it forks.
    constexpr size_t kParentBytes = size_t{256} << 20;
    std::unique_ptr<char[]> held(new char[kParentBytes]);
    std::memset(held.get(), 1, kParentBytes);
    const std::string mark = (data / bench::markName(0)).string();
    const std::string script =
        "touch '" + mark + "'; while [ ! -e '" + mark + bench::kMarkAnswer + "' ]; do sleep 0.01; done";
    const bench::ChildRun run = bench::runChild({"/bin/sh", "-c", script}, data.string());
    fs::remove_all(data);
    ASSERT_EQ(bench::runFault(run, 1), "");
    EXPECT_GT(run.peakMb, 0.1);
    EXPECT_LT(run.peakMb, 64) << "the shell's peak counted the parent's memory at the fork";
    ASSERT_EQ(run.marksMb.size(), 1u);
    EXPECT_LE(run.marksMb[0], run.peakMb);
    EXPECT_GT(held[kParentBytes - 1], 0);
}

TEST(MemoryRun, AChildThatStopsShortOfItsMarksIsAFault) {
    const fs::path data = fs::temp_directory_path() / ("zb-memory-short-" + std::to_string(getpid()));
    fs::create_directories(data);
    const bench::ChildRun run = bench::runChild({"/bin/sh", "-c", "exit 0"}, data.string());
    fs::remove_all(data);
    EXPECT_NE(bench::runFault(run, 1), "");
    const bench::ChildRun failed = bench::runChild({"/bin/sh", "-c", "exit 3"}, data.string());
    EXPECT_NE(bench::runFault(failed, 0).find("status 3"), std::string::npos);
}

TEST(MemoryRun, GrowthIsTheFittedSlope) {
    const struct {
        const char* what;
        std::vector<double> mb;
        double slope;
    } kCases[] = {
        {"flat", {100, 100, 100, 100, 100}, 0},
        // Two noisy peaks at the ends would read as 3 MB of growth, or as -2.
        {"flat with a high last reading", {100, 101, 99, 100, 103}, 0.5},
        {"flat with a low last reading", {102, 100, 101, 100, 100}, -0.4},
        {"half a megabyte a round", {100, 100.5, 101, 101.5, 102}, 0.5},
        {"one reading", {100}, 0},
    };
    for (const auto& c : kCases) EXPECT_NEAR(bench::fitSlope(c.mb), c.slope, 1e-9) << c.what;
}

}  // namespace

namespace scripts {

// A whole game of ten one-line levels (a restart after the fifth), a hairstyle playthrough to take the
// heaviest style from, and locks opened by videos in the makeup and the mehndi.
void writeFixture(const fs::path& dir) {
    fs::create_directories(dir);
    std::vector<std::string> game = {
        "screen 640x1136", "# ==== Level 1, the spa ====", "wait 7.2", "expect scene SpaView", "tap 1 5",
        "tap \"next.png\""};
    for (int level = 2; level <= 10; ++level) {
        game.push_back("# ==== Level " + std::to_string(level) + ", a level ====");
        if (level == 5) game.insert(game.end(), {"wait 2.5", "shot hair.png", "tap 168 342"});
        if (level == 2 || level == 3) {
            game.insert(game.end(),
                        {"tap \"Locked.png\"", "expect dialog \"Watch a video ad to get this for free\"",
                         "dialog positive", "tap \"Locked.png\""});
        }
        if (level == 4) {
            game.insert(game.end(),
                        {"tap \"skip.png\"", "expect dialog \"watch video to skip\"", "dialog positive"});
        }
        game.insert(game.end(), {"tap " + std::to_string(level) + " 5", "expect new sound \"x.mp3\""});
        if (level < 10) game.push_back("tap \"next.png\"");
        if (level == 5) game.insert(game.end(), {"# ==== The game is killed ====", "restart"});
    }
    game.insert(game.end(), {"# ==== The whole game is completed ====", "expect no loop"});
    ASSERT_TRUE(bench::writeScript((dir / "full_game.zs").string(), game));
    ASSERT_TRUE(bench::writeScript((dir / "level05_hairstyle_style7.zs").string(),
                                   {"wait 7.2", "# Style 7 is on the second page", "tap 7 7",
                                    "expect setting levelNum6 int 1", "wait 9"}));
}

size_t count(const std::vector<std::string>& lines, const std::string& prefix) {
    size_t n = 0;
    for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
    return n;
}

TEST(MemoryScripts, TheWholeGameRunsInOneProcessWithTheHeaviestStyle) {
    const fs::path dir = fs::temp_directory_path() / ("zb-memory-scripts-" + std::to_string(getpid()));
    writeFixture(dir);
    bench::GameScripts scripts;
    ASSERT_EQ(scripts.load(dir.string() + "/"), "");
    const std::vector<std::string> game = scripts.wholeGame();
    EXPECT_EQ(count(game, "restart"), 0u);
    EXPECT_EQ(count(game, "tap 168 342"), 0u) << "the playthrough's own style is replaced";
    EXPECT_EQ(count(game, "tap 7 7"), 1u);
    EXPECT_EQ(count(game, "wait 9"), 0u) << "the style's playthrough is taken only up to its celebration";
    EXPECT_EQ(count(game, "tap \"next.png\""), 9u);
    fs::remove_all(dir);
}

TEST(MemoryScripts, ARoundReplaysItsLevelWithNoQuestionLeftOpen) {
    const fs::path dir = fs::temp_directory_path() / ("zb-memory-rounds-" + std::to_string(getpid()));
    writeFixture(dir);
    bench::GameScripts scripts;
    ASSERT_EQ(scripts.load(dir.string() + "/"), "");
    for (int level = 1; level <= bench::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<std::string> round = scripts.round(level);
        ASSERT_FALSE(round.empty());
        // The level's own play (the hairstyle's is the heaviest style's).
        EXPECT_EQ(count(round, level == 5 ? "tap 7 7" : "tap " + std::to_string(level) + " 5"),
                  level == 3 ? 0u : 1u);
        EXPECT_EQ(count(round, "tap \"next.png\""), 0u);
        EXPECT_EQ(count(round, "shot "), 0u);
        EXPECT_EQ(count(round, "expect "), 1u) << "only the level screen at its end";
        EXPECT_EQ(round.back(), "wait 2.2");
        // A lock opened the first time is open: neither the tap that asked nor the answer is replayed, and
        // the mehndi's round ends before it.
        EXPECT_EQ(count(round, "tap \"Locked.png\""), level == 2 ? 1u : 0u);
        EXPECT_EQ(count(round, "dialog "), level == 4 ? 1u : 0u) << "the skip still asks";
        EXPECT_EQ(count(round, "wait 7.2"), 0u) << "the first launch is not replayed";
    }
    const std::vector<std::string> soak = scripts.soak(3);
    EXPECT_EQ(count(soak, "signal " + bench::markName(0)), 1u);
    EXPECT_EQ(count(soak, "signal zb-memory-mark-"), static_cast<size_t>(bench::kLevelCount * 3 + 1));
    EXPECT_EQ(count(soak, "expect new sound"), 0u) << "the soak keeps no trace in memory to check";
    fs::remove_all(dir);
}

}  // namespace scripts
