#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
} // namespace

void seedRandom(uint32_t seed) { generator().seed(seed); }

int randomInt(int lo, int hi) {
    if (lo >= hi) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(generator());
}

float random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator()); }

float randomMinus1To1() { return random01() * 2.0f - 1.0f; }

} // namespace engine
