// Upright erase stamps are composited by the renderer itself from samplings it keeps per picture and
// sub-pixel phase; under a clip the same stamps go through cairo. Both must give the same bytes for every
// placement a stroke can produce.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/cairo/WideKernels.h"
#include "tests/engine/test_render_support.h"

namespace rendertest {
namespace {

using engine::AffineTransform;
using engine::Blend;
using engine::CairoRenderer;
using engine::RefPtr;
using engine::Texture;
using engine::TextureDraw;

constexpr int kTargetW = 96, kTargetH = 80;

// Premultiplied noise, so that every channel's rounding shows.
Texture* noiseTexture(int w, int h, uint32_t seed) {
    auto* t = Texture::create(w, h);
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const auto a = static_cast<uint8_t>(seed >> 24);
        t->data()[i] = premultiply({static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8),
                                    static_cast<uint8_t>(seed), a});
    }
    return t;
}

// A 14 x 10 sheet whose inner 12 x 8 is the dot: alpha of every strength, a transparent ring round it.
Texture* dotSheet(uint8_t salt) {
    auto* t = Texture::create(14, 10);
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 13; ++x) {
            const auto a = static_cast<uint8_t>((x * 37 + y * 59 + salt) % 256);
            t->data()[y * 14 + x] = (x == 1 || y == 8) ? 0u : premultiply({10, 200, 90, a});
        }
    return t;
}

struct Stroke {
    const char* name;
    float scaleX, scaleY;
    uint8_t opacity;
    float startX, startY, stepX, stepY;  // target pixels, y down
};

constexpr Stroke kStrokes[] = {
    {"the brush's scale across the left and top edges", 1.5f, 1.5f, 255, -14.3f, -9.7f, 0.83f, 0.61f},
    {"the brush's scale across the right and bottom edges", 1.5f, 1.5f, 255, 70.1f, 55.4f, 0.77f, 0.69f},
    {"whole-pixel translation from sub-pixel positions", 1.f, 1.f, 255, 3.4f, 70.6f, 0.9f, -0.45f},
    {"uneven scale and opacity", 0.75f, 2.2f, 128, 10.2f, 20.9f, 0.37f, 0.13f},
    {"mirrored", -1.5f, 1.25f, 200, 40.55f, 5.2f, -0.6f, 0.8f},
    {"larger than a kept sampling", 26.f, 3.f, 255, -120.f, 10.f, 3.1f, 1.7f},
};

void drawStroke(CairoRenderer& r, const Texture* sheet, const Stroke& s, int count) {
    for (int i = 0; i < count; ++i) {
        TextureDraw d;
        d.texture = sheet;
        d.source = {1, 1, 12, 8};
        d.size = {12, 8};
        // Node space is y up; the transform places the dot's top-left corner at the stroke point.
        d.transform =
            r.getTargetRootTransform() * AffineTransform{s.scaleX,
                                                         0,
                                                         0,
                                                         s.scaleY,
                                                         s.startX + s.stepX * i,
                                                         kTargetH - (s.startY + s.stepY * i) - 8 * s.scaleY};
        d.blend = Blend::Erase;
        d.opacity = s.opacity;
        r.drawTexture(d);
    }
}

// Draws the stroke into a fresh noise target, directly or (under a clip that hides nothing) through cairo.
PixelBuffer stroked(CairoRenderer& r, const Texture* sheet, const Stroke& s, bool viaCairo) {
    RefPtr<Texture> target = noiseTexture(kTargetW, kTargetH, 7);
    r.beginTarget(target.get(), false, {});
    if (viaCairo) r.pushClip({0, 0, kTargetW, kTargetH}, r.getTargetRootTransform());
    drawStroke(r, sheet, s, 60);
    r.endTarget();
    return engine::copyPixels(target.get());
}

TEST_F(RenderTest, KeptStampSamplingsEraseAsCairoDoes) {
    RefPtr<Texture> sheet = dotSheet(0);
    RefPtr<Texture> untouched = noiseTexture(kTargetW, kTargetH, 7);
    // One renderer for every stroke, so samplings kept from one stroke meet the next.
    CairoRenderer r;
    for (const Stroke& s : kStrokes) {
        const PixelBuffer direct = stroked(r, sheet.get(), s, false);
        const Comparison c = compare(direct, stroked(r, sheet.get(), s, true), 0);
        EXPECT_EQ(c.beyond, 0u) << s.name << ": max diff " << c.maxDiff;
        EXPECT_GT(compare(direct, engine::copyPixels(untouched.get()), 0).beyond, 100u)
            << s.name << ": the stamps landed";
    }
}

