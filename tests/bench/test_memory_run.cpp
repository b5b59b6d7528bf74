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
