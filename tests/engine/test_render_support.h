/*
 * Builds textures of known premultiplied pixels, renders scenes into pixel buffers and judges
 * those buffers channel by channel. A test derived from the fixture starts with a renderer
 * installed, fills the scene, takes a frame with drawFrame and hands it to expectGolden, which
 * reads the stored picture and counts the pixels that differ too much. Tests that need no stored
 * picture compare two buffers directly. Pixels are 32-bit words with alpha in the top byte, then
 * red, green and blue, and the painting and comparing helpers rely on that layout.
 */
#pragma once
// Shared pieces of the rendering tests: a scene manager with the cairo renderer, generated pictures, pixel
// comparison with a stated tolerance, and golden images under tests/data/golden (ZB_UPDATE_GOLDEN=1
// rewrites).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/SceneManager.h"
#include "engine/Screenshot.h"
#include "engine/Texture.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "tests/engine/EngineTestSupport.h"

namespace rendertest {

using engine::PixelBuffer;
using engine::Rgba;

// Adding 127 before the division rounds to the nearest value: 200 at alpha 100 gives (20000 + 127)
// / 255 = 78, and 201 gives 20227 / 255 = 79. At alpha 255 every channel keeps its value. Alpha
// itself is stored as it is.
inline uint32_t premultiply(const Rgba& c) {
    const auto mul = [a = c.a](uint8_t v) { return static_cast<uint32_t>((v * a + 127) / 255); };
    return static_cast<uint32_t>(c.a) << 24 | mul(c.r) << 16 | mul(c.g) << 8 | mul(c.b);
}

// The result is a signed int, so subtracting two channels can go below zero, as pixelDiff needs
// before it takes the absolute value.
inline int channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}

// Largest difference of any premultiplied channel.
inline int pixelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s : {0, 8, 16, 24}) d = std::max(d, std::abs(channel(a, s) - channel(b, s)));
    return d;
}

inline engine::Texture* solidTexture(int w, int h, const Rgba& c) {
    auto* t = engine::Texture::create(w, h);
    std::fill_n(t->data(), static_cast<size_t>(w) * h, premultiply(c));
    return t;
}

// Four coloured quadrants (top-left, top-right, bottom-left, bottom-right, as shown upright), so that a
// flip, a turn or a wrong anchor is visible.
inline engine::Texture* quadrantTexture(int w, int h, const Rgba& tl, const Rgba& tr, const Rgba& bl,
                                        const Rgba& br) {
    auto* t = engine::Texture::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Row 0 is the top of the picture. With an odd size the middle column or row goes to
            // the right or bottom: at w = 5 the left part is columns 0 and 1.
            const bool left = x < w / 2, top = y < h / 2;
            t->data()[y * w + x] = premultiply(top ? (left ? tl : tr) : (left ? bl : br));
        }
    }
    return t;
}

inline engine::Texture* standardQuadrants(int w, int h) {
    return quadrantTexture(w, h, {230, 40, 40, 255}, {40, 200, 60, 255}, {40, 80, 230, 255},
                           {240, 220, 40, 255});
}

// When the sizes differ, the counts stay at zero, so sameSize has to be read along with them, as
// expectGolden does.
struct Comparison {
    int maxDiff = 0;
    size_t beyond = 0;  // pixels whose difference exceeds the tolerance
    size_t total = 0;
    bool sameSize = true;
};

inline Comparison compare(const PixelBuffer& a, const PixelBuffer& b, int tolerance) {
    Comparison c;
    // The loop below indexes both buffers with one counter, which is valid only for equal sizes.
    if (a.width != b.width || a.height != b.height) {
        c.sameSize = false;
        return c;
    }
    c.total = a.argb.size();
    for (size_t i = 0; i < a.argb.size(); ++i) {
        const int d = pixelDiff(a.argb[i], b.argb[i]);
        c.maxDiff = std::max(c.maxDiff, d);
        // The test is strict, so a tolerance of 0 counts every pixel that differs at all.
        if (d > tolerance) ++c.beyond;
    }
    return c;
}

// The same, leaving out the pixels inside any of `skip` (frame pixels, y down).
inline Comparison compareOutside(const PixelBuffer& a, const PixelBuffer& b, int tolerance,
                                 const std::vector<engine::PixelBox>& skip) {
    Comparison c;
    if (a.width != b.width || a.height != b.height) {
        c.sameSize = false;
        return c;
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const bool skipped = std::any_of(skip.begin(), skip.end(), [x, y](const engine::PixelBox& box) {
                return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
            });
            if (skipped) continue;
            // Skipped pixels stay out of the total too, so a share worked out from it refers only
            // to the pixels compared. The boxes are half-open: x1 and y1 lie just outside.
            ++c.total;
            const int d = pixelDiff(a.pixelAt(x, y), b.pixelAt(x, y));
            c.maxDiff = std::max(c.maxDiff, d);
            if (d > tolerance) ++c.beyond;
        }
    }
    return c;
}