// (x * y) / 255 rounded as pixman rounds: what both ways of erasing must give for every byte.
int roundedProduct(int x, int y) {
    const int t = x * y + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Every byte value meets every keep factor once: the target's bytes run with the column, the stamps' alpha
// with the row and (by 37 per column) along it, so neighbouring pixels have different factors. The tiles'
// widths leave every remainder of four pixels, and one is narrower than four.
TEST_F(RenderTest, EraseStampsRoundEveryByteAndFactorAsCairoDoes) {
    // The renderer's row multiply is the widest kernel's; the cross builds read which one ran here.
    RecordProperty("row_multiply", engine::kernelName(engine::widestKernel()));
    constexpr int kSide = 256;
    const auto alphaAt = [](int x, int y) { return (y + 37 * x) % 256; };
    const auto targetPixel = [](int x) {
        return 0xff000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(255 - x) << 8 |
               static_cast<uint32_t>(x ^ 0x5a);
    };
    const auto freshTarget = [&] {
        RefPtr<Texture> t = Texture::create(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) t->data()[y * kSide + x] = targetPixel(x);
        return t;
    };
    struct Tile {
        int x, y, w, h;
        RefPtr<Texture> dot;
    };
    std::vector<Tile> tiles;
    for (const auto& [x, w] : {std::pair{0, 61}, {61, 67}, {128, 125}, {253, 3}})
        for (const int y : {0, 128}) {
            RefPtr<Texture> dot = Texture::create(w, 128);
            for (int j = 0; j < 128; ++j)
                for (int i = 0; i < w; ++i)
                    dot->data()[j * w + i] =
                        premultiply({10, 200, 90, static_cast<uint8_t>(alphaAt(x + i, y + j))});
            tiles.push_back({x, y, w, 128, dot});
        }

    CairoRenderer r;
    const auto erased = [&](bool viaCairo) {
        RefPtr<Texture> target = freshTarget();
        r.beginTarget(target.get(), false, {});
        if (viaCairo) r.pushClip({0, 0, kSide, kSide}, r.getTargetRootTransform());
        for (const Tile& t : tiles) {
            TextureDraw d;
            d.texture = t.dot.get();
            d.source = {0, 0, static_cast<float>(t.w), static_cast<float>(t.h)};
            d.size = {static_cast<float>(t.w), static_cast<float>(t.h)};
            d.transform =
                r.getTargetRootTransform() *
                AffineTransform{1, 0, 0, 1, static_cast<float>(t.x), static_cast<float>(kSide - t.y - t.h)};
            d.blend = Blend::Erase;
            r.drawTexture(d);
        }
        r.endTarget();
        return engine::copyPixels(target.get());
    };
    const PixelBuffer direct = erased(false);
    int wrong = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const uint32_t before = targetPixel(x), after = direct.pixelAt(x, y);
            const int keep = 255 - alphaAt(x, y);
            for (const int shift : {0, 8, 16, 24}) {
                const int expected = roundedProduct(channel(before, shift), keep);
                if (channel(after, shift) != expected && ++wrong <= 5)
                    ADD_FAILURE() << x << "," << y << " byte " << shift / 8 << ": " << channel(after, shift)
                                  << " for " << channel(before, shift) << " kept by " << keep << ", not "
                                  << expected;
            }
        }
    EXPECT_EQ(wrong, 0);
    const Comparison c = compare(direct, erased(true), 0);
    EXPECT_EQ(c.beyond, 0u) << "max diff " << c.maxDiff;
}

TEST_F(RenderTest, StampPictureChangedInPlaceIsSampledAfresh) {
    RefPtr<Texture> sheet = dotSheet(0);
    const Stroke& s = kStrokes[0];
    CairoRenderer r;
    const PixelBuffer before = stroked(r, sheet.get(), s, false);
    RefPtr<Texture> changed = dotSheet(101);
    std::copy_n(changed->data(), 14 * 10, sheet->data());
    sheet->markChanged();
    const PixelBuffer after = stroked(r, sheet.get(), s, false);
    EXPECT_EQ(compare(after, stroked(r, sheet.get(), s, true), 0).beyond, 0u);
    EXPECT_GT(compare(after, before, 0).beyond, 0u);
}

// A light stamp over faint ink rounds each pixel back to itself: nothing changed, so nothing that shows the
// target needs redrawing. Over stronger ink the same stamps change exactly the pixels they reach.
TEST_F(RenderTest, StampsThatChangeNoPixelLeaveTheTargetUnchanged) {
    RefPtr<Texture> sheet = Texture::create(14, 10);
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 13; ++x) sheet->data()[y * 14 + x] = premultiply({0, 0, 0, 100});
    CairoRenderer r;
    for (const Stroke& s : {kStrokes[0], kStrokes[3], kStrokes[5]}) {
        for (const uint32_t ink : {0x01010101u, 0x80402010u}) {
            RefPtr<Texture> target = Texture::create(kTargetW, kTargetH);
            std::fill_n(target->data(), kTargetW * kTargetH, ink);
            const unsigned version = target->getVersion();
            r.beginTarget(target.get(), false, {});
            drawStroke(r, sheet.get(), s, 20);
            r.endTarget();
            const engine::PixelBox changed = target->changedSince(version);
            if (ink == 0x01010101u) {
                EXPECT_TRUE(changed.empty()) << s.name << ": " << changed.x0 << "," << changed.y0 << " - "
                                             << changed.x1 << "," << changed.y1;
                EXPECT_EQ(std::count(target->data(), target->data() + kTargetW * kTargetH, ink),
                          kTargetW * kTargetH)
                    << s.name;
            } else {
                // Every pixel that changed lies in the box reported.
                int outside = 0, inside = 0;
                for (int y = 0; y < kTargetH; ++y)
                    for (int x = 0; x < kTargetW; ++x) {
                        if (target->pixelAt(x, y) == ink) continue;
                        const bool in =
                            x >= changed.x0 && x < changed.x1 && y >= changed.y0 && y < changed.y1;
                        (in ? inside : outside)++;
                    }
                EXPECT_GT(inside, 0) << s.name;
                EXPECT_EQ(outside, 0) << s.name;
            }
        }
    }
}

}  // namespace
}  // namespace rendertest
