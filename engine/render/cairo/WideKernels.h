#pragma once
// The pixel loops the samplers and the erase stamps spend their time in, each in a portable form and in the
// vector forms this build has: SSE2 and AVX2 on x86-64 (AVX2 where the processor has it, chosen at run
// time), NEON on arm64 and SIMD128 in a web build made with -msimd128 (both always there, chosen when
// compiling). Every form gives the portable one's bits. Free of cairo. Engine-internal.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace engine {

enum class Kernel : uint8_t { Portable, Sse2, Avx2, Neon, Simd128 };
const char* kernelName(Kernel kernel);

// Pixel x's (256 - w) in the across weights; its w lies 16 further on. Per four pixels the weights hold
// (256 - w) four times each, then w four times each, so a vector multiplies a pixel's four channels at once.
inline size_t acrossWeightAt(int x) {
    return static_cast<size_t>(x / 4) * 32 + static_cast<size_t>(x % 4) * 4;
}

struct KernelSet {
    // `count` texels of two rows blended down into `out`: (top (256 - w) + bottom w) / 256 per channel.
    void (*blendDown)(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int count, uint32_t* out);
    // Pixels [x, end) of a row (x a multiple of 8) blended across from `row`: pixel x from its left texel
    // row[columns[x]] and the one after it, weighed by the across weights. `columns` and `weights` have room
    // for whole groups of eight pixels.
    void (*across)(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int end,
                   uint32_t* out);
    // `count` pixels of a turned picture whose four texels all exist, the first at (uu, vv) in 2^-17
    // texels, stepping by (ux, vx): blended down, then across, as blendChannels would.
    void (*turnedRun)(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
                      int64_t count, uint32_t* out);
    // dst[i] = dst[i] * keep[i] / 255 per byte, every byte of keep[i] the same factor, rounded as
    // scaleChannels rounds. Returns the pixels [first, last) whose value changed (first >= last when none).
    std::pair<int, int> (*keepRow)(uint32_t* dst, const uint32_t* keep, int count);
};

// The kernels built into this program that this processor runs, the portable one first, the widest last;
// the environment's ZB_KERNELS (a kernel's name) leaves out those wider than it.
std::span<const Kernel> runnableKernels();
Kernel widestKernel();
// The kernel's loops; a kernel that cannot run here gives the portable ones.
const KernelSet& kernelSet(Kernel kernel);

}  // namespace engine
