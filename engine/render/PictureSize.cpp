#include "engine/render/PictureSize.h"

#include <zlib.h>

#include <array>
#include <climits>
#include <cstring>

namespace engine {
namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t be16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}

// Sizes the decoders and a 32-bit RGBA surface accept; beyond them the decode decides.
bool plausible(uint32_t width, uint32_t height, uint32_t limit) {
    if (width == 0 || height == 0 || width > limit || height > limit) return false;
    return uint64_t{width} * height * 4 <= INT_MAX;
}

bool validPngDepth(uint8_t colorType, uint8_t depth) {
    switch (colorType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

std::optional<PictureSize> pngSize(std::span<const uint8_t> d) {
    static constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (d.size() < kSignature.size() || std::memcmp(d.data(), kSignature.data(), kSignature.size()) != 0)
        return std::nullopt;
    std::optional<PictureSize> size;
    bool palette = false, needsPalette = false, sawData = false;
    size_t pos = kSignature.size();
    while (d.size() - pos >= 12) {
        const uint32_t length = be32(&d[pos]);
        if (length > 0x7fffffff || length > d.size() - pos - 12) return std::nullopt; // cut short
        const uint8_t* type = &d[pos + 4];
        const uint8_t* data = type + 4;
        const uint32_t crc = static_cast<uint32_t>(crc32(0, type, 4 + length));
        if (crc != be32(data + length)) return std::nullopt;
        pos += 12 + size_t{length};
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (size || length != 13 || !validPngDepth(data[9], data[8]) || data[10] != 0 || data[11] != 0 ||
                data[12] > 1)
                return std::nullopt;
            const uint32_t width = be32(data), height = be32(data + 4);
            if (!plausible(width, height, 1000000)) return std::nullopt;
            size = PictureSize{static_cast<int>(width), static_cast<int>(height)};
            needsPalette = data[9] == 3;
            continue;
        }
        if (!size) return std::nullopt; // IHDR comes first
        if (std::memcmp(type, "PLTE", 4) == 0) {
            palette = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (needsPalette && !palette) return std::nullopt;
            sawData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return sawData ? size : std::nullopt;
        } else if ((type[0] & 0x20) == 0) {
            return std::nullopt; // a critical chunk the decoder does not know
        }
    }
    return std::nullopt; // no IEND
}

// Huffman-coded baseline, extended and progressive frames: what the decoder is sure to take.
bool supportedFrame(uint8_t marker) {
    return marker == 0xc0 || marker == 0xc1 || marker == 0xc2;
}
bool otherFrame(uint8_t marker) {
    return marker >= 0xc3 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// From just after a scan header to the marker that ends the entropy-coded data (its 0xFF), or the end.
size_t skipScan(std::span<const uint8_t> d, size_t pos) {
    while (pos + 1 < d.size()) {
        if (d[pos] != 0xff) {
            ++pos;
            continue;
        }
        const uint8_t next = d[pos + 1];
        if (next == 0x00 || (next >= 0xd0 && next <= 0xd7) || next == 0xff) {
            pos += next == 0xff ? 1 : 2; // stuffed byte, restart marker, or fill
            continue;
        }
        return pos;
    }
    return d.size();
}

std::optional<PictureSize> jpegSize(std::span<const uint8_t> d) {
    if (d.size() < 4 || d[0] != 0xff || d[1] != 0xd8) return std::nullopt;
    std::optional<PictureSize> size;
    bool sawScan = false;
    size_t pos = 2;
    while (pos < d.size()) {
        if (d[pos] != 0xff) return std::nullopt;
        while (pos < d.size() && d[pos] == 0xff)
            ++pos; // fill bytes
        if (pos >= d.size()) return std::nullopt;
        const uint8_t marker = d[pos++];
        if (marker == 0xd9) return size && sawScan ? size : std::nullopt;
        if (marker == 0x01) continue;
        if (marker == 0x00 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) return std::nullopt;
        if (d.size() - pos < 2) return std::nullopt;
        const uint32_t length = be16(&d[pos]);
        if (length < 2 || length > d.size() - pos) return std::nullopt;
        const uint8_t* body = &d[pos + 2];
        if (supportedFrame(marker)) {
            if (size || length < 8) return std::nullopt;
            const uint32_t height = be16(body + 1), width = be16(body + 3);
            const uint8_t components = body[5];
            if (!plausible(width, height, 65500) || (components != 1 && components != 3 && components != 4) ||
                length != 8 + 3u * components)
                return std::nullopt;
            size = PictureSize{static_cast<int>(width), static_cast<int>(height)};
        } else if (otherFrame(marker)) {
            return std::nullopt;
        }
        pos += length;
        if (marker == 0xda) {
            if (!size) return std::nullopt;
            sawScan = true;
            pos = skipScan(d, pos);
        }
    }
    return std::nullopt; // no end marker
}

} // namespace

std::optional<PictureSize> pictureSize(std::span<const uint8_t> encoded) {
    if (auto png = pngSize(encoded)) return png;
    return jpegSize(encoded);
}

} // namespace engine
