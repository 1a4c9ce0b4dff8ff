#pragma once
// The one engine-wide random source; seedable so that tests and headless runs repeat exactly.

#include <cstdint>

namespace engine {

void seedRandom(uint32_t seed);
// Uniform integer in [lo, hi] (inclusive); lo > hi gives lo.
int randomInt(int lo, int hi);
// Uniform float in [0, 1).
float random01();
// Uniform float in [-1, 1).
float randomMinus1To1();

} // namespace engine
