#pragma once
// Bilinear sampling of a turned picture, pixel by pixel from the target's own coordinates: a pixel's value
// depends only on where it is, never on the box it is drawn in, so a picture redrawn in part matches the
// same picture drawn whole. Texels outside the picture are transparent, so its edges fade out over a texel.
#include <cstddef>
#include <cstdint>

#include "engine/Math.h"
#include "engine/render/cairo/WideKernels.h"

namespace engine {

struct TurnedSource {
    const uint32_t* texels = nullptr;  // premultiplied ARGB, the first texel sampled
    int stride = 0;                    // texels per row
    int width = 0, height = 0;         // the texels that may be sampled
};

// Target pixels to texels as a 16.16 fixed-point affine map (row major: u = m[0]x + m[1]y + m[2]; v likewise
// with m[3..5]), applied to pixel centres.
struct TurnedMap {
    int32_t m[6] = {};
};

// The portable sampler, or the widest this processor runs; both give the same pixels.
enum class SamplerWidth { Portable, Widest };
Kernel kernelFor(SamplerWidth width);
bool wideSamplingAvailable();

// Writes the samples of `box` (target pixels) into `out`, row by row, `box` wide.
void sampleTurned(const TurnedSource& source, const TurnedMap& map, const PixelBox& box, uint32_t* out,
                  SamplerWidth width = SamplerWidth::Widest);
// The same by the given kernel (one of runnableKernels()), to the same bits.
void sampleTurned(const TurnedSource& source, const TurnedMap& map, const PixelBox& box, uint32_t* out,
                  Kernel kernel);

// A particle's pixels from its shape's samples: the premultiplied `colour` scaled by each sample's alpha,
// rounded as pixman rounds a solid colour masked by a picture.
void tintByAlpha(uint32_t* pixels, size_t count, uint32_t colour);

}  // namespace engine
