// Each kernel's cost against the portable kernel's in the same run (a ratio that holds from machine to
// machine, unlike the times), and the scaled sampler against pixman's bilinear filter on the same picture:
// the full-screen background of every full redraw. The web build's kernels are measured under node by
// bench/wasm/run.sh with the same workloads.
#include <pixman.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/KernelWorkloads.h"
#include "bench/Registry.h"

namespace bench {
namespace {

using engine::Kernel;

std::string kernelFigure(const std::string& workload, Kernel kernel) {
    return "kernel " + workload + ", " + engine::kernelName(kernel);
}

// One workload by one kernel; every kernel but the portable one is held to no slower than it.
template <typename Workload>
void kernelSamples(benchmark::State& state, const std::string& workload, Kernel kernel) {
    Workload work;
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        work.run(kernel);
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
        benchmark::DoNotOptimize(work.out.data());
    }
    Figure& f = record(kernelFigure(workload, kernel), ms, "");
    char note[64];
    std::snprintf(note, sizeof note, "%.2f ns a pixel", f.median * 1e6 / work.pixels());
    f.note = note;
    if (kernel != Kernel::Portable) {
        f.relativeTo = kernelFigure(workload, Kernel::Portable);
        f.relativeFactor = 1.0;
    }
}

constexpr const char* kPixmanFigure = "sampler against pixman: pixman's bilinear, 640x1136 to 1080x1917";

// What drew a scaled picture before our sampler: pixman's bilinear filter with padded edges, one core.
void pixmanScaled(benchmark::State& state) {
    kernels::ScaledScreen screen;
    using S = kernels::ScaledScreen;
    pixman_image_t* picture =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, S::kFromW, S::kFromH, screen.texels.data(), S::kFromW * 4);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, S::kToW, S::kToH, screen.out.data(), S::kToW * 4);
    const engine::ScaledMap map = S::map();
    pixman_transform_t fixed;
    pixman_transform_init_identity(&fixed);
    fixed.matrix[0][0] = map.su;
    fixed.matrix[1][1] = map.sv;
    pixman_image_set_transform(picture, &fixed);
    pixman_image_set_filter(picture, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(picture, PIXMAN_REPEAT_PAD);
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        pixman_image_composite32(PIXMAN_OP_SRC, picture, nullptr, target, 0, 0, 0, 0, 0, 0, S::kToW, S::kToH);
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    pixman_image_unref(target);
    pixman_image_unref(picture);
    Figure& f = record(kPixmanFigure, ms, "");
    char note[64];
    std::snprintf(note, sizeof note, "%.2f ns a pixel", f.median * 1e6 / S::pixels());
    f.note = note;
}

// Ours on the same picture by the kernel this processor runs, held to no slower than pixman's.
void oursScaled(benchmark::State& state) {
    kernels::ScaledScreen screen;
    std::vector<double> ms;
    const Kernel kernel = engine::widestKernel();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        screen.run(kernel);
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
        benchmark::DoNotOptimize(screen.out.data());
    }
    Figure& f = record("sampler against pixman: ours, 640x1136 to 1080x1917", ms, "");
    char note[80];
    std::snprintf(note, sizeof note, "%s kernel, %.2f ns a pixel", engine::kernelName(kernel),
                  f.median * 1e6 / kernels::ScaledScreen::pixels());
    f.note = note;
    f.relativeTo = kPixmanFigure;
    f.relativeFactor = 1.0;
}

template <typename Workload>
void addWorkload(const std::string& workload, int samples) {
    for (const Kernel kernel : engine::runnableKernels())
        add(kernelFigure(workload, kernel), samples,
            [workload, kernel](benchmark::State& s) { kernelSamples<Workload>(s, workload, kernel); });
}

}  // namespace

void registerKernels() {
    addWorkload<kernels::ScaledScreen>("scaled sampler 640x1136 to 1080x1917", 40);
    addWorkload<kernels::RowsDown>("row blend down, 1917 rows of 640", 40);
    addWorkload<kernels::TurnedTitle>("turned sampler 600x300 at 8 degrees, x1.69", 40);
    addWorkload<kernels::EraseRows>("erase row multiply, 2000 rows of 48", 40);
    add(kPixmanFigure, 40, pixmanScaled);
    add("sampler against pixman: ours, 640x1136 to 1080x1917", 40, oursScaled);
}

}  // namespace bench
