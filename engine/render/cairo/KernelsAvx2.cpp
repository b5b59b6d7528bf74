// The AVX2 kernels, compiled function by function for AVX2 (the rest of the program stays portable) and
// chosen at run time where the processor has it.
#include "engine/render/cairo/KernelParts.h"

#if defined(ZB_KERNELS_X86)
#include <immintrin.h>

#define ZB_AVX2 __attribute__((target("avx2")))
#define ZB_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

namespace engine::kernels {
namespace {

// The same loops eight pixels at a time, to the same bits.
ZB_AVX2 void blendDownAvx2(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int count,
                           uint32_t* out) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wTop = _mm256_set1_epi16(static_cast<int16_t>(256 - weight));
    const __m256i wBottom = _mm256_set1_epi16(static_cast<int16_t>(weight));
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + k));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + k));
        const __m256i lo =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), wTop),
                                               _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wBottom)),
                              8);
        const __m256i hi =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), wTop),
                                               _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wBottom)),
                              8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_packus_epi16(lo, hi));
    }
    _mm256_zeroupper();
    blendDownPortable(top + k, bottom + k, weight, count - k, out + k);
}

// Four pixels from `at`, two to a 128-bit lane.
ZB_AVX2_INLINE __m256i fourAcross(const uint32_t* row, const int32_t* columns, const uint16_t* weights,
                                  int at) {
    const auto pair = [&](int k) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[k])),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[k + 1])));
    };
    const __m256i sides = _mm256_shuffle_epi32(
        _mm256_inserti128_si256(_mm256_castsi128_si256(pair(at)), pair(at + 2), 1), _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i* w = reinterpret_cast<const __m256i*>(weights + acrossWeightAt(at));
    const __m256i left = _mm256_mullo_epi16(_mm256_unpacklo_epi8(sides, zero), _mm256_loadu_si256(w));
    const __m256i right = _mm256_mullo_epi16(_mm256_unpackhi_epi8(sides, zero), _mm256_loadu_si256(w + 1));
    return _mm256_srli_epi16(_mm256_add_epi16(left, right), 8);
}

ZB_AVX2 void acrossAvx2(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int end,
                        uint32_t* out) {
    for (; x + 8 <= end; x += 8) {
        // The packs leave pixels 0 1 4 5 in the first lane and 2 3 6 7 in the second.
        const __m256i packed = _mm256_packus_epi16(fourAcross(row, columns, weights, x),
                                                   fourAcross(row, columns, weights, x + 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    _mm256_zeroupper();
    acrossPortable(row, columns, weights, x, end, out);
}

// (256 - w, w) as the two 16-bit halves of each 32-bit lane, w being bits 9 to 16 of each position.
ZB_AVX2_INLINE __m256i weightsOf(__m256i positions) {
    const __m256i w = _mm256_and_si256(_mm256_srli_epi32(positions, 9), _mm256_set1_epi32(0xff));
    return _mm256_or_si256(_mm256_slli_epi32(w, 16), _mm256_sub_epi32(_mm256_set1_epi32(256), w));
}

// Pixels a and b of a run, one to a 128-bit lane, with the weights of pixels 2 * pair and 2 * pair + 1.
ZB_AVX2_INLINE __m256i samplePair(const uint32_t* a, const uint32_t* b, int stride, __m256i across,
                                  __m256i down, int pair) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i which =
        _mm256_add_epi32(_mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1), _mm256_set1_epi32(2 * pair));
    const __m256i tops =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a))),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)), 1);
    const __m256i bottoms = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + stride))),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + stride)), 1);
    const __m256i pairs = _mm256_unpacklo_epi8(tops, bottoms);
    const __m256i downs = _mm256_permutevar8x32_epi32(down, which);
    const __m256i acrosses = _mm256_permutevar8x32_epi32(across, which);
    const __m256i left = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi8(pairs, zero), downs), 8);
    const __m256i right = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi8(pairs, zero), downs), 8);
    return _mm256_srli_epi32(_mm256_madd_epi16(_mm256_or_si256(left, _mm256_slli_epi32(right, 16)), acrosses),
                             8);
}

// Each 128-bit lane does what turnedPixelSse2 does for one pixel. The weights need only bits 9 to 16 of a
// position, so 32-bit lanes that wrap hold them exactly.
ZB_AVX2 void turnedRunAvx2(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
                           int64_t count, uint32_t* out) {
    const __m256i eight = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i uSteps = _mm256_mullo_epi32(eight, _mm256_set1_epi32(static_cast<int32_t>(ux)));
    const __m256i vSteps = _mm256_mullo_epi32(eight, _mm256_set1_epi32(static_cast<int32_t>(vx)));
    // After the packs the lanes hold pixels 0 2 4 6 and 1 3 5 7.
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int64_t k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i across =
            weightsOf(_mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(uu)), uSteps));
        const __m256i down = weightsOf(_mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(vv)), vSteps));
        const auto next = [&]() {
            const uint32_t* p = texels + (vv >> 17) * stride + (uu >> 17);
            uu += ux;
            vv += vx;
            return p;
        };
        const uint32_t *p0 = next(), *p1 = next();
        const __m256i s01 = samplePair(p0, p1, stride, across, down, 0);
        const uint32_t *p2 = next(), *p3 = next();
        const __m256i s23 = samplePair(p2, p3, stride, across, down, 1);
        const uint32_t *p4 = next(), *p5 = next();
        const __m256i s45 = samplePair(p4, p5, stride, across, down, 2);
        const uint32_t *p6 = next(), *p7 = next();
        const __m256i s67 = samplePair(p6, p7, stride, across, down, 3);
        const __m256i first = _mm256_packs_epi32(s01, s23), second = _mm256_packs_epi32(s45, s67);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                            _mm256_permutevar8x32_epi32(_mm256_packus_epi16(first, second), inOrder));
        out += 8;
    }
    // The rest is SSE code, which the upper halves of the registers would slow down many times over.
    _mm256_zeroupper();
    turnedRunSse2(texels, stride, uu, vv, ux, vx, count - k, out);
}

}  // namespace

// The row multiply has no AVX2 form: its rows are a stamp wide.
const KernelSet kAvx2{blendDownAvx2, acrossAvx2, turnedRunAvx2, keepRowSse2};

}  // namespace engine::kernels
#endif
