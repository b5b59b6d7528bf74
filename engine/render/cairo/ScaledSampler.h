#pragma once
// Bilinear sampling of an upright picture, scaled or flipped along its own axes, pixel by pixel from the
// target's own coordinates (as the turned sampler does, so a picture redrawn in part matches itself). The
// edge texels repeat outward: a picture meeting the screen's edge does not fade into the clear there. Each
// row is blended down once across the texels it needs, then across per pixel from tables of the columns,
// which are kept while the picture is drawn in strips of the same columns.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/cairo/TurnedSampler.h"
#include "engine/render/cairo/WideKernels.h"

namespace engine {

// Target pixels to texels in 16.16 fixed point, applied to pixel centres: u = su x + ou, v = sv y + ov.
struct ScaledMap {
    int32_t su = 0, ou = 0, sv = 0, ov = 0;
};

class OpaqueTileMask;

// The tiles of the picture's texture that are wholly transparent, and where the sampled texels begin in it:
// runs of pixels sampling only such tiles are written transparent without sampling them (an overlay is
// mostly that).
struct ClearTiles {
    const OpaqueTileMask* mask = nullptr;
    int x0 = 0, y0 = 0;
};

class ScaledSampler {
public:
    // Writes the samples of `box` (target pixels) into `out`, row by row, `outStride` pixels apart.
    void sample(const TurnedSource& source, const ScaledMap& map, const PixelBox& box, uint32_t* out,
                size_t outStride, SamplerWidth width = SamplerWidth::Widest, const ClearTiles& clear = {});
    // The same by the given kernel (one of runnableKernels()), to the same bits.
    void sample(const TurnedSource& source, const ScaledMap& map, const PixelBox& box, uint32_t* out,
                size_t outStride, Kernel kernel, const ClearTiles& clear = {});

private:
    struct ColumnsOf {
        int32_t su = 0, ou = 0;
        int x0 = 0, x1 = 0, texels = -1, tileX0 = 0;
        bool operator==(const ColumnsOf&) const = default;
    };
    void makeColumns(const ScaledMap& map, const PixelBox& box, int texels, int tileX0);
    // One row's pixels [x, end) (x a multiple of 8) from the texels blended down from top and bottom.
    void sampleRun(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int texels, int x, int end,
                   uint32_t* out, const KernelSet& kernels);

    ColumnsOf made_;
    int first_ = 0;                  // the first texel a row needs blended down
    int span_ = 0;                   // how many it needs
    std::vector<int32_t> columns_;   // per pixel: its left texel, from the first
    std::vector<uint16_t> weights_;  // per four pixels: (256 - w) four times each, then w four times each
    std::vector<uint32_t> row_;      // a row's texels blended down, the last one repeated once past the end
    std::vector<int> blockTiles_;    // per eight pixels: the first and last tile column they sample
};

}  // namespace engine
