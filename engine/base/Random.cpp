#include "engine/base/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
} // namespace

void seedRandom(uint32_t seed) {
    generator().seed(seed);
}

// The generator's numbers are the same everywhere, but the standard distributions are not: each
// standard library maps them its own way. These are libstdc++'s mappings (GCC 11 and later) written
// out, so that every build — the browser's libc++ too — and every trace recorded so far draw the
// same values from the same seed.
int randomInt(int lo, int hi) {
    if (lo >= hi) return lo;
    std::mt19937& g = generator();
    const uint32_t range = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo);
    if (range == UINT32_MAX) return static_cast<int>(static_cast<uint32_t>(g()) + static_cast<uint32_t>(lo));
    // Lemire's multiply-and-shift, rejecting the few products that would favour some values.
    const uint32_t span = range + 1;
    uint64_t product = uint64_t{static_cast<uint32_t>(g())} * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = uint64_t{static_cast<uint32_t>(g())} * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<uint32_t>(product >> 32) + static_cast<uint32_t>(lo));
}

// One 32-bit draw scaled into [0, 1) in float arithmetic (generate_canonical<float, 24>).
float random01() {
    const float value = static_cast<float>(static_cast<uint32_t>(generator()())) / 4294967296.0f;
    return value >= 1.0f ? std::nextafter(1.0f, 0.0f) : value;
}

float randomMinus1To1() {
    return random01() * 2.0f - 1.0f;
}

} // namespace engine
