#include "engine/render/cairo/ScaledSampler.h"

#include <algorithm>
#include <cstring>

#include "engine/render/cairo/ChannelMath.h"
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
        std::fill_n(&weights_[acrossWeightAt(x)], 4, static_cast<uint16_t>(256 - tap.weight));
        std::fill_n(&weights_[acrossWeightAt(x) + 16], 4, static_cast<uint16_t>(tap.weight));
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
                              int end, uint32_t* out, const KernelSet& kernels) {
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
        } else {
            kernels.blendDown(top + lo, bottom + lo, weight, upTo - lo + 1, row_.data() + lo);
        }
        row_[span_] = row_[span_ - 1];
        row = row_.data();
    }
    kernels.across(row, columns_.data(), weights_.data(), x, end, out);
}

void ScaledSampler::sample(const TurnedSource& source, const ScaledMap& map, const PixelBox& box,
                           uint32_t* out, size_t outStride, SamplerWidth width, const ClearTiles& clear) {
    sample(source, map, box, out, outStride, kernelFor(width), clear);
}

void ScaledSampler::sample(const TurnedSource& source, const ScaledMap& map, const PixelBox& box,
                           uint32_t* out, size_t outStride, Kernel kernel, const ClearTiles& clear) {
    const int w = box.x1 - box.x0;
    if (w <= 0 || box.y1 <= box.y0 || source.width <= 0 || source.height <= 0) return;
    const ColumnsOf columns{map.su, map.ou, box.x0, box.x1, source.width, clear.x0};
    if (!(columns == made_)) {
        makeColumns(map, box, source.width, clear.x0);
        made_ = columns;
    }
    row_.resize(static_cast<size_t>(span_) + 1);
    const KernelSet& kernels = kernelSet(kernel);
    const int blocks = (w + 7) / 8;
    for (int y = box.y0; y < box.y1; ++y, out += outStride) {
        const Tap tap = tapAt(positionOf(map.sv, map.ov, y), source.height);
        const uint32_t* top = source.texels + static_cast<size_t>(tap.index) * source.stride + first_;
        const uint32_t* bottom = tap.weight ? top + source.stride : top;
        if (!clear.mask) {
            sampleRun(top, bottom, tap.weight, source.width, 0, w, out, kernels);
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
                sampleRun(top, bottom, tap.weight, source.width, x, end, out, kernels);
            } else {
                std::fill(out + x, out + end, 0u);
            }
            block = next;
        }
    }
}

}  // namespace engine
