#pragma once
// Every kernel against the portable one, loop by loop, to the bit: every weight and factor, every byte value,
// runs of every length around the vector widths, and the tails left to one pixel at a time. Each returns
// what first differed, or nothing. Free of the test framework, so the web build's run under node
// (bench/wasm/) checks its kernels with the same cases as tests/engine/test_wide_kernels.cpp.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/cairo/WideKernels.h"

namespace kernelcases {

inline const engine::KernelSet& portable() {
    return engine::kernelSet(engine::Kernel::Portable);
}

inline std::vector<uint32_t> randomWords(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> words(count);
    for (uint32_t& w : words) w = random();
    // The extremes of each byte, where a carry or a saturation would show.
    for (size_t k = 0; k < count; k += 7) words[k] = k % 2 ? 0xffffffffu : 0u;
    return words;
}

inline std::string blendDown(const engine::KernelSet& kernels) {
    const std::vector<uint32_t> top = randomWords(40, 1), bottom = randomWords(40, 2);
    for (uint32_t weight = 0; weight < 256; ++weight) {
        for (int count = 0; count <= 21; ++count) {
            std::vector<uint32_t> want(40, 0xabababab), got(want);
            portable().blendDown(top.data(), bottom.data(), weight, count, want.data());
            kernels.blendDown(top.data(), bottom.data(), weight, count, got.data());
            if (got != want)
                return "weight " + std::to_string(weight) + ", " + std::to_string(count) + " texels";
        }
    }
    return {};
}

inline std::string across(const engine::KernelSet& kernels) {
    std::mt19937 random(3);
    const std::vector<uint32_t> row = randomWords(200, 4);
    for (int width = 1; width <= 45; ++width) {
        // Room for whole groups of eight, as the sampler's tables have.
        const int room = (width + 7) / 8 * 8;
        std::vector<int32_t> columns(room, 0);
        std::vector<uint16_t> weights(static_cast<size_t>(room) / 4 * 32, 0);
        for (int x = 0; x < width; ++x) {
            // Columns that rise, fall or repeat, as scaled up, down and flipped.
            columns[x] = static_cast<int32_t>(random() % 199);
            const auto w = static_cast<uint16_t>(x == 0 ? 0 : x == 1 ? 255 : random() % 256);
            for (int c = 0; c < 4; ++c) {
                weights[engine::acrossWeightAt(x) + c] = static_cast<uint16_t>(256 - w);
                weights[engine::acrossWeightAt(x) + 16 + c] = w;
            }
        }
        for (int x = 0; x < width; x += 8) {
            std::vector<uint32_t> want(room, 0xcdcdcdcd), got(want);
            portable().across(row.data(), columns.data(), weights.data(), x, width, want.data());
            kernels.across(row.data(), columns.data(), weights.data(), x, width, got.data());
            if (got != want) return "pixels " + std::to_string(x) + " to " + std::to_string(width);
        }
    }
    return {};
}

inline std::string turnedRun(const engine::KernelSet& kernels) {
    const int side = 64;
    const std::vector<uint32_t> texels = randomWords(static_cast<size_t>(side) * side, 5);
    std::mt19937 random(6);
    // Steps in 2^-17 texels: turned either way, scaled up and down, and along an axis.
    const std::pair<int64_t, int64_t> steps[] = {{131072, 0},      {0, -131072},      {95000, 21000},
                                                 {-40000, 88000},  {-150000, -30000}, {7, 3},
                                                 {262144, -131072}};
    for (const auto& [ux, vx] : steps) {
        for (int count = 0; count <= 19; ++count) {
            // A start from which `count` steps keep all four texels inside.
            const int64_t room = (int64_t{side} - 1) << 17;
            const auto start = [&](int64_t step) {
                const int64_t span = step * (count > 0 ? count - 1 : 0);
                const int64_t lo = std::max<int64_t>(0, -span), hi = std::min(room, room - span);
                return lo + static_cast<int64_t>(random() % static_cast<uint64_t>(hi - lo));
            };
            const int64_t uu = start(ux), vv = start(vx);
            std::vector<uint32_t> want(24, 0x12345678), got(want);
            portable().turnedRun(texels.data(), side, uu, vv, ux, vx, count, want.data());
            kernels.turnedRun(texels.data(), side, uu, vv, ux, vx, count, got.data());
            if (got != want)
                return "step " + std::to_string(ux) + ", " + std::to_string(vx) + ", " +
                       std::to_string(count) + " pixels";
        }
    }
    return {};
}

// Every byte value meets every factor: the pixels' bytes run with the column, the factor with the row and
// by 37 along it, over rows of every remainder of the vector width. The changed span must match too (it
// decides what is drawn again).
inline std::string keepRow(const engine::KernelSet& kernels) {
    for (int factorRow = 0; factorRow < 256; ++factorRow) {
        for (const int count : {0, 1, 3, 4, 5, 8, 11, 64, 256}) {
            std::vector<uint32_t> keep(count), want(count);
            for (int x = 0; x < count; ++x) {
                keep[x] = static_cast<uint32_t>((factorRow + 37 * x) % 256) * 0x01010101u;
                const auto v = static_cast<uint32_t>(x % 256);
                want[x] = v << 24 | (255 - v) << 16 | (v ^ 0x5a) << 8 | (v * 3 % 256);
            }
            std::vector<uint32_t> got(want);
            const auto wantSpan = portable().keepRow(want.data(), keep.data(), count);
            const auto gotSpan = kernels.keepRow(got.data(), keep.data(), count);
            const std::string where =
                "factor row " + std::to_string(factorRow) + ", " + std::to_string(count);
            if (got != want) return where + " pixels";
            const bool wantNone = wantSpan.first >= wantSpan.second,
                       gotNone = gotSpan.first >= gotSpan.second;
            if (wantNone != gotNone || (!wantNone && gotSpan != wantSpan)) return where + " pixels: the span";
        }
    }
    // A span that starts and ends inside a vector: only pixels 5 and 9 change.
    std::vector<uint32_t> pixels(16, 0xff000000u), keep(16, 0xffffffffu);
    pixels[5] = pixels[9] = 0xff808080u;
    keep[5] = keep[9] = 0x80808080u;
    if (kernels.keepRow(pixels.data(), keep.data(), 16) != std::make_pair(5, 10)) return "the span 5 to 10";
    return {};
}

struct Case {
    const char* name;
    std::string (*run)(const engine::KernelSet&);
};
inline constexpr Case kCases[] = {
    {"blend down", blendDown}, {"across", across}, {"turned run", turnedRun}, {"keep row", keepRow}};

}  // namespace kernelcases
