#include "engine/render/cairo/ScaledSampler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/cairo/CairoPixels.h"
#include "engine/render/cairo/Occlusion.h"
#include "engine/render/cairo/WideKernels.h"

namespace engine {
namespace {

// Where a pixel centre lands, in units of 2^-17 texel (pixel centres are exact: 2x + 1 halves), less half a
// texel since texel centres sit half a texel in.
inline int64_t positionOf(int32_t scale, int32_t offset, int pixel) {
    return 2 * static_cast<int64_t>(offset) +
           static_cast<int64_t>(scale) * (2 * static_cast<int64_t>(pixel) + 1) - (int64_t{1} << 16);
}

// The texel at or before a position and the weight of the one after it, the edge texels repeated outward.
struct Tap {
    int index;
    uint32_t weight;
};
inline Tap tapAt(int64_t position, int size) {
    if (position < 0) return {0, 0};
    const int64_t i = position >> 17;
    if (i >= size - 1) return {size - 1, 0};
    return {static_cast<int>(i), static_cast<uint32_t>(position >> 9) & 0xff};
}

// Pixel x's (256 - w) in the weights; its w lies 16 further on.
inline size_t weightAt(int x) {
    return static_cast<size_t>(x / 4) * 32 + static_cast<size_t>(x % 4) * 4;
}

// `count` texels of two rows blended down into `out`: (top (256 - w) + bottom w) / 256 per channel, the
// products and their sum within 16 bits (at most 255 * 256).
void blendDown(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int count, uint32_t* out) {
    int k = 0;
#if defined(__SSE2__)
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
#endif
    for (; k < count; ++k) out[k] = blendChannels(top[k], bottom[k], weight);
}

// Pixels [x, width) of a row blended across from `row`, one at a time.
void acrossTail(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int width,
                uint32_t* out) {
    for (; x < width; ++x)
        out[x] = blendChannels(row[columns[x]], row[columns[x] + 1], weights[weightAt(x) + 16]);
}

// Pixels [x, end) of a row (x a multiple of 4) blended across from `row`.
void across(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int end,
            uint32_t* out) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Pixels at and after `at`: their left and right texels side by side, weighted and summed in 16 bits.
    const auto two = [&](int at) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[at]));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[at + 1]));
        const __m128i sides = _mm_shuffle_epi32(_mm_unpacklo_epi64(a, b), _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i* w = reinterpret_cast<const __m128i*>(weights + weightAt(at));
        const __m128i left = _mm_mullo_epi16(_mm_unpacklo_epi8(sides, zero), _mm_loadu_si128(w));
        const __m128i right = _mm_mullo_epi16(_mm_unpackhi_epi8(sides, zero), _mm_loadu_si128(w + 2));
        return _mm_srli_epi16(_mm_add_epi16(left, right), 8);
    };
    for (; x + 4 <= end; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(two(x), two(x + 2)));
#endif
    acrossTail(row, columns, weights, x, end, out);
}

#if defined(ZB_WIDE_SAMPLER)
// The same two passes eight pixels at a time, to the same bits.
ZB_WIDE void blendDownWide(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int count,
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
    for (; k < count; ++k) out[k] = blendChannels(top[k], bottom[k], weight);
}

// Four pixels from `at`, two to a 128-bit lane.
ZB_WIDE_INLINE __m256i fourAcross(const uint32_t* row, const int32_t* columns, const uint16_t* weights,
                                  int at) {
    const auto pair = [&](int k) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[k])),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[k + 1])));
    };
    const __m256i sides = _mm256_shuffle_epi32(
        _mm256_inserti128_si256(_mm256_castsi128_si256(pair(at)), pair(at + 2), 1), _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i* w = reinterpret_cast<const __m256i*>(weights + weightAt(at));
    const __m256i left = _mm256_mullo_epi16(_mm256_unpacklo_epi8(sides, zero), _mm256_loadu_si256(w));
    const __m256i right = _mm256_mullo_epi16(_mm256_unpackhi_epi8(sides, zero), _mm256_loadu_si256(w + 1));
    return _mm256_srli_epi16(_mm256_add_epi16(left, right), 8);
}

