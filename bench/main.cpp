// The benchmark suite: every figure in one run, then a table of the figures with their budgets and their
// ratios to the machine's copy floor, and optionally the same as JSON (--json FILE).
//
// With --benchmark_min_time below 0.1 (what ./check passes) each figure takes only a few samples, so the run
// stays short and only shows that every measurement still works.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/Figures.h"
#include "bench/Registry.h"

int main(int argc, char** argv) {
    std::string jsonPath;
    std::vector<char*> args;
    bench::Mode mode;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json" && i + 1 < argc) {
            jsonPath = argv[++i];
            continue;
        }
        if (arg.rfind("--json=", 0) == 0) {
            jsonPath = arg.substr(7);
            continue;
        }
        if (arg == "--soak-rounds" && i + 1 < argc) {
            mode.soakRounds = std::max(3, std::atoi(argv[++i]));
            continue;
        }
        if (arg == "--brief") {
            mode.brief = true;
            continue;
        }
        if (arg.rfind("--benchmark_min_time=", 0) == 0 && std::atof(arg.c_str() + 21) < 0.1)
            mode.brief = true;
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    bench::setMode(mode);

    bench::registerMachineAndEngine();
    bench::registerKernels();
    bench::registerGame();
    bench::registerHaldi();
    bench::registerMemory();
    bench::registerDecoration();
    bench::registerHairstyle();
    bench::registerDressup();
    bench::registerMakeup();
    bench::registerMehndi();
    bench::registerRealPlay();

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        std::fprintf(stderr, "usage: %s [--json FILE] [--brief] [--soak-rounds N] [benchmark flags]\n",
                     argv[0]);
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    bench::GameSession::end();
    benchmark::Shutdown();

    bench::printTable();
    if (!jsonPath.empty()) {
        std::string error;
        if (!bench::writeJson(jsonPath, &error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            return 1;
        }
        std::printf("bench: figures written to %s\n", jsonPath.c_str());
    }
    return 0;
}
