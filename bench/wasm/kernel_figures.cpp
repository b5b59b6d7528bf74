// The kernels in the web build, run under node: every kernel's pixels against the portable kernel's, and
// each one's time relative to the portable one's in the same run (bench/wasm/run.sh builds and runs it).
// Built with ZB_SSE2_TRANSLATED, the x86 SSE2 kernels join in, translated to SIMD128, for comparison.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/KernelWorkloads.h"
#include "tests/engine/WideKernelCases.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Row {
    std::string name;
    std::vector<double> ms;  // per kernel, the median
};

template <typename Workload>
bool measure(const char* name, Workload& work, double pixels, int rounds) {
    const auto kernels = engine::runnableKernels();
    work.run(engine::Kernel::Portable);
    const std::vector<uint32_t> portable = work.out;
    bool same = true;
    std::vector<std::vector<double>> samples(kernels.size());
    // Rounds that take every kernel in turn, so that a slower stretch of the machine falls on all of them.
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < kernels.size(); ++k) {
            const Clock::time_point start = Clock::now();
            work.run(kernels[k]);
            samples[k].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (round == 0 && work.out != portable) {
                std::printf("%s: the %s kernel's pixels differ from the portable kernel's\n", name,
                            engine::kernelName(kernels[k]));
                same = false;
            }
        }
    }
    std::vector<double> medians;
    for (auto& s : samples) {
        std::sort(s.begin(), s.end());
        medians.push_back(s[s.size() / 2]);
    }
    std::printf("%-44s", name);
    for (size_t k = 0; k < kernels.size(); ++k)
        std::printf("  %s %.2f ns/px (%.2fx)", engine::kernelName(kernels[k]), medians[k] * 1e6 / pixels,
                    medians[k] / medians[0]);
    std::printf("%s\n", same ? "  same pixels" : "");
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::printf("kernels:");
    for (const engine::Kernel k : engine::runnableKernels()) std::printf(" %s", engine::kernelName(k));
    std::printf("\n");
    bool same = true;
    // The unit tests' cases first, then whole pictures.
    for (const engine::Kernel k : engine::runnableKernels()) {
        for (const kernelcases::Case& c : kernelcases::kCases) {
            const std::string differs = c.run(engine::kernelSet(k));
            if (!differs.empty()) {
                std::printf("%s, %s: differs from the portable kernel first at %s\n", engine::kernelName(k),
                            c.name, differs.c_str());
                same = false;
            }
        }
    }
    std::printf(same ? "every kernel passed the unit tests' cases\n" : "");
    bench::kernels::ScaledScreen scaled;
    same &= measure("scaled sampler, 640x1136 to 1080x1917", scaled, scaled.pixels(), rounds);
    bench::kernels::RowsDown down;
    same &= measure("row blend down, 1917 rows of 640", down, down.pixels(), rounds);
    bench::kernels::TurnedTitle turned;
    same &= measure("turned sampler, 600x300 at 8 degrees, x1.69", turned, turned.pixels(), rounds);
    bench::kernels::EraseRows erase;
    same &= measure("erase row multiply, 2000 rows of 48", erase, erase.pixels(), rounds);
    std::printf(same ? "every kernel gave the portable kernel's pixels\n" : "PIXELS DIFFER\n");
    return same ? 0 : 1;
}
