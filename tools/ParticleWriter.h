#pragma once
// Particle definitions of our own in the standard XML property-list format, one look per style: bursts that
// end by themselves, and sprays, steam and pouring streams that run until the scene stops them.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Manifest.h"

namespace artkit {

// The picture the definitions name as their texture; also embedded, so a definition works on its own.
constexpr const char* kParticleTextureName = "ParticleDot.png";

// texturePng: the PNG bytes to embed as textureImageData (base64 of gzip); empty embeds nothing.
std::string writeParticlePlist(const AssetSpec& assetSpec, const std::vector<uint8_t>& texturePng,
                               std::string& error);

std::string base64(const std::vector<uint8_t>& bytes);
// A gzip member (the format's "H4sI..." payload once base64-encoded); empty on failure.
std::vector<uint8_t> gzip(const std::vector<uint8_t>& bytes);

}  // namespace artkit
