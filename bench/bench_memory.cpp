// Peak resident memory of a headless playthrough, read from the child's rusage when it exits.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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

void playthroughMemory(benchmark::State& state, const std::string& figure, const std::string& script,
                       double budgetMb) {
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
        run = runChild({exe, "--headless", "--script", script, "--data", data, "--shots", data});
        state.SetIterationTime(run.seconds);
    }
    if (!run.started) {
        recordSkipped(figure, "the executable could not be run");
        return;
    }
    Figure& f = recordValue(figure, run.peakMb, "MB");
    if (budgetMb > 0) f.budget = Budget{budgetMb};
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        f.note =
            "the script did not pass (status " +
            std::to_string(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : 128 + WTERMSIG(run.status)) +
            ")";
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f s wall", run.seconds);
        f.note = buf;
    }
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
}

}  // namespace bench
