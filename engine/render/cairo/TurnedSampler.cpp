#include "engine/render/cairo/TurnedSampler.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>

#include "engine/render/cairo/ChannelMath.h"
#include "engine/render/cairo/WideKernels.h"

namespace engine {

Kernel kernelFor(SamplerWidth width) {
    return width == SamplerWidth::Portable ? Kernel::Portable : widestKernel();
}

bool wideSamplingAvailable() {
    return widestKernel() != Kernel::Portable;
}

void tintByAlpha(uint32_t* pixels, size_t count, uint32_t colour) {
    size_t k = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel of the colour times the pixel's alpha in 16-bit lanes, rounded as
    // scaleChannels rounds (an alpha of 255 keeps the colour, 0 clears it): a particle's sampled shape is
    // mostly edge, where the branches below mispredict.
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i half = _mm_set1_epi16(0x80);
    const auto scale = [&](__m128i alpha) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(tint, alpha), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; k + 4 <= count; k += 4) {
        __m128i alpha = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + k)), 24);
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i out = _mm_packus_epi16(scale(_mm_unpacklo_epi32(alpha, alpha)),
                                             scale(_mm_unpackhi_epi32(alpha, alpha)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + k), out);
    }
#endif
    for (; k < count; ++k) {
        const uint32_t a = pixels[k] >> 24;
        pixels[k] = a == 255 ? colour : a == 0 ? 0u : scaleChannels(colour, a);
    }
}

void sampleTurned(const TurnedSource& source, const TurnedMap& map, const PixelBox& box, uint32_t* out,
                  SamplerWidth width) {
    sampleTurned(source, map, box, out, kernelFor(width));
}

void sampleTurned(const TurnedSource& source, const TurnedMap& map, const PixelBox& box, uint32_t* out,
                  Kernel kernel) {
    const auto turnedRun = kernelSet(kernel).turnedRun;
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
                turnedRun(source.texels, stride, u, v, ux, vx, run, out);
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
