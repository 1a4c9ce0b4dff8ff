/*
 * Parses hexadecimal colour text into channels from 0 to 1 and derives tints by linear blending.
 * Malformed text yields opaque magenta.
 */
#include "tools/assetgen/Color.h"

#include <algorithm>

namespace assetgen {

namespace {

int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

Color Color::hex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return {1, 0, 1, 1};
    if (text[0] != '#') return {1, 0, 1, 1};
    double channel[4] = {0, 0, 0, 1};
    // Seven characters give three rounds, leaving alpha at 1; nine give a fourth for alpha.
    // "#FF8000" becomes 1, 128/255 and 0.
    for (size_t i = 0; i * 2 + 2 < text.size(); ++i) {
        int hi = nibble(text[1 + i * 2]), lo = nibble(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return {1, 0, 1, 1};
        channel[i] = (hi * 16 + lo) / 255.0;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

Color Color::lighter(double amount) const {
    // The target carries this colour's alpha, so blending leaves transparency unchanged.
    return mix({1, 1, 1, a}, amount);
}
Color Color::darker(double amount) const {
    return mix({0, 0, 0, a}, amount);
}
Color Color::with_alpha(double alpha) const {
    return {r, g, b, alpha};
}

Color Color::mix(const Color& other, double t) const {
    // Amounts outside 0 to 1 stop at either end colour.
    t = std::clamp(t, 0.0, 1.0);
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

} // namespace assetgen
