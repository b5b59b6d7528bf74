#include "engine/render/cairo/TurnedSampler.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/cairo/CairoPixels.h"
#include "engine/render/cairo/WideKernels.h"

namespace engine {
namespace {

// The four texels from p (p[0], p[1] and the two under them) blended as `blendChannels` would, down then
// across, in one go where the processor has 16-bit lanes.
inline uint32_t sample(const uint32_t* p, int stride, uint32_t wu, uint32_t wv) {
#if defined(__SSE2__)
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
#else
    return blendChannels(blendChannels(p[0], p[stride], wv), blendChannels(p[1], p[stride + 1], wv), wu);
#endif
}

// A run of `count` pixels whose four texels all exist, the first at (uu, vv) in 2^-17 texels.
void sampleRun(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
               int64_t count, uint32_t* out) {
    for (int64_t k = 0; k < count; ++k, uu += ux, vv += vx) {
        const uint32_t* p = texels + (vv >> 17) * stride + (uu >> 17);
        *out++ =
            sample(p, stride, static_cast<uint32_t>(uu >> 9) & 0xff, static_cast<uint32_t>(vv >> 9) & 0xff);
    }
}

#if defined(ZB_WIDE_SAMPLER)
// (256 - w, w) as the two 16-bit halves of each 32-bit lane, w being bits 9 to 16 of each position.
ZB_WIDE_INLINE __m256i weightsOf(__m256i positions) {
    const __m256i w = _mm256_and_si256(_mm256_srli_epi32(positions, 9), _mm256_set1_epi32(0xff));
    return _mm256_or_si256(_mm256_slli_epi32(w, 16), _mm256_sub_epi32(_mm256_set1_epi32(256), w));
}

// Pixels a and b of a run, one to a 128-bit lane, with the weights of pixels 2 * pair and 2 * pair + 1.
ZB_WIDE_INLINE __m256i samplePair(const uint32_t* a, const uint32_t* b, int stride, __m256i across,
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

// The same run eight pixels at a time, each 128-bit lane doing what `sample` does for one pixel, so the
// results are the same to the bit. The weights need only bits 9 to 16 of a position, so 32-bit lanes that
// wrap hold them exactly.
ZB_WIDE void sampleRunWide(const uint32_t* texels, int stride, int64_t uu, int64_t vv, int64_t ux, int64_t vx,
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
    sampleRun(texels, stride, uu, vv, ux, vx, count - k, out);
}

bool wideAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}
#else
bool wideAvailable() {
    return false;
}
#endif

}  // namespace

bool wideSamplingAvailable() {
    return wideAvailable();
}

void tintByAlpha(uint32_t* pixels, size_t count, uint32_t colour) {
    for (size_t k = 0; k < count; ++k) {
        const uint32_t a = pixels[k] >> 24;
        pixels[k] = a == 255 ? colour : a == 0 ? 0u : scaleChannels(colour, a);
    }
}

void sampleTurned(const TurnedSource& source, const TurnedMap& map, const PixelBox& box, uint32_t* out,
                  SamplerWidth width) {
#if defined(ZB_WIDE_SAMPLER)
    const bool wide = width == SamplerWidth::Widest && wideAvailable();
#else
    (void)width;
#endif
    // Positions in units of 2^-17 texel, so that a pixel centre (x + 1/2) maps exactly: 2x + 1 halves.
    const int64_t ux = 2 * static_cast<int64_t>(map.m[0]), uy = map.m[1],
                  u0 = 2 * static_cast<int64_t>(map.m[2]);
    const int64_t vx = 2 * static_cast<int64_t>(map.m[3]), vy = map.m[4],
                  v0 = 2 * static_cast<int64_t>(map.m[5]);
    // Texel centres sit half a texel in.
    constexpr int64_t kHalf = int64_t{1} << 16;
    const int w = source.width, h = source.height, stride = source.stride;
    const auto texel = [&source, w, h](int64_t i, int64_t j) -> uint32_t {
        if (i < 0 || j < 0 || i >= w || j >= h) return 0u;
        return source.texels[j * source.stride + i];
    };
    // Inside [0, (w - 1) << 17) x [0, (h - 1) << 17) all four texels exist.
    const int64_t uMax = static_cast<int64_t>(w - 1) << 17, vMax = static_cast<int64_t>(h - 1) << 17;
    for (int y = box.y0; y < box.y1; ++y) {
        const int64_t row = 2 * static_cast<int64_t>(y) + 1;
        int64_t u = u0 + uy * row + ux / 2 * (2 * static_cast<int64_t>(box.x0) + 1) - kHalf;
        int64_t v = v0 + vy * row + vx / 2 * (2 * static_cast<int64_t>(box.x0) + 1) - kHalf;
        int x = box.x0;
        while (x < box.x1) {
            if (u >= 0 && v >= 0 && u < uMax && v < vMax) {
                // A run inside: how many steps stay inside, found once, then no checks.
                int64_t run = box.x1 - x;
                const auto limit = [&run](int64_t at, int64_t step, int64_t max) {
                    if (step > 0) run = std::min(run, (max - 1 - at) / step + 1);
                    if (step < 0) run = std::min(run, at / -step + 1);
                };
                limit(u, ux, uMax);
                limit(v, vx, vMax);
#if defined(ZB_WIDE_SAMPLER)
                if (wide)
                    sampleRunWide(source.texels, stride, u, v, ux, vx, run, out);
                else
#endif
                    sampleRun(source.texels, stride, u, v, ux, vx, run, out);
                out += run;
                x += static_cast<int>(run);
                u += ux * run;
                v += vx * run;
                continue;
            }
            // Wholly off the picture (no texel of the four exists): the run until that can change is
            // transparent. A turned picture's box is mostly such corners.
            int64_t away = 0;
            const auto offBy = [&away](int64_t at, int64_t step, int64_t lo, int64_t hi) {
                // Steps until `at` reaches [lo, hi), or "never" (a large number) when it moves away.
                if (at < lo) away = std::max(away, step > 0 ? (lo - at + step - 1) / step : INT64_MAX);
                if (at >= hi) away = std::max(away, step < 0 ? (at - hi) / -step + 1 : INT64_MAX);
            };
            offBy(u, ux, -(int64_t{1} << 17), static_cast<int64_t>(w) << 17);
            offBy(v, vx, -(int64_t{1} << 17), static_cast<int64_t>(h) << 17);
            if (away > 0) {
                const int run = static_cast<int>(std::min<int64_t>(away, box.x1 - x));
                std::fill_n(out, run, 0u);
                out += run;
                x += run;
                u += ux * run;
                v += vx * run;
                continue;
            }
            const int64_t i = u >> 17, j = v >> 17;
            const uint32_t wu = static_cast<uint32_t>((u >> 9) & 0xff),
                           wv = static_cast<uint32_t>((v >> 9) & 0xff);
            *out++ = blendChannels(blendChannels(texel(i, j), texel(i, j + 1), wv),
                                   blendChannels(texel(i + 1, j), texel(i + 1, j + 1), wv), wu);
            ++x;
            u += ux;
            v += vx;
        }
    }
}

}  // namespace engine