ZB_WIDE void acrossWide(const uint32_t* row, const int32_t* columns, const uint16_t* weights, int x, int end,
                        uint32_t* out) {
    for (; x + 8 <= end; x += 8) {
        // The packs leave pixels 0 1 4 5 in the first lane and 2 3 6 7 in the second.
        const __m256i packed = _mm256_packus_epi16(fourAcross(row, columns, weights, x),
                                                   fourAcross(row, columns, weights, x + 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    _mm256_zeroupper();
    acrossTail(row, columns, weights, x, end, out);
}
#endif

}  // namespace

void ScaledSampler::makeColumns(const ScaledMap& map, const PixelBox& box, int texels, int tileX0) {
    const int width = box.x1 - box.x0;
    // Room for whole groups of eight, the extra pixels weighing nothing.
    const size_t room = (static_cast<size_t>(width) + 7) / 8 * 8;
    columns_.assign(room, 0);
    weights_.assign(room / 4 * 32, 0);
    blockTiles_.assign(room / 8 * 2, 0);
    int first = texels, last = 0;
    for (int x = 0; x < width; ++x) {
        const Tap tap = tapAt(positionOf(map.su, map.ou, box.x0 + x), texels);
        columns_[x] = tap.index;
        first = std::min(first, tap.index);
        last = std::max(last, tap.index);
        std::fill_n(&weights_[weightAt(x)], 4, static_cast<uint16_t>(256 - tap.weight));
        std::fill_n(&weights_[weightAt(x) + 16], 4, static_cast<uint16_t>(tap.weight));
        const int left = (tileX0 + tap.index) / OpaqueTileMask::kTile,
                  right = (tileX0 + std::min(tap.index + 1, texels - 1)) / OpaqueTileMask::kTile;
        int* tiles = &blockTiles_[static_cast<size_t>(x / 8) * 2];
        tiles[0] = x % 8 ? std::min({tiles[0], left, right}) : std::min(left, right);
        tiles[1] = x % 8 ? std::max({tiles[1], left, right}) : std::max(left, right);
    }
    for (int x = 0; x < width; ++x) columns_[x] -= first;
    first_ = first;
    // Texels from the first to the one after the last, or to the picture's edge; past the edge the edge texel
    // repeats (a left texel there weighs all).
    span_ = std::min(last + 1, texels - 1) - first + 1;
}

void ScaledSampler::sampleRun(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int texels, int x,
                              int end, uint32_t* out, bool wide) {
    const int a = columns_[x], b = columns_[end - 1];
    const int lo = std::min(a, b), hi = std::max(a, b) + 1;
    const uint32_t* row = top;
    // Between two of the picture's rows the texels are blended down; on one of them they are used as they
    // are, unless the edge texel must repeat past the end.
    const bool pad = first_ + hi >= texels;
    if (weight || pad) {
        const int upTo = std::min(hi, span_ - 1);
        if (weight == 0) {
            std::memcpy(row_.data() + lo, top + lo, static_cast<size_t>(upTo - lo + 1) * sizeof(uint32_t));
        }
#if defined(ZB_WIDE_SAMPLER)
        else if (wide) {
            blendDownWide(top + lo, bottom + lo, weight, upTo - lo + 1, row_.data() + lo);
        }
#endif
        else {
            blendDown(top + lo, bottom + lo, weight, upTo - lo + 1, row_.data() + lo);
        }
        row_[span_] = row_[span_ - 1];
        row = row_.data();
    }
#if defined(ZB_WIDE_SAMPLER)
    if (wide) {
        acrossWide(row, columns_.data(), weights_.data(), x, end, out);
        return;
    }
#else
    (void)wide;
#endif
    across(row, columns_.data(), weights_.data(), x, end, out);
}

void ScaledSampler::sample(const TurnedSource& source, const ScaledMap& map, const PixelBox& box,
                           uint32_t* out, size_t outStride, SamplerWidth width, const ClearTiles& clear) {
    const int w = box.x1 - box.x0;
    if (w <= 0 || box.y1 <= box.y0 || source.width <= 0 || source.height <= 0) return;
    const ColumnsOf columns{map.su, map.ou, box.x0, box.x1, source.width, clear.x0};
    if (!(columns == made_)) {
        makeColumns(map, box, source.width, clear.x0);
        made_ = columns;
    }
    row_.resize(static_cast<size_t>(span_) + 1);
#if defined(ZB_WIDE_SAMPLER)
    const bool wide = width == SamplerWidth::Widest && wideSamplingAvailable();
#else
    (void)width;
    const bool wide = false;
#endif
    const int blocks = (w + 7) / 8;
    for (int y = box.y0; y < box.y1; ++y, out += outStride) {
        const Tap tap = tapAt(positionOf(map.sv, map.ov, y), source.height);
        const uint32_t* top = source.texels + static_cast<size_t>(tap.index) * source.stride + first_;
        const uint32_t* bottom = tap.weight ? top + source.stride : top;
        if (!clear.mask) {
            sampleRun(top, bottom, tap.weight, source.width, 0, w, out, wide);
            continue;
        }
        // Runs of eight-pixel blocks that sample some texel, and runs that sample only clear tiles.
        const int r0 = (clear.y0 + tap.index) / OpaqueTileMask::kTile,
                  r1 = (clear.y0 + tap.index + (tap.weight ? 1 : 0)) / OpaqueTileMask::kTile;
        const auto shows = [&](int block) {
            for (int c = blockTiles_[2 * block]; c <= blockTiles_[2 * block + 1]; ++c)
                if (!clear.mask->clear(c, r0) || !clear.mask->clear(c, r1)) return true;
            return false;
        };
        for (int block = 0; block < blocks;) {
            const bool shown = shows(block);
            int next = block + 1;
            while (next < blocks && shows(next) == shown) ++next;
            const int x = block * 8, end = std::min(w, next * 8);
            if (shown) {
                sampleRun(top, bottom, tap.weight, source.width, x, end, out, wide);
            } else {
                std::fill(out + x, out + end, 0u);
            }
            block = next;
        }
    }
}

}  // namespace engine
