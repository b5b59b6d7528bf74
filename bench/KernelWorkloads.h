#pragma once
// The kernels' figures, shared by the native bench (bench_kernels.cpp) and the web build's run under node
// (bench/wasm/): each workload run by one kernel, and its pixels, which every kernel must give alike. Needs
// only the kernels and the samplers, so it builds without the rest of the engine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/cairo/ScaledSampler.h"
#include "engine/render/cairo/TurnedSampler.h"
#include "engine/render/cairo/WideKernels.h"

namespace bench::kernels {

// A smooth picture with sharp bands, premultiplied, every channel different.
inline std::vector<uint32_t> pictureTexels(int width, int height) {
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t a = ((x / 37 + y / 23) % 4) ? 255u : 140u;
            const uint32_t r = (x * 3 + y) % (a + 1), g = (x + y * 5) % (a + 1), b = (x * y / 7) % (a + 1);
            texels[static_cast<size_t>(y) * width + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return texels;
}

// A full-screen picture of the design's size (640 x 1136) scaled to a phone's screen (1080 x 1917), as a
// background is on every full redraw.
struct ScaledScreen {
    static constexpr int kFromW = 640, kFromH = 1136, kToW = 1080, kToH = 1917;
    std::vector<uint32_t> texels = pictureTexels(kFromW, kFromH);
    std::vector<uint32_t> out = std::vector<uint32_t>(static_cast<size_t>(kToW) * kToH);
    engine::ScaledSampler sampler;

    static engine::ScaledMap map() {
        const auto su = static_cast<int32_t>(std::lround(65536.0 * kFromW / kToW)),
                   sv = static_cast<int32_t>(std::lround(65536.0 * kFromH / kToH));
        return {su, 0, sv, 0};
    }
    static double pixels() { return static_cast<double>(kToW) * kToH; }
    void run(engine::Kernel kernel) {
        const engine::TurnedSource source{texels.data(), kFromW, kFromW, kFromH};
        sampler.sample(source, map(), engine::PixelBox{0, 0, kToW, kToH}, out.data(), kToW, kernel);
    }
};

// The scaled screen's rows blended down alone: 1917 rows of 640 texels, each between two of the picture's.
struct RowsDown {
    std::vector<uint32_t> texels = pictureTexels(ScaledScreen::kFromW, ScaledScreen::kFromH);
    std::vector<uint32_t> out =
        std::vector<uint32_t>(static_cast<size_t>(ScaledScreen::kFromW) * ScaledScreen::kToH);
    static double pixels() { return static_cast<double>(ScaledScreen::kFromW) * ScaledScreen::kToH; }
    void run(engine::Kernel kernel) {
        const auto blendDown = engine::kernelSet(kernel).blendDown;
        const int w = ScaledScreen::kFromW;
        for (int y = 0; y < ScaledScreen::kToH; ++y) {
            const uint32_t* top =
                texels.data() + static_cast<size_t>(y * (ScaledScreen::kFromH - 1) / ScaledScreen::kToH) * w;
            blendDown(top, top + w, static_cast<uint32_t>(y * 37 % 255 + 1), w,
                      out.data() + static_cast<size_t>(y) * w);
        }
    }
};

// A title-sized picture (600 x 300) turned by 8 degrees and scaled by 1.69, sampled into its box.
struct TurnedTitle {
    static constexpr int kW = 600, kH = 300;
    std::vector<uint32_t> texels = pictureTexels(kW, kH);
    int boxW = 0, boxH = 0;
    engine::TurnedMap turned;
    std::vector<uint32_t> out;

    TurnedTitle() {
        const double r = 8.0 * 3.14159265358979 / 180.0, scale = 1.69;
        const double c = std::cos(r), s = std::sin(r);
        boxW = static_cast<int>(std::ceil((kW * c + kH * s) * scale));
        boxH = static_cast<int>(std::ceil((kW * s + kH * c) * scale));
        // Box pixels to texels: turned about the box's centre, which is the picture's.
        const double ic = c / scale, is = s / scale;
        const double inv[6] = {ic,  is, kW / 2.0 - (ic * boxW / 2 + is * boxH / 2),
                               -is, ic, kH / 2.0 - (-is * boxW / 2 + ic * boxH / 2)};
        for (int k = 0; k < 6; ++k) turned.m[k] = static_cast<int32_t>(std::lround(inv[k] * 65536.0));
        out.resize(static_cast<size_t>(boxW) * boxH);
    }
    double pixels() const { return static_cast<double>(boxW) * boxH; }
    void run(engine::Kernel kernel) {
        const engine::TurnedSource source{texels.data(), kW, kW, kH};
        engine::sampleTurned(source, turned, engine::PixelBox{0, 0, boxW, boxH}, out.data(), kernel);
    }
};

// A finger's stroke of erase stamps: 2000 rows of a 48-pixel dot multiplied into the ground.
struct EraseRows {
    static constexpr int kRow = 48, kRows = 2000;
    std::vector<uint32_t> keep, ground, out;

    EraseRows() : keep(kRow * 48), ground(pictureTexels(kRow, kRows)), out(ground.size()) {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < kRow; ++x) {
                const double d = std::hypot(x - 23.5, y - 23.5) / 24.0;
                const auto a = static_cast<uint32_t>(std::clamp(255.0 * (1.0 - d), 0.0, 255.0));
                keep[static_cast<size_t>(y) * kRow + x] = (255 - a) * 0x01010101u;
            }
    }
    static double pixels() { return static_cast<double>(kRow) * kRows; }
    void run(engine::Kernel kernel) {
        out = ground;
        const auto keepRow = engine::kernelSet(kernel).keepRow;
        for (int r = 0; r < kRows; ++r)
            keepRow(out.data() + static_cast<size_t>(r) * kRow,
                    keep.data() + static_cast<size_t>(r % 48) * kRow, kRow);
    }
};

}  // namespace bench::kernels
