#pragma once
// Registration in run order: each figure is one Google Benchmark whose iterations are its samples, timed by
// hand (manual time) so that set-up between samples stays out of the figure.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/Figures.h"

namespace bench {

inline benchmark::internal::Benchmark* add(const std::string& name, int fullSamples,
                                           std::function<void(benchmark::State&)> fn) {
    return benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State& state) { fn(state); })
        ->UseManualTime()
        ->Iterations(mode().samples(fullSamples))
        ->Unit(benchmark::kMillisecond);
}

void registerMachineAndEngine();
void registerGame();
void registerMemory();
void registerDecoration();
void registerHairstyle();
void registerDressup();
void registerMakeup();
void registerMehndi();
void registerHaldi();
void registerKernels();
void registerRealPlay();

}  // namespace bench
