#include "engine/particles/Base64.h"

namespace engine {

namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62; // '-' and '_': the URL-safe alphabet
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

} // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    int padding = 0;
    int count = 0; // significant characters, padding included
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            ++count;
            continue;
        }
        if (padding > 0) return std::nullopt; // data after padding
        int v = sextet(c);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        ++count;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    if (padding > 2) return std::nullopt;
    // Unpadded input is accepted; padded input must come in whole quads.
    if (padding > 0 && count % 4 != 0) return std::nullopt;
    if ((count - padding) % 4 == 1) return std::nullopt; // one lone character cannot encode a byte
    return out;
}

} // namespace engine
