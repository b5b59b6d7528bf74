#pragma once
// Short, distinct placeholder sounds. Written as RIFF/WAVE PCM whatever the name says: the audio backends
// tell the format by the header, so "TapButton.mp3" plays although it holds WAV data.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Manifest.h"

namespace artkit {

constexpr int kSampleRate = 22050;

// Mono 16-bit samples of the asset's timbre and length; pitch and envelope come from the name's hash.
std::vector<int16_t> synthesize(const AssetSpec& assetSpec);
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

}  // namespace artkit
