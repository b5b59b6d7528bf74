// Upright pictures scaled by our own sampler: against pixman's bilinear filter with padded edges (what drew
// them before), the same wherever the box drawn begins, and the wide kernels to the portable ones' bits.
#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/render/cairo/Occlusion.h"
#include "engine/render/cairo/ScaledSampler.h"

namespace {

using engine::Kernel;
using engine::PixelBox;
using engine::SamplerWidth;
using engine::ScaledMap;
using engine::ScaledSampler;
using engine::TurnedSource;

// Premultiplied, every channel different, opaque and half-transparent in bands, so that edges and blends
// show.
std::vector<uint32_t> testTexels(int width, int height) {
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t a = ((x / 4 + y / 3) % 3) ? 255u : 96u;
            const uint32_t r = (x * 41 + y * 13) % (a + 1), g = (x * 7 + y * 59) % (a + 1),
                           b = (x * y + 3) % (a + 1);
            texels[static_cast<size_t>(y) * width + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return texels;
}

// A picture of w x h texels shown scaled by (sx, sy) with its top left at (left, top) on the target: target
// pixels to texels.
ScaledMap mapFor(double sx, double sy, double left, double top, int w, int h, pixman_transform_t& fixed) {
    // A flipped axis runs from the picture's far edge.
    const double ou = sx > 0 ? -left / sx : w - left / sx, ov = sy > 0 ? -top / sy : h - top / sy;
    pixman_transform_init_identity(&fixed);
    fixed.matrix[0][0] = pixman_double_to_fixed(1.0 / sx);
    fixed.matrix[0][2] = pixman_double_to_fixed(ou);
    fixed.matrix[1][1] = pixman_double_to_fixed(1.0 / sy);
    fixed.matrix[1][2] = pixman_double_to_fixed(ov);
    return {fixed.matrix[0][0], fixed.matrix[0][2], fixed.matrix[1][1], fixed.matrix[1][2]};
}

struct Case {
    const char* what;
    double sx, sy, left, top;
};

const Case kCases[] = {
    {"up, as a phone shows the design", 1.6875, 1.6875, 13.3, 7.6},
    {"down", 0.63, 0.71, 21.0, 17.5},
    {"flipped across", -1.3, 1.3, 140.0, 9.0},
    {"flipped down", 1.1, -0.9, 4.0, 80.0},
    {"a half-pixel shift, unscaled", 1.0, 1.0, 30.5, 11.5},
};

TEST(ScaledSampler, AgreesWithPixmansPaddedBilinearFilterPastEveryEdge) {
    const int w = 61, h = 47;
    std::vector<uint32_t> texels = testTexels(w, h);
    const TurnedSource source{texels.data(), w, w, h};
    // Wider than any placed picture, so every edge is crossed and padded.
    const PixelBox box{0, 0, 170, 130};
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    pixman_image_t* picture = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, texels.data(), w * 4);
    for (const Case& c : kCases) {
        pixman_transform_t fixed;
        const ScaledMap map = mapFor(c.sx, c.sy, c.left, c.top, w, h, fixed);
        std::vector<uint32_t> ours(static_cast<size_t>(bw) * bh), theirs(ours.size());
        ScaledSampler sampler;
        sampler.sample(source, map, box, ours.data(), bw);
        pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, theirs.data(), bw * 4);
        pixman_image_set_transform(picture, &fixed);
        pixman_image_set_filter(picture, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(picture, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, picture, nullptr, target, 0, 0, 0, 0, 0, 0, bw, bh);
        pixman_image_unref(target);
        int worst = 0;
        for (size_t k = 0; k < ours.size(); ++k) {
            for (const int shift : {0, 8, 16, 24}) {
                const int a = static_cast<int>((ours[k] >> shift) & 0xff),
                          b = static_cast<int>((theirs[k] >> shift) & 0xff);
                worst = std::max(worst, std::abs(a - b));
            }
        }
        // pixman weighs with 7 bits and rounds; ours weighs with 8 and truncates, down then across.
        EXPECT_LE(worst, 3) << c.what;
    }
    pixman_image_unref(picture);
}

// By every kernel the build has: each must give the portable one's pixels.
TEST(ScaledSampler, APixelIsTheSameWhereverTheBoxDrawnBeginsAndByEveryKernel) {
    const int w = 53, h = 40;
    std::vector<uint32_t> texels = testTexels(w, h);
    const TurnedSource source{texels.data(), w, w, h};
    for (const Case& c : kCases) {
        pixman_transform_t fixed;
        const ScaledMap map = mapFor(c.sx, c.sy, c.left, c.top, w, h, fixed);
        const PixelBox whole{2, 3, 149, 121};
        const int ww = whole.x1 - whole.x0;
        std::vector<uint32_t> all(static_cast<size_t>(ww) * (whole.y1 - whole.y0));
        ScaledSampler sampler;
        sampler.sample(source, map, whole, all.data(), ww, SamplerWidth::Portable);
        // Narrow and odd boxes leave pixels to the one-at-a-time tail; strips of the same columns reuse them.
        for (const PixelBox part :
             {PixelBox{2, 3, 149, 121}, PixelBox{5, 9, 6, 10}, PixelBox{40, 30, 77, 88},
              PixelBox{100, 3, 149, 4}, PixelBox{100, 4, 149, 60}, PixelBox{3, 50, 12, 121}}) {
            for (const Kernel kernel : engine::runnableKernels()) {
                const int pw = part.x1 - part.x0;
                std::vector<uint32_t> some(static_cast<size_t>(pw) * (part.y1 - part.y0));
                sampler.sample(source, map, part, some.data(), pw, kernel);
                for (int y = part.y0; y < part.y1; ++y) {
                    for (int x = part.x0; x < part.x1; ++x) {
                        ASSERT_EQ(some[static_cast<size_t>(y - part.y0) * pw + (x - part.x0)],
                                  all[static_cast<size_t>(y - whole.y0) * ww + (x - whole.x0)])
                            << c.what << " at " << x << ", " << y << ", " << engine::kernelName(kernel);
                    }
                }
            }
        }
    }
}

// An overlay is mostly clear: the pixels sampling only its clear tiles are left out of the sampling, and
// come out as sampling them would give, next to tiles with a single texel showing.
TEST(ScaledSampler, SkippingClearTilesChangesNoPixel) {
    const int w = 90, h = 70;
    engine::RefPtr<engine::Texture> picture(engine::Texture::create(w, h));
    const std::vector<uint32_t> texels = testTexels(w, h);
    uint32_t* pixels = picture->data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A frame a few texels in, a blob and lone texels, the rest clear (the edges too, so that what
            // repeats past them is clear).
            const bool inside = x >= 4 && y >= 7 && x < w - 6 && y < h - 4;
            const bool border = inside && (x < 9 || y < 10 || x >= w - 11 || y >= h - 8);
            const bool blob = x >= 30 && x < 47 && y >= 20 && y < 41;
            const bool lone = (x == 60 && y == 33) || (x == 17 && y == 55) || (x == 8 * 8 && y == 8 * 6);
            pixels[static_cast<size_t>(y) * w + x] =
                border || blob || lone ? texels[static_cast<size_t>(y) * w + x] : 0u;
        }
    }
    engine::OpaqueTileMask mask;
    mask.build(*picture);
    // The sampled texels start inside the texture, off its tile grid.
    const int x0 = 3, y0 = 5;
    const TurnedSource source{pixels + static_cast<size_t>(y0) * w + x0, w, w - x0 - 2, h - y0 - 1};
    const PixelBox box{0, 0, 190, 150};
    const int bw = box.x1 - box.x0;
    for (const Case& c : kCases) {
        pixman_transform_t fixed;
        const ScaledMap map = mapFor(c.sx, c.sy, c.left, c.top, source.width, source.height, fixed);
        for (const Kernel kernel : engine::runnableKernels()) {
            std::vector<uint32_t> all(static_cast<size_t>(bw) * (box.y1 - box.y0)), skipping(all.size());
            ScaledSampler plain, skipper;
            plain.sample(source, map, box, all.data(), bw, kernel);
            skipper.sample(source, map, box, skipping.data(), bw, kernel, engine::ClearTiles{&mask, x0, y0});
            size_t clear = 0;
            for (size_t k = 0; k < all.size(); ++k) {
                ASSERT_EQ(skipping[k], all[k])
                    << c.what << ", pixel " << k % bw << ", " << k / bw << ", " << engine::kernelName(kernel);
                clear += all[k] == 0;
            }
            EXPECT_GT(clear, all.size() / 4) << c.what;
        }
    }
}

}  // namespace
