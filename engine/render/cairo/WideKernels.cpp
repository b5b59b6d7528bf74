/*
 * Holds the portable pixel loops and settles, on first use, which kernels may run. That list
 * depends on the build's macros, the processor and the environment, and it goes from the portable
 * kernel to the widest. Callers pick a kernel from it and get the matching table of function
 * pointers from kernelSet().
 */
#include "engine/render/cairo/WideKernels.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "engine/render/cairo/KernelParts.h"

namespace engine {
namespace kernels {

void blendDownPortable(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int count,
                       uint32_t* out) {
    for (int k = 0; k < count; ++k) out[k] = blendChannels(top[k], bottom[k], weight);
}

// out is indexed by x itself, not from the start of the run. For x = 5 the weight offset is 32 + 4
// = 36, so w is read at 36 + 16 = 52.
void acrossPortable(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int end,
                    uint32_t* out) {
    for (; x < end; ++x)
        out[x] = blendChannels(row[columns[x]], row[columns[x] + 1], weights[acrossWeightAt(x) + 16]);
}

void turnedRunPortable(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
                       int64_t count, uint32_t* out) {
    for (int64_t k = 0; k < count; ++k, uu += ux, vv += vx) {
        // The low 17 bits are the fraction, the rest the whole texel: uu = 458752 is 3.5 texels,
        // so p starts at column 3. The next column and row are read even when the fraction is
        // zero.
        const uint32_t* p = texels + (vv >> 17) * stride + (uu >> 17);
        const uint32_t wv = turnedWeight(vv);
        *out++ = blendChannels(blendChannels(p[0], p[stride], wv), blendChannels(p[1], p[stride + 1], wv),
                               turnedWeight(uu));
    }
}

std::pair<int, int> keepRowPortable(uint32_t* dst, const uint32_t* keep, int count) {
    // Starts as an empty range, so a row that keeps all its values returns {count, 0}.
    int first = count, last = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t r = scaleChannels(dst[i], keep[i] & 0xffu);
        if (r != dst[i]) noteChanged(first, last, i, i + 1);
        dst[i] = r;
    }
    return {first, last};
}

const KernelSet kPortable{blendDownPortable, acrossPortable, turnedRunPortable, keepRowPortable};

}  // namespace kernels

namespace {

struct Runnable {
    std::array<Kernel, 5> kernels{};
    size_t count = 0;
};

Runnable findRunnable() {
    Runnable r;
    r.kernels[r.count++] = Kernel::Portable;
#if defined(ZB_KERNELS_X86) || defined(ZB_SSE2_TRANSLATED)
    r.kernels[r.count++] = Kernel::Sse2;
#endif
#if defined(ZB_KERNELS_X86)
    if (__builtin_cpu_supports("avx2")) r.kernels[r.count++] = Kernel::Avx2;
#endif
#if defined(ZB_KERNELS_NEON)
    r.kernels[r.count++] = Kernel::Neon;
#endif
#if defined(ZB_KERNELS_SIMD128)
    r.kernels[r.count++] = Kernel::Simd128;
#endif
    // ZB_KERNELS names the widest kernel to use, to measure how a processor without the wider ones fares.
    if (const char* widest = std::getenv("ZB_KERNELS")) {
        // Cutting r.count also ends the loop. With portable, sse2 and avx2 found, "sse2" leaves
        // two; a name that matches none leaves the list whole.
        for (size_t k = 0; k < r.count; ++k) {
            if (std::strcmp(widest, kernelName(r.kernels[k])) == 0) r.count = k + 1;
        }
    }
    return r;
}

const Runnable& runnable() {
    // Built once, so later changes to ZB_KERNELS have no effect and the spans from
    // runnableKernels() stay valid.
    static const Runnable r = findRunnable();
    return r;
}

}  // namespace

const char* kernelName(Kernel kernel) {
    switch (kernel) {
        case Kernel::Portable:
            return "portable";
        case Kernel::Sse2:
            return "sse2";
        case Kernel::Avx2:
            return "avx2";
        case Kernel::Neon:
            return "neon";
        case Kernel::Simd128:
            return "simd128";
    }
    return "unknown";
}

std::span<const Kernel> runnableKernels() {
    const Runnable& r = runnable();
    return {r.kernels.data(), r.count};
}

Kernel widestKernel() {
    return runnableKernels().back();
}

const KernelSet& kernelSet(Kernel kernel) {
    // A kernel left out by ZB_KERNELS counts as not running: asking for Avx2 under ZB_KERNELS=sse2
    // gives the portable loops, not the SSE2 ones.
    bool runs = false;
    for (const Kernel k : runnableKernels()) runs = runs || k == kernel;
    if (!runs) return kernels::kPortable;
    switch (kernel) {
#if defined(ZB_KERNELS_X86) || defined(ZB_SSE2_TRANSLATED)
        case Kernel::Sse2:
            return kernels::kSse2;
#endif
#if defined(ZB_KERNELS_X86)
        case Kernel::Avx2:
            return kernels::kAvx2;
#endif
#if defined(ZB_KERNELS_NEON)
        case Kernel::Neon:
            return kernels::kNeon;
#endif
#if defined(ZB_KERNELS_SIMD128)
        case Kernel::Simd128:
            return kernels::kSimd128;
#endif
        default:
            return kernels::kPortable;
    }
}

}  // namespace engine
