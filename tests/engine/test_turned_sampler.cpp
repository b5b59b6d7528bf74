// Turned pictures sampled from each pixel's own position: against a plain bilinear reference computed in
// floating point, and the same wherever the box drawn begins (a picture redrawn in part must match itself).
#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/cairo/TurnedSampler.h"

namespace {

using engine::PixelBox;
using engine::TurnedMap;
using engine::TurnedSource;

struct Picture {
    int width, height;
    std::vector<uint32_t> texels;
};

// Opaque where x + y is even-ish, half-transparent elsewhere, every channel different: premultiplied.
Picture testPicture(int width, int height) {
    Picture p{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t a = ((x / 3 + y / 2) % 2) ? 255u : 128u;
            const uint32_t r = (x * 37 + y * 11) % (a + 1), g = (x * 5 + y * 53) % (a + 1),
                           b = (x * y) % (a + 1);
            p.texels[static_cast<size_t>(y) * width + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return p;
}

// Target pixels to texels for a picture turned by `degrees` and scaled by `scale` about the target point
// (cx, cy), its centre there.
TurnedMap mapFor(const Picture& p, double degrees, double scale, double cx, double cy, double (&inv)[6]) {
    const double r = degrees * 3.14159265358979 / 180.0, c = std::cos(r) / scale, s = std::sin(r) / scale;
    inv[0] = c;
    inv[1] = s;
    inv[2] = p.width / 2.0 - (c * cx + s * cy);
    inv[3] = -s;
    inv[4] = c;
    inv[5] = p.height / 2.0 - (-s * cx + c * cy);
    TurnedMap map;
    for (int k = 0; k < 6; ++k) map.m[k] = static_cast<int32_t>(std::lround(inv[k] * 65536.0));
    return map;
}

double channel(uint32_t pixel, int shift) {
    return static_cast<double>((pixel >> shift) & 0xff);
}

TEST(TurnedSampler, AgreesWithBilinearSamplingAndFadesOutPastTheEdges) {
    const Picture p = testPicture(57, 43);
    const TurnedSource source{p.texels.data(), p.width, p.width, p.height};
    for (const double degrees : {7.0, 33.0, -81.0, 180.0}) {
        double inv[6];
        const TurnedMap map = mapFor(p, degrees, 1.69, 60.0, 50.0, inv);
        const PixelBox box{0, 0, 120, 100};
        std::vector<uint32_t> out(120 * 100);
        engine::sampleTurned(source, map, box, out.data());
        const auto texel = [&p](int x, int y) -> uint32_t {
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0u;
            return p.texels[static_cast<size_t>(y) * p.width + x];
        };
        double worst = 0;
        size_t shown = 0;
        for (int y = 0; y < box.y1; ++y) {
            for (int x = 0; x < box.x1; ++x) {
                const double u = inv[0] * (x + 0.5) + inv[1] * (y + 0.5) + inv[2] - 0.5;
                const double v = inv[3] * (x + 0.5) + inv[4] * (y + 0.5) + inv[5] - 0.5;
                const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
                const double fu = u - i, fv = v - j;
                const uint32_t got = out[static_cast<size_t>(y) * box.x1 + x];
                if (got) ++shown;
                for (const int shift : {0, 8, 16, 24}) {
                    const double want = (1 - fv) * ((1 - fu) * channel(texel(i, j), shift) +
                                                    fu * channel(texel(i + 1, j), shift)) +
                                        fv * ((1 - fu) * channel(texel(i, j + 1), shift) +
                                              fu * channel(texel(i + 1, j + 1), shift));
                    worst = std::max(worst, std::fabs(want - channel(got, shift)));
                }
            }
        }
        // Two 8-bit weighted blends, each truncating.
        EXPECT_LE(worst, 3.0) << degrees << " degrees";
        // The picture (57 x 43 at 1.69 is about 6 900 pixels) lands inside the box, and not everywhere.
        EXPECT_GT(shown, 5000u) << degrees;
        EXPECT_LT(shown, 120u * 100u) << degrees;
    }
}

TEST(TurnedSampler, APixelIsTheSameWhereverTheBoxDrawnBegins) {
    const Picture p = testPicture(64, 64);
    const TurnedSource source{p.texels.data(), p.width, p.width, p.height};
    double inv[6];
    const TurnedMap map = mapFor(p, 23.0, 1.37, 70.0, 66.0, inv);
    const PixelBox whole{3, 5, 140, 130};
    const int w = whole.x1 - whole.x0;
    std::vector<uint32_t> all(static_cast<size_t>(w) * (whole.y1 - whole.y0));
    engine::sampleTurned(source, map, whole, all.data());
    for (const PixelBox part :
         {PixelBox{4, 6, 9, 7}, PixelBox{51, 40, 97, 88}, PixelBox{100, 17, 139, 129}}) {
        const int pw = part.x1 - part.x0;
        std::vector<uint32_t> some(static_cast<size_t>(pw) * (part.y1 - part.y0));
        engine::sampleTurned(source, map, part, some.data());
        for (int y = part.y0; y < part.y1; ++y) {
            for (int x = part.x0; x < part.x1; ++x) {
                ASSERT_EQ(some[static_cast<size_t>(y - part.y0) * pw + (x - part.x0)],
                          all[static_cast<size_t>(y - whole.y0) * w + (x - whole.x0)])
                    << "at " << x << ", " << y;
            }
        }
    }
}

// Every kernel the build has (the one chosen for this processor and the narrower ones) must give the
// portable one's pixels, in runs of every length (a vector's width at a time, then the rest), turned either
// way and scaled up or down.
TEST(TurnedSampler, TheWideSamplerGivesThePortablePixels) {
    if (!engine::wideSamplingAvailable()) GTEST_SKIP() << "this build has only the portable sampler";
    const Picture p = testPicture(83, 61);
    const TurnedSource source{p.texels.data(), p.width, p.width, p.height};
    for (const double degrees : {8.0, -10.0, 47.0, 91.0, 179.0}) {
        for (const double scale : {0.63, 1.0, 1.69}) {
            double inv[6];
            const TurnedMap map = mapFor(p, degrees, scale, 75.0, 64.0, inv);
            const PixelBox box{1, 2, 150, 127};
            const size_t size = static_cast<size_t>(box.x1 - box.x0) * (box.y1 - box.y0);
            std::vector<uint32_t> portable(size);
            engine::sampleTurned(source, map, box, portable.data(), engine::Kernel::Portable);
            for (const engine::Kernel kernel : engine::runnableKernels()) {
                std::vector<uint32_t> wide(size);
                engine::sampleTurned(source, map, box, wide.data(), kernel);
                for (size_t k = 0; k < size; ++k)
                    ASSERT_EQ(wide[k], portable[k]) << degrees << " degrees at " << scale << ", pixel " << k
                                                    << ", " << engine::kernelName(kernel);
            }
        }
    }
}

// Every alpha of the shape under colours of every alpha, against pixman's solid colour masked by the same
// shape: particles drawn from our samples keep the pixels pixman gave them.
TEST(TurnedSampler, TintingByAlphaGivesPixmansMaskedColour) {
    constexpr int kSide = 256;
    std::vector<uint32_t> shape(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) shape[y * kSide + x] = static_cast<uint32_t>(x) << 24 | 0x00a0b0c0u;
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, shape.data(), kSide * 4);
    for (int y = 0; y < kSide; y += 17) {
        // A premultiplied colour whose alpha runs with y.
        const auto a = static_cast<uint32_t>(y), r = a, g = a * 2 / 3, b = a / 5;
        const uint32_t colour = a << 24 | r << 16 | g << 8 | b;
        const pixman_color_t fill{static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
                                  static_cast<uint16_t>(b * 257), static_cast<uint16_t>(a * 257)};
        pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
        std::vector<uint32_t> byPixman(kSide, 0xdeadbeefu);
        pixman_image_t* out = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, 1, byPixman.data(), kSide * 4);
        pixman_image_composite32(PIXMAN_OP_SRC, solid, mask, out, 0, 0, 0, 0, 0, 0, kSide, 1);
        pixman_image_unref(out);
        pixman_image_unref(solid);
        // Whole, and split so that pixels fall to the rest after the four-pixel runs too.
        for (const size_t split : {size_t{0}, size_t{3}}) {
            std::vector<uint32_t> ours(shape.begin(), shape.begin() + kSide);
            engine::tintByAlpha(ours.data(), split, colour);
            engine::tintByAlpha(ours.data() + split, ours.size() - split, colour);
            for (int x = 0; x < kSide; ++x)
                ASSERT_EQ(ours[x], byPixman[x])
                    << "colour alpha " << a << ", shape alpha " << x << ", split " << split;
        }
    }
    pixman_image_unref(mask);
}

}  // namespace
