// The web build's kernels, for a build made with -msimd128 (every browser the game supports runs them).
#include "engine/render/cairo/KernelParts.h"

#if defined(ZB_KERNELS_SIMD128)
#include <wasm_simd128.h>

namespace engine::kernels {
namespace {

// The widening multiplies leave each channel's product in 16 bits; the sums stay within them (at most
// 255 * 256), and the shifted sums within a byte.
void blendDownSimd128(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int count,
                      uint32_t* out) {
    const v128_t wTop = wasm_u16x8_splat(static_cast<uint16_t>(256 - weight)),
                 wBottom = wasm_u16x8_splat(static_cast<uint16_t>(weight));
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const v128_t t = wasm_v128_load(top + k), b = wasm_v128_load(bottom + k);
        const v128_t lo =
            wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(t), wTop),
                                          wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(b), wBottom)),
                           8);
        const v128_t hi =
            wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(t), wTop),
                                          wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(b), wBottom)),
                           8);
        wasm_v128_store(out + k, wasm_u8x16_narrow_i16x8(lo, hi));
    }
    blendDownPortable(top + k, bottom + k, weight, count - k, out + k);
}

// Four pixels at a time: their left and right texels gathered as pairs, then split into a vector of lefts
// and one of rights, weighed by the table's 16-bit weights.
void acrossSimd128(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int end,
                   uint32_t* out) {
    for (; x + 4 <= end; x += 4) {
        const v128_t a =
            wasm_v128_load64_lane(row + columns[x + 1], wasm_v128_load64_zero(row + columns[x]), 1);
        const v128_t b =
            wasm_v128_load64_lane(row + columns[x + 3], wasm_v128_load64_zero(row + columns[x + 2]), 1);
        const v128_t left = wasm_i32x4_shuffle(a, b, 0, 2, 4, 6),
                     right = wasm_i32x4_shuffle(a, b, 1, 3, 5, 7);
        const uint16_t* w = weights + acrossWeightAt(x);
        const v128_t lo = wasm_u16x8_shr(
            wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(left), wasm_v128_load(w)),
                           wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(right), wasm_v128_load(w + 16))),
            8);
        const v128_t hi = wasm_u16x8_shr(
            wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(left), wasm_v128_load(w + 8)),
                           wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(right), wasm_v128_load(w + 24))),
            8);
        wasm_v128_store(out + x, wasm_u8x16_narrow_i16x8(lo, hi));
    }
    acrossPortable(row, columns, weights, x, end, out);
}

// Two pixels: each one's two columns blended down in one half, then its halves across.
inline v128_t turnedPairSimd128(const uint32_t* p, const uint32_t* q, int stride, int64_t uu, int64_t vv,
                                int64_t ux, int64_t vx) {
    const v128_t tops = wasm_v128_load64_lane(q, wasm_v128_load64_zero(p), 1);
    const v128_t bottoms = wasm_v128_load64_lane(q + stride, wasm_v128_load64_zero(p + stride), 1);
    const uint32_t wv0 = turnedWeight(vv), wv1 = turnedWeight(vv + vx);
    const uint32_t wu0 = turnedWeight(uu), wu1 = turnedWeight(uu + ux);
    const auto down = [](v128_t t, v128_t b, uint32_t wv) {
        return wasm_u16x8_shr(
            wasm_i16x8_add(wasm_i16x8_mul(t, wasm_u16x8_splat(static_cast<uint16_t>(256 - wv))),
                           wasm_i16x8_mul(b, wasm_u16x8_splat(static_cast<uint16_t>(wv)))),
            8);
    };
    const auto across = [](uint32_t wu) {
        const auto v = static_cast<uint16_t>(256 - wu), w = static_cast<uint16_t>(wu);
        return wasm_u16x8_make(v, v, v, v, w, w, w, w);
    };
    // Left texels in the low halves, right ones in the high halves, one pixel to a vector.
    const v128_t d0 = wasm_i16x8_mul(
        down(wasm_u16x8_extend_low_u8x16(tops), wasm_u16x8_extend_low_u8x16(bottoms), wv0), across(wu0));
    const v128_t d1 = wasm_i16x8_mul(
        down(wasm_u16x8_extend_high_u8x16(tops), wasm_u16x8_extend_high_u8x16(bottoms), wv1), across(wu1));
    // Lefts of both pixels plus rights of both pixels.
    const v128_t sum = wasm_i16x8_add(wasm_i64x2_shuffle(d0, d1, 0, 2), wasm_i64x2_shuffle(d0, d1, 1, 3));
    return wasm_u16x8_shr(sum, 8);
}

void turnedRunSimd128(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
                      int64_t count, uint32_t* out) {
    int64_t k = 0;
    for (; k + 4 <= count; k += 4, out += 4) {
        const uint32_t* p0 = texels + (vv >> 17) * stride + (uu >> 17);
        const uint32_t* p1 = texels + ((vv + vx) >> 17) * stride + ((uu + ux) >> 17);
        const v128_t first = turnedPairSimd128(p0, p1, stride, uu, vv, ux, vx);
        uu += 2 * ux;
        vv += 2 * vx;
        const uint32_t* p2 = texels + (vv >> 17) * stride + (uu >> 17);
        const uint32_t* p3 = texels + ((vv + vx) >> 17) * stride + ((uu + ux) >> 17);
        const v128_t second = turnedPairSimd128(p2, p3, stride, uu, vv, ux, vx);
        uu += 2 * ux;
        vv += 2 * vx;
        wasm_v128_store(out, wasm_u8x16_narrow_i16x8(first, second));
    }
    turnedRunPortable(texels, stride, uu, vv, ux, vx, count - k, out);
}

// (t + (t >> 8)) >> 8 with t = d k + 0x80, per byte.
std::pair<int, int> keepRowSimd128(uint32_t* dst, const uint32_t* keep, int count) {
    int i = 0, first = count, last = 0;
    const v128_t half = wasm_u16x8_splat(0x80);
    for (; i + 4 <= count; i += 4) {
        const v128_t d = wasm_v128_load(dst + i), k = wasm_v128_load(keep + i);
        v128_t lo = wasm_i16x8_add(wasm_u16x8_extmul_low_u8x16(d, k), half);
        v128_t hi = wasm_i16x8_add(wasm_u16x8_extmul_high_u8x16(d, k), half);
        lo = wasm_u16x8_shr(wasm_i16x8_add(lo, wasm_u16x8_shr(lo, 8)), 8);
        hi = wasm_u16x8_shr(wasm_i16x8_add(hi, wasm_u16x8_shr(hi, 8)), 8);
        const v128_t r = wasm_u8x16_narrow_i16x8(lo, hi);
        const uint32_t changed = ~wasm_i32x4_bitmask(wasm_i32x4_eq(r, d)) & 0xfu;
        if (changed) noteChanged(first, last, i + __builtin_ctz(changed), i + 32 - __builtin_clz(changed));
        wasm_v128_store(dst + i, r);
    }
    const auto [from, to] = keepRowPortable(dst + i, keep + i, count - i);
    if (from < to) noteChanged(first, last, i + from, i + to);
    return {first, last};
}

}  // namespace

const KernelSet kSimd128{blendDownSimd128, acrossSimd128, turnedRunSimd128, keepRowSimd128};

}  // namespace engine::kernels
#endif
