#pragma once
// An emitter as the XML property-list particle definition describes it, and the reader of such files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Hostile or careless files must not make us allocate without bound.
inline constexpr int kMaxParticlesPerSystem = 10000;
inline constexpr size_t kMaxEmbeddedTextureBytes = size_t{8} << 20;
// What one system may cost. The game's largest effects are a few hundred particles of 60 units that live a
// few seconds: the bounds leave them far inside and stop a hostile file from stalling every frame.
inline constexpr float kMaxParticleSize = 1136.f;  // the design's height
inline constexpr float kMaxParticleLife = 60.f;
inline constexpr double kMaxParticleCoverage = 8.0 * 640.0 * 1136.0;  // eight screens of overdraw

struct ParticleDefinition {
    // Negative duration: emit forever. An end size or end radius of -1: the same as at the start.
    static constexpr float kForever = -1.f;
    static constexpr float kSameAsStart = -1.f;

    EmitterMode mode = EmitterMode::Gravity;
    // What the file asked for beyond what one system may cost, and was clamped (empty when nothing was).
    std::string clamped;
    int maxParticles = 0;
    float duration = kForever;
    float emissionRate = 0.f;  // particles per second: maxParticles / life when read from a file
    float life = 0.f, lifeVar = 0.f;
    // Degrees counter-clockwise from +x (the files' convention, y up).
    float angle = 0.f, angleVar = 0.f;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;

    // Radius mode: particles spiral from the start radius to the end radius around the emitter.
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = kSameAsStart, endRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;  // degrees

    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = kSameAsStart, endSizeVar = 0.f;
    // Spin of each particle in degrees, clockwise.
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;
    // Straight colours, channels 0 to 1.
    RgbaF startColor, startColorVar, endColor, endColorVar;

    // Where the designer placed the emitter; a new system starts at this position.
    Vec2 sourcePosition;
    Vec2 posVar;
    Blend blend = Blend::Premultiplied;

    // The texture: a picture file tried first (beside the definition, then through the search paths), then
    // the embedded picture (base64 text of gzip data).
    std::string textureFileName;
    std::string textureImageData;
};

// Reads a definition file held in memory. False, with `error` set, when the file is malformed: not a property
// list, a required key missing (emitterType, maxParticles, duration, particleLifespan, startParticleSize), a
// number that does not parse, or neither a texture file name nor embedded texture data. maxParticles above
// kMaxParticlesPerSystem is capped, and so is what one system may cost (see `clamped`): sizes up to
// kMaxParticleSize, lives up to kMaxParticleLife seconds, and particles alive times their area up to
// kMaxParticleCoverage. The texture is not loaded here.
bool parseParticleDefinition(const uint8_t* data, size_t size, ParticleDefinition& out, std::string& error);

// Unpacks embedded texture data into the bytes of a picture file: base64, then gzip or zlib when the data
// carries their header. False, with `error` set, on bad base64, bad or truncated compressed data, or more
// than kMaxEmbeddedTextureBytes.
bool decodeEmbeddedTexture(const std::string& base64, std::vector<uint8_t>& out, std::string& error);

bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);
// Inflates gzip or zlib data (detected from its header); false on corrupt, truncated or oversized data.
bool inflateData(const uint8_t* data, size_t size, size_t maxOutput, std::vector<uint8_t>& out,
                 std::string& error);

}  // namespace engine