// Box filter by a whole factor; keeps large goldens small while a misplaced edge still shows.
inline PixelBuffer downscale(const PixelBuffer& in, int factor) {
    PixelBuffer out;
    // The division drops columns and rows that do not fill a whole block: 641 wide at factor 2
    // gives 320, and the last column is ignored. The factor must be at least 1.
    out.width = in.width / factor;
    out.height = in.height / factor;
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            unsigned sum[4] = {};
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const uint32_t p = in.pixelAt(x * factor + i, y * factor + j);
                    for (int s = 0; s < 4; ++s) sum[s] += (p >> (8 * s)) & 0xff;
                }
            }
            uint32_t p = 0;
            const unsigned n = static_cast<unsigned>(factor * factor);
            // Adding n / 2 rounds to nearest, halves upwards: at factor 2 a sum of 10 gives (10 +
            // 2) / 4 = 3. Averaging premultiplied channels weights colour by alpha, so transparent
            // pixels do not tint the result.
            for (int s = 0; s < 4; ++s) p |= ((sum[s] + n / 2) / n) << (8 * s);
            out.argb[static_cast<size_t>(y) * out.width + x] = p;
        }
    }
    return out;
}

inline PixelBuffer readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Image image;
    PixelBuffer out;
    // A missing, empty or undecodable file yields an empty buffer, not a failure here;
    // expectGolden turns that into its message.
    if (bytes.empty() || !image.initWithImageData(bytes, path)) return out;
    out.width = image.getWidth();
    out.height = image.getHeight();
    out.argb = image.takePixels();
    return out;
}

// Golden tolerance: every premultiplied channel within 2, except at most 0.1 % of the pixels (edge pixels of
// turned pictures may round either way).
inline constexpr int kGoldenTolerance = 2;
inline constexpr double kGoldenOutlierShare = 0.001;

// The ASSERT macros return from the function they stand in, so this one must return void, and a
// failure inside it does not stop the calling test.
inline void expectGolden(const PixelBuffer& actual, const std::string& name) {
    const std::string path = std::string(ZB_TEST_DATA_DIR) + "/golden/" + name + ".png";
    const char* update = std::getenv("ZB_UPDATE_GOLDEN");
    // Only the value 1 switches to rewriting, and that path returns without comparing anything.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::string(ZB_TEST_DATA_DIR) + "/golden");
        ASSERT_TRUE(
            engine::writePngFile(path, actual.argb.data(), actual.width, actual.height, actual.width, 9));
        return;
    }
    const PixelBuffer golden = readPng(path);
    ASSERT_FALSE(golden.empty()) << "missing golden " << path
                                 << " (run with ZB_UPDATE_GOLDEN=1 to create it)";
    const Comparison c = compare(actual, golden, kGoldenTolerance);
    // The cast rounds down: a 640 x 1136 frame has 727040 pixels and may have 727 outliers, while
    // a picture under 1000 pixels may have none.
    const bool ok = c.sameSize && c.beyond <= static_cast<size_t>(kGoldenOutlierShare * c.total);
    if (!ok) {
        // The failing picture goes to the build's directory under its own suffix, leaving the
        // golden as it was.
        const std::string out = std::string(ZB_TEST_BINARY_DIR) + "/" + name + ".actual.png";
        engine::writePngFile(out, actual.argb.data(), actual.width, actual.height, actual.width, 6);
        ADD_FAILURE() << name << ": " << (c.sameSize ? "" : "size differs; ") << c.beyond << " of " << c.total
                      << " pixels differ by more than " << kGoldenTolerance << " (max " << c.maxDiff
                      << "); actual written to " << out;
    }
}

using enginetest::LogCapture;

// The engine test scene manager with the cairo renderer installed.
class RenderTest : public enginetest::EngineTest {
protected:
    void SetUp() override { startFrame(640.f, 1136.f); }
    void startFrame(float width, float height) {
        start(width, height);
        engine::SceneManager::instance()->setRenderer(std::make_unique<engine::CairoRenderer>());
    }
    // The cast is unchecked and holds as long as the renderer installed by startFrame is in place.
    // The manager owns it, so callers must not delete the pointer.
    engine::CairoRenderer* renderer() const {
        return static_cast<engine::CairoRenderer*>(engine::SceneManager::instance()->getRenderer());
    }
    PixelBuffer drawFrame() {
        // Drawing advances the scene by one frame first, so running actions move on one step
        // before the capture.
        frames(1);
        return engine::captureFrame();
    }
};

}  // namespace rendertest
