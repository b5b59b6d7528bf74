// The SSE2 kernels, which every x86-64 processor runs. A measuring build may compile them for another
// processor through a translation of the SSE2 intrinsics (ZB_SSE2_TRANSLATED), to compare with its own.
#include "engine/render/cairo/KernelParts.h"

#if defined(ZB_KERNELS_X86) || defined(ZB_SSE2_TRANSLATED)
#if defined(ZB_SSE2_TRANSLATED)
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/sse2.h>
#else
#include <emmintrin.h>
#endif

namespace engine::kernels {
namespace {

// The products and their sum stay within 16 bits (at most 255 * 256).
void blendDownSse2(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int count, uint32_t* out) {
    int k = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i wTop = _mm_set1_epi16(static_cast<int16_t>(256 - weight));
    const __m128i wBottom = _mm_set1_epi16(static_cast<int16_t>(weight));
    for (; k + 4 <= count; k += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + k));
        const auto half = [&](__m128i tt, __m128i bb) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(tt, wTop), _mm_mullo_epi16(bb, wBottom)), 8);
        };
        const __m128i lo = half(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(lo, hi));
    }
    blendDownPortable(top + k, bottom + k, weight, count - k, out + k);
}

void acrossSse2(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int end,
                uint32_t* out) {
    const __m128i zero = _mm_setzero_si128();
    // Pixels at and after `at`: their left and right texels side by side, weighted and summed in 16 bits.
    const auto two = [&](int at) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[at]));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[at + 1]));
        const __m128i sides = _mm_shuffle_epi32(_mm_unpacklo_epi64(a, b), _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i* w = reinterpret_cast<const __m128i*>(weights + acrossWeightAt(at));
        const __m128i left = _mm_mullo_epi16(_mm_unpacklo_epi8(sides, zero), _mm_loadu_si128(w));
        const __m128i right = _mm_mullo_epi16(_mm_unpackhi_epi8(sides, zero), _mm_loadu_si128(w + 2));
        return _mm_srli_epi16(_mm_add_epi16(left, right), 8);
    };
    for (; x + 4 <= end; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(two(x), two(x + 2)));
    acrossPortable(row, columns, weights, x, end, out);
}

// The four texels from p (p[0], p[1] and the two under them) blended down then across in 16-bit lanes.
inline uint32_t turnedPixelSse2(const uint32_t* p, int stride, uint32_t wu, uint32_t wv) {
    const __m128i zero = _mm_setzero_si128();
    // Each channel of the top texel beside the same channel of the one under it, as 16-bit pairs.
    const __m128i pairs = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride)));
    const __m128i down = _mm_set1_epi32(static_cast<int>(wv << 16 | (256 - wv)));
    const __m128i left = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), down), 8);
    const __m128i right = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), down), 8);
    const __m128i across = _mm_set1_epi32(static_cast<int>(wu << 16 | (256 - wu)));
    const __m128i blended =
        _mm_srli_epi32(_mm_madd_epi16(_mm_or_si128(left, _mm_slli_epi32(right, 16)), across), 8);
    const __m128i packed = _mm_packs_epi32(blended, blended);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
}

}  // namespace

void turnedRunSse2(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
                   int64_t count, uint32_t* out) {
    for (int64_t k = 0; k < count; ++k, uu += ux, vv += vx) {
        const uint32_t* p = texels + (vv >> 17) * stride + (uu >> 17);
        *out++ = turnedPixelSse2(p, stride, turnedWeight(uu), turnedWeight(vv));
    }
}

std::pair<int, int> keepRowSse2(uint32_t* dst, const uint32_t* keep, int count) {
    int i = 0, first = count, last = 0;
    // (t + (t >> 8)) >> 8 equals the high half of t * 257 for every 16-bit t.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80),
                  scale = _mm_set1_epi16(static_cast<short>(257));
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + i));
        __m128i lo =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(k, zero)), half);
        __m128i hi =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(k, zero)), half);
        lo = _mm_mulhi_epu16(lo, scale);
        hi = _mm_mulhi_epu16(hi, scale);
        const __m128i r = _mm_packus_epi16(lo, hi);
        const int changed = ~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(r, d))) & 0xf;
        if (changed) noteChanged(first, last, i + __builtin_ctz(changed), i + 32 - __builtin_clz(changed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
    }
    const auto [from, to] = keepRowPortable(dst + i, keep + i, count - i);
    if (from < to) noteChanged(first, last, i + from, i + to);
    return {first, last};
}

const KernelSet kSse2{blendDownSse2, acrossSse2, turnedRunSse2, keepRowSse2};

}  // namespace engine::kernels
#endif
