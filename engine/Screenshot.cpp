/*
 * Copies the renderer's framebuffer into a PixelBuffer that owns its words, and hands such a
 * buffer to the PNG writer. saveScreenshot chains the steps: live scene manager, its renderer, the
 * framebuffer, the copy, the file. A missing link on the way to the pixels gives an empty buffer,
 * which savePixelsAsPng turns into a logged failure.
 */
#include "engine/Screenshot.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/SceneManager.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"

namespace engine {

Rgba PixelBuffer::colorAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint32_t p = pixelAt(x, y);
    const unsigned a = p >> 24;
    if (a == 0) return {};
    const auto straight = [a](uint32_t v) {
        // Adding half of alpha rounds to nearest: a red of 64 under alpha 128 gives (64 * 255 +
        // 64) / 128 = 128. The cap holds a component larger than its alpha at 255.
        return static_cast<uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
    };
    return {straight((p >> 16) & 0xff), straight((p >> 8) & 0xff), straight(p & 0xff),
            static_cast<uint8_t>(a)};
}

PixelBuffer copyPixels(const Texture* texture) {
    PixelBuffer buffer;
    if (!texture || texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0) return buffer;
    buffer.width = texture->pixelWidth();
    buffer.height = texture->pixelHeight();
    buffer.argb.assign(texture->data(), texture->data() + static_cast<size_t>(buffer.width) * buffer.height);
    return buffer;
}

PixelBuffer captureFrame(const Renderer* renderer) {
    return renderer ? copyPixels(renderer->getFramebuffer()) : PixelBuffer{};
}

PixelBuffer captureFrame() {
    SceneManager* manager = SceneManager::instanceIfAlive();
    return captureFrame(manager ? manager->getRenderer() : nullptr);
}

bool savePixelsAsPng(const PixelBuffer& pixels, const std::string& path, std::string* error) {
    // Stands as the reason for an empty buffer, because && then skips the writer.
    std::string why = "no frame has been drawn";
    const bool ok = !pixels.empty() && writePngFile(path, pixels.argb.data(), pixels.width, pixels.height,
                                                    pixels.width, kPngFastCompression, &why);
    if (!ok) {
        log("Screenshot %s not saved: %s", path.c_str(), why.c_str());
        if (error) *error = why;
    }
    return ok;
}

bool saveScreenshot(const std::string& path, std::string* error) {
    return savePixelsAsPng(captureFrame(), path, error);
}

}  // namespace engine
