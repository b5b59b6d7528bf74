#pragma once
// Short, distinct placeholder sounds. Written as RIFF/WAVE PCM whatever the name says: the audio backends
// tell the format by the header, so "TapButton.mp3" plays although it holds WAV data.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Manifest.h"

namespace artkit {

constexpr int kSampleRate = 22050;

struct SynthOptions {
    // The text-to-speech program the spoken lines are voiced with (looked up on PATH). Empty, missing or
    // failing: those lines get the synthesised stand-in voice, so a build never depends on it.
    std::string speechProgram = "espeak-ng";
};

// Mono 16-bit samples of the asset's timbre and length; pitch and envelope come from the name's hash. A
// spoken line takes the length of its words rather than the manifest's.
std::vector<int16_t> synthesize(const AssetSpec& assetSpec, const SynthOptions& options = {});
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

// The words a sound says ("" for sounds that are not speech).
std::string spokenText(const std::string& assetName);

// PCM RIFF/WAVE (8, 16 or 32-bit integer, any rate and channel count) as mono 16-bit samples at
// kSampleRate; empty with error set when the data is not such a file.
std::vector<int16_t> decodeWav(const std::vector<uint8_t>& bytes, std::string& error);

// Mono samples at `from` Hz made into `to` Hz (windowed sinc, so going down does not alias).
std::vector<double> resample(const std::vector<double>& in, double from, double to);

// Short-term loudness: the RMS (full scale 1) of the loudest 100 ms.
double loudness(const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

}  // namespace artkit
