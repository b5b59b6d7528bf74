#include "engine/Random.h"

#include "engine/ProcessState.h"

namespace engine {
namespace {

// A PCG generator: the same sequence on every platform, which std::uniform_int_distribution does not promise.
uint64_t& state() {
    return processState().randomState;
}

uint32_t next32() {
    uint64_t& s = state();
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = static_cast<uint32_t>(((s >> 18u) ^ s) >> 27u);
    uint32_t rot = static_cast<uint32_t>(s >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace

void seedRandom(uint64_t seed) {
    state() = seed * 0x9E3779B97F4A7C15ULL + kRandomStartState;
    next32();
}

int randomInt(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Multiply-shift keeps the mapping free of modulo bias worth caring about for spans this small.
    const uint64_t r = (static_cast<uint64_t>(next32()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float random01() {
    return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
}

float randomMinus1To1() {
    return random01() * 2.f - 1.f;
}

}  // namespace engine
