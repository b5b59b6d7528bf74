#pragma once
// Pictures of the drawn frame: as pixels (tests, frame hashes) or as a PNG file written at once (hosts).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Renderer;
class Texture;

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // premultiplied ARGB32 words, rows from the top

    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t pixelAt(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    // Straight (un-premultiplied) colour; transparent black outside the picture.
    Rgba colorAt(int x, int y) const;
};

PixelBuffer copyPixels(const Texture* texture);
// The last frame the renderer drew; empty without a renderer or a frame.
PixelBuffer captureFrame(const Renderer* renderer);
// Through the scene manager's renderer.
PixelBuffer captureFrame();

// Synchronous, atomic (temporary file and rename); false with a log line on failure.
bool savePixelsAsPng(const PixelBuffer& pixels, const std::string& path, std::string* error = nullptr);
bool saveScreenshot(const std::string& path, std::string* error = nullptr);

}  // namespace engine
