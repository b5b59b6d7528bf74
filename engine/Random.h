#pragma once
// The one random source of the game; the runner seeds it so that runs repeat.
#include <cstdint>

namespace engine {

void seedRandom(uint64_t seed);
// A whole number in [min, max] (both included); min when max < min.
int randomInt(int min, int max);
// A float in [0, 1).
float random01();
// A float in [-1, 1).
float randomMinus1To1();

}  // namespace engine
