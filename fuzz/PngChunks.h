#pragma once
// PNG chunks for the picture check: whether the compressed pixels are whole (what the size reader
// leaves to the decoder), and a copy with every chunk's checksum made right, so that mutations reach
// past the checksums.

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzcheck {
namespace png {

inline uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Calls visit(type, data, length, checksum offset) for each whole chunk after the signature, through IEND.
inline void
forEachChunk(std::span<const uint8_t> file,
             const std::function<void(std::string_view, const uint8_t*, uint32_t, size_t)>& visit) {
    if (file.size() < 8) return;
    for (size_t pos = 8; file.size() - pos >= 12;) {
        const uint32_t length = be32(&file[pos]);
        if (length > file.size() - pos - 12) return;
        const std::string_view type(reinterpret_cast<const char*>(&file[pos + 4]), 4);
        visit(type, &file[pos + 8], length, pos + 8 + length);
        if (type == "IEND") return;
        pos += 12 + size_t{length};
    }
}

inline std::string withRightChecksums(std::string_view bytes) {
    std::string fixed(bytes);
    const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    forEachChunk(file, [&](std::string_view, const uint8_t* data, uint32_t length, size_t checksumAt) {
        const auto crc = static_cast<uint32_t>(crc32(0, data - 4, 4 + length));
        for (int i = 0; i < 4; ++i)
            fixed[checksumAt + static_cast<size_t>(i)] = static_cast<char>(crc >> (24 - 8 * i));
    });
    return fixed;
}

// The lengths of the filtered rows, pass by pass (one pass unless interlaced).
inline std::vector<size_t> rowLengths(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType,
                                      bool interlaced) {
    const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    const uint64_t bitsPerPixel = uint64_t{depth} * static_cast<uint64_t>(channels);
    struct Pass {
        uint32_t x0, y0, dx, dy;
    };
    static constexpr Pass kWhole[] = {{0, 0, 1, 1}};
    static constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<size_t> rows;
    for (const Pass& p : interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
        const uint64_t w = width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0;
        const uint64_t h = height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0;
        if (w == 0) continue;
        for (uint64_t y = 0; y < h; ++y)
            rows.push_back(static_cast<size_t>(1 + (w * bitsPerPixel + 7) / 8));
    }
    return rows;
}

// Assumes the chunk structure the size reader checked (signature, IHDR first, whole chunks).
inline bool pixelsWhole(std::span<const uint8_t> file) {
    std::string idat;
    uint32_t width = 0, height = 0;
    uint8_t depth = 0, colorType = 0;
    bool interlaced = false;
    forEachChunk(file, [&](std::string_view type, const uint8_t* data, uint32_t length, size_t) {
        if (type == "IHDR" && length >= 13) {
            width = be32(data);
            height = be32(data + 4);
            depth = data[8];
            colorType = data[9];
            interlaced = data[12] == 1;
        } else if (type == "IDAT") {
            idat.append(reinterpret_cast<const char*>(data), length);
        }
    });
    const std::vector<size_t> rows = rowLengths(width, height, depth, colorType, interlaced);
    size_t expected = 0;
    for (size_t r : rows)
        expected += r;
    std::vector<uint8_t> raw(expected + 1);
    z_stream z{};
    if (inflateInit2(&z, 0) != Z_OK) return false; // the window its header names, as the decoder does
    z.next_in = reinterpret_cast<Bytef*>(idat.data());
    z.avail_in = static_cast<uInt>(idat.size());
    int rc = Z_OK;
    std::vector<uint8_t> spill(4096);
    size_t produced = 0;
    while (rc == Z_OK) {
        // Bytes beyond the promised rows are counted and dropped: the decoder ignores them.
        const bool inRaw = produced < raw.size();
        z.next_out = inRaw ? raw.data() + produced : spill.data();
        z.avail_out = static_cast<uInt>(inRaw ? raw.size() - produced : spill.size());
        const uInt before = z.avail_out;
        rc = inflate(&z, Z_NO_FLUSH);
        produced += before - z.avail_out;
        if (rc == Z_BUF_ERROR && before != z.avail_out) rc = Z_OK;
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END || produced < expected) return false;
    size_t at = 0;
    for (size_t r : rows) {
        if (raw[at] > 4) return false;
        at += r;
    }
    return true;
}

} // namespace png
} // namespace fuzzcheck
