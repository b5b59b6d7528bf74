#pragma once
// Every figure the suite measures, collected as the benchmarks run, then printed as one table with each
// figure's ratio to the copy floor of the same run and written as JSON.
#include <optional>
#include <string>
#include <vector>

namespace bench {

// How a budget is judged.
enum class Stat { Median, P99 };

struct Budget {
    double limit = 0;
    Stat stat = Stat::Median;
};

struct Figure {
    std::string name;
    std::string unit;  // "ms" or "MB"
    double median = 0, p90 = 0, p99 = 0;
    size_t samples = 0;
    std::optional<Budget> budget;
    // Which copy floor the ratio divides by: "640x1136", "1080x1920", or empty for none (memory).
    std::string floor;
    // P99 at most this many times the median (frames): its own, or that of `tailOf` (a scene drawn only
    // where it changed is held against the same scene redrawn whole, since a still scene's frame costs
    // next to nothing).
    double maxTail = 0;
    std::string tailOf;
    // A budget against another figure of the same run: median at most `relativeFactor` times its median.
    std::string relativeTo;
    double relativeFactor = 0;
    std::string note;  // why it was skipped, or what the figure stands for
};

// The run's mode: the brief one (./check) takes a handful of samples of everything.
struct Mode {
    bool brief = false;
    // Rounds of each level in the memory soak (--soak-rounds N).
    int soakRounds = 20;
    int samples(int full) const { return !brief || full <= 3 ? full : (full >= 40 ? 10 : 3); }
};
const Mode& mode();
void setMode(const Mode& m);

// Milliseconds in, figure out; replaces a figure of the same name (a benchmark may run more than once).
Figure& record(const std::string& name, std::vector<double> samplesMs, const std::string& floor);
Figure& recordValue(const std::string& name, double value, const std::string& unit);
void recordSkipped(const std::string& name, const std::string& why);
const Figure* find(const std::string& name);

// Names of the copy-floor figures.
std::string floorName(const std::string& size);

// The table on stdout; the number of figures over budget.
int printTable();
bool writeJson(const std::string& path, std::string* error);

// Percentile p (0..1) of sorted samples, nearest rank.
double percentile(const std::vector<double>& sorted, double p);

}  // namespace bench
