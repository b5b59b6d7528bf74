// The arm64 kernels. NEON is part of every arm64 processor, so they are chosen when compiling.
#include "engine/render/cairo/KernelParts.h"

#if defined(ZB_KERNELS_NEON)
#include <arm_neon.h>

namespace engine::kernels {
namespace {

inline uint8x16_t bytesAt(const uint32_t* p) {
    return vreinterpretq_u8_u32(vld1q_u32(p));
}

// t (256 - w) + b w as t (255 - w) + t + b w, so that both weights fit a byte and the widening multiplies
// do the work; the sum stays within 16 bits (at most 255 * 256).
void blendDownNeon(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int count, uint32_t* out) {
    const uint8x16_t wTop = vdupq_n_u8(static_cast<uint8_t>(255 - weight)),
                     wBottom = vdupq_n_u8(static_cast<uint8_t>(weight));
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const uint8x16_t t = bytesAt(top + k), b = bytesAt(bottom + k);
        uint16x8_t lo =
            vmlal_u8(vmull_u8(vget_low_u8(t), vget_low_u8(wTop)), vget_low_u8(b), vget_low_u8(wBottom));
        uint16x8_t hi = vmlal_high_u8(vmull_high_u8(t, wTop), b, wBottom);
        lo = vaddw_u8(lo, vget_low_u8(t));
        hi = vaddw_high_u8(hi, t);
        vst1q_u32(out + k, vreinterpretq_u32_u8(vshrn_high_n_u16(vshrn_n_u16(lo, 8), hi, 8)));
    }
    blendDownPortable(top + k, bottom + k, weight, count - k, out + k);
}

// Four pixels at a time: their left and right texels gathered as pairs, then split into a vector of lefts
// and one of rights, weighed by the table's 16-bit weights.
void acrossNeon(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int end,
                uint32_t* out) {
    for (; x + 4 <= end; x += 4) {
        const uint32x4_t a = vcombine_u32(vld1_u32(row + columns[x]), vld1_u32(row + columns[x + 1]));
        const uint32x4_t b = vcombine_u32(vld1_u32(row + columns[x + 2]), vld1_u32(row + columns[x + 3]));
        const uint8x16_t left = vreinterpretq_u8_u32(vuzp1q_u32(a, b)),
                         right = vreinterpretq_u8_u32(vuzp2q_u32(a, b));
        const uint16_t* w = weights + acrossWeightAt(x);
        uint16x8_t lo = vmulq_u16(vmovl_u8(vget_low_u8(left)), vld1q_u16(w));
        lo = vmlaq_u16(lo, vmovl_u8(vget_low_u8(right)), vld1q_u16(w + 16));
        uint16x8_t hi = vmulq_u16(vmovl_high_u8(left), vld1q_u16(w + 8));
        hi = vmlaq_u16(hi, vmovl_high_u8(right), vld1q_u16(w + 24));
        vst1q_u32(out + x, vreinterpretq_u32_u8(vshrn_high_n_u16(vshrn_n_u16(lo, 8), hi, 8)));
    }
    acrossPortable(row, columns, weights, x, end, out);
}

// One pixel's four texels: both columns blended down in one vector, then its halves across.
inline uint16x4_t turnedPixelNeon(const uint32_t* p, int stride, uint32_t wu, uint32_t wv) {
    const uint16x8_t t = vmovl_u8(vreinterpret_u8_u32(vld1_u32(p)));
    const uint16x8_t b = vmovl_u8(vreinterpret_u8_u32(vld1_u32(p + stride)));
    const uint16x8_t down = vshrq_n_u16(
        vmlaq_n_u16(vmulq_n_u16(t, static_cast<uint16_t>(256 - wv)), b, static_cast<uint16_t>(wv)), 8);
    return vshr_n_u16(vmla_n_u16(vmul_n_u16(vget_low_u16(down), static_cast<uint16_t>(256 - wu)),
                                 vget_high_u16(down), static_cast<uint16_t>(wu)),
                      8);
}

void turnedRunNeon(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
                   int64_t count, uint32_t* out) {
    const auto next = [&]() {
        const uint16x4_t s = turnedPixelNeon(texels + (vv >> 17) * stride + (uu >> 17), stride,
                                             turnedWeight(uu), turnedWeight(vv));
        uu += ux;
        vv += vx;
        return s;
    };
    int64_t k = 0;
    for (; k + 2 <= count; k += 2, out += 2) {
        const uint16x4_t first = next(), second = next();
        vst1_u32(out, vreinterpret_u32_u8(vmovn_u16(vcombine_u16(first, second))));
    }
    if (k < count) {
        const uint16x4_t last = next();
        vst1_lane_u32(out, vreinterpret_u32_u8(vmovn_u16(vcombine_u16(last, last))), 0);
    }
}

// (t + (t >> 8)) >> 8 with t = d k + 0x80, per byte.
std::pair<int, int> keepRowNeon(uint32_t* dst, const uint32_t* keep, int count) {
    int i = 0, first = count, last = 0;
    const uint16x8_t half = vdupq_n_u16(0x80);
    for (; i + 4 <= count; i += 4) {
        const uint8x16_t d = bytesAt(dst + i), k = bytesAt(keep + i);
        const uint16x8_t lo = vaddq_u16(vmull_u8(vget_low_u8(d), vget_low_u8(k)), half);
        const uint16x8_t hi = vaddq_u16(vmull_high_u8(d, k), half);
        const uint8x16_t r =
            vshrn_high_n_u16(vshrn_n_u16(vsraq_n_u16(lo, lo, 8), 8), vsraq_n_u16(hi, hi, 8), 8);
        const uint32x4_t same = vceqq_u32(vreinterpretq_u32_u8(r), vreinterpretq_u32_u8(d));
        // A 16-bit lane per pixel, all ones where it kept its value.
        const uint64_t changed = ~vget_lane_u64(vreinterpret_u64_u16(vmovn_u32(same)), 0);
        if (changed)
            noteChanged(first, last, i + __builtin_ctzll(changed) / 16,
                        i + (63 - __builtin_clzll(changed)) / 16 + 1);
        vst1q_u32(dst + i, vreinterpretq_u32_u8(r));
    }
    const auto [from, to] = keepRowPortable(dst + i, keep + i, count - i);
    if (from < to) noteChanged(first, last, i + from, i + to);
    return {first, last};
}

}  // namespace

const KernelSet kNeon{blendDownNeon, acrossNeon, turnedRunNeon, keepRowNeon};

}  // namespace engine::kernels
#endif
