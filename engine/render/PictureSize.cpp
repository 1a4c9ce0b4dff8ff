/*
 * Finds a picture's width and height from its bytes without decoding pixels, at two levels of
 * care. declaredPictureSize takes the header's word; pictureSize walks the whole structure, trying
 * pngSize first and jpegSize when that gives nothing, then applies the game's limits. A failed
 * check ends in nullopt.
 */
#include "engine/render/PictureSize.h"

#include "engine/render/JpegSize.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace engine {
namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Chunk types are four ASCII letters.
bool letters(const uint8_t* type) {
    for (int i = 0; i < 4; ++i)
        if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) return false;
    return true;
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
    bool palette = false, needsPalette = false, sawData = false, dataEnded = false;
    size_t pos = kSignature.size();
    // A chunk takes at least 12 bytes: length, type and checksum, four each. The length check
    // below keeps pos within d.size(), so this subtraction cannot wrap.
    while (d.size() - pos >= 12) {
        const uint32_t length = be32(&d[pos]);
        if (length > 0x7fffffff || length > d.size() - pos - 12) return std::nullopt; // cut short
        const uint8_t* type = &d[pos + 4];
        const uint8_t* data = type + 4;
        // The checksum covers the type and the data but not the length field, hence 4 + length
        // bytes starting at the type.
        const uint32_t crc = static_cast<uint32_t>(crc32(0, type, 4 + length));
        if (crc != be32(data + length) || !letters(type)) return std::nullopt;
        pos += 12 + size_t{length};
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // A size already set means a second IHDR, which is refused. data[8] is the bit depth
            // and data[9] the colour type.
            if (size || length != 13 || !validPngDepth(data[9], data[8]) || data[10] != 0 || data[11] != 0 ||
                data[12] > 1)
                return std::nullopt;
            const uint32_t width = be32(data), height = be32(data + 4);
            if (!plausiblePictureSize(width, height, 1000000)) return std::nullopt;
            size = PictureSize{static_cast<int>(width), static_cast<int>(height)};
            needsPalette = data[9] == 3;
            continue;
        }
        if (!size) return std::nullopt; // IHDR comes first
        const bool isData = std::memcmp(type, "IDAT", 4) == 0;
        // Any other chunk after pixel data closes the run: IDAT, tEXt, IDAT is refused at the
        // second IDAT.
        if (sawData && !isData) dataEnded = true;
        if (std::memcmp(type, "PLTE", 4) == 0) {
            // The decoder refuses a second palette, one after the pixels, or one of no whole entries.
            if (palette || sawData || length == 0 || length > 768 || length % 3 != 0) return std::nullopt;
            palette = true;
        } else if (isData) {
            if ((needsPalette && !palette) || dataEnded) return std::nullopt; // the pixels come in one run
            sawData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // Bytes after IEND are not looked at.
            return sawData ? size : std::nullopt;
        } else if ((type[0] & 0x20) == 0) {
            return std::nullopt; // a critical chunk the decoder does not know
        }
    }
    return std::nullopt; // no IEND
}

} // namespace

bool plausiblePictureSize(uint32_t width, uint32_t height, uint32_t limit) {
    if (width == 0 || height == 0 || width > limit || height > limit) return false;
    // Widened to 64 bits before multiplying, so the product cannot wrap. 23170 x 23170 needs
    // 2147395600 bytes and fits; 23171 x 23171 needs 2147580964 and does not.
    return uint64_t{width} * height * 4 <= INT_MAX;
}

std::optional<PictureSize> declaredPictureSize(std::span<const uint8_t> d) {
    if (d.size() >= 24 && d[0] == 0x89 && std::memcmp(&d[1], "PNG", 3) == 0 &&
        std::memcmp(&d[12], "IHDR", 4) == 0)
        return PictureSize{static_cast<int>(std::min<uint32_t>(be32(&d[16]), INT_MAX)),
                           static_cast<int>(std::min<uint32_t>(be32(&d[20]), INT_MAX))};
    if (d.size() < 4 || d[0] != 0xff || d[1] != 0xd8) return std::nullopt;
    // Segments up to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
    size_t pos = 2;
    while (pos + 4 <= d.size()) {
        if (d[pos] != 0xff) return std::nullopt;
        const uint8_t marker = d[pos + 1];
        if (marker == 0xff) {
            ++pos; // fill byte
            continue;
        }
        const size_t length = (size_t{d[pos + 2]} << 8) | d[pos + 3];
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            // The last byte read below is d[pos + 8], so nine bytes from the marker must be there.
            if (length < 7 || pos + 9 > d.size()) return std::nullopt;
            // The frame header stores height before width, high byte first: bytes 0x01 0x02 give
            // 258.
            return PictureSize{int{d[pos + 7]} << 8 | d[pos + 8], int{d[pos + 5]} << 8 | d[pos + 6]};
        }
        if (marker == 0xd9 || marker == 0xda || length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's two. A jump past the end stops
        // the loop and gives nullopt.
        pos += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureSize> pictureSize(std::span<const uint8_t> encoded) {
    std::optional<PictureSize> size = pngSize(encoded);
    if (!size) size = jpegSize(encoded);
    // Stricter than the format checks: a whole 5000 x 5000 PNG passes pngSize but exceeds 16777216
    // pixels, so it gets no size here.
    if (size && !withinPictureLimits(*size)) return std::nullopt;
    return size;
}

} // namespace engine
