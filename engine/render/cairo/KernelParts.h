#pragma once
// What the kernel files share: which vector forms this target builds, their sets, and the portable loops the
// vector ones finish their tails with. Engine-internal.
#include "engine/render/cairo/ChannelMath.h"
#include "engine/render/cairo/WideKernels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZB_KERNELS_X86 1
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
#define ZB_KERNELS_NEON 1
#endif
#if defined(__wasm_simd128__)
#define ZB_KERNELS_SIMD128 1
#endif

namespace engine::kernels {

extern const KernelSet kPortable;
#if defined(ZB_KERNELS_X86) || defined(ZB_SSE2_TRANSLATED)
extern const KernelSet kSse2;
#endif
#if defined(ZB_KERNELS_X86)
extern const KernelSet kAvx2;
#endif
#if defined(ZB_KERNELS_NEON)
extern const KernelSet kNeon;
#endif
#if defined(ZB_KERNELS_SIMD128)
extern const KernelSet kSimd128;
#endif

// The portable loops, for the tails the vector loops leave.
void blendDownPortable(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int count,
                       uint32_t* out);
void acrossPortable(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int end,
                    uint32_t* out);
void turnedRunPortable(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
                       int64_t count, uint32_t* out);
std::pair<int, int> keepRowPortable(uint32_t* dst, const uint32_t* keep, int count);
#if defined(ZB_KERNELS_X86) || defined(ZB_SSE2_TRANSLATED)
// What the AVX2 set takes from the SSE2 one.
void turnedRunSse2(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
                   int64_t count, uint32_t* out);
std::pair<int, int> keepRowSse2(uint32_t* dst, const uint32_t* keep, int count);
#endif

// Widens [first, last) to take in pixels [from, to) of a group that changed.
inline void noteChanged(int& first, int& last, int from, int to) {
    if (from < first) first = from;
    if (to > last) last = to;
}

// The weights of a turned pixel: bits 9 to 16 of its positions.
inline uint32_t turnedWeight(int64_t position) {
    return static_cast<uint32_t>(position >> 9) & 0xff;
}

}  // namespace engine::kernels
