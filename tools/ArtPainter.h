#pragma once
// Draws placeholder pictures: an illustration of the line's art= subject, or else a friendly shape by kind.
// With labels (for debugging) the short name and the working point of a tool are written on them, so that a
// screenshot tells what is where. Encodes them as PNG or, for ".jpg" names, as real JPEG.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Manifest.h"

namespace artkit {

// Premultiplied ARGB32 pixels, native-endian words, rows top to bottom (cairo's layout).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint8_t alphaAt(int x, int y) const { return static_cast<uint8_t>(pixels[size_t(y) * width + x] >> 24); }
};

// The colour a name is drawn in when the manifest gives none: hashed, so that neighbours differ.
Colour colourForName(const std::string& name);
// "SpaView_PTool4.png" -> "PTool4": the scene prefix and the extension add nothing on screen.
std::string shortName(const std::string& fileName);

Picture paintPicture(const AssetSpec& assetSpec, bool labels = false);

// Empty with error set on failure.
std::vector<uint8_t> encodePng(const Picture& picture, std::string& error);
std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality, std::string& error);

}  // namespace artkit
