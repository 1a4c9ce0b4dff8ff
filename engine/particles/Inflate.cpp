#include "engine/particles/Inflate.h"

// The browser build has no zlib; stb_image's inflater (which it has for PNG) does the work there,
// compiled here for this file alone.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#else
#include <zlib.h>
#endif

namespace engine {

bool looksCompressed(std::span<const uint8_t> data) {
    if (data.size() < 2) return false;
    if (data[0] == 0x1f && data[1] == 0x8b) return true; // gzip magic
    // zlib header: deflate method, window ≤ 32 KiB, check bits.
    return (data[0] & 0x0f) == 8 && (data[0] >> 4) <= 7 && ((data[0] << 8) | data[1]) % 31 == 0;
}

#ifdef __EMSCRIPTEN__
namespace {

// Offset of the deflate data behind a gzip header (RFC 1952), or 0 when the header is cut.
size_t gzipDataOffset(std::span<const uint8_t> d) {
    if (d.size() < 10) return 0;
    const uint8_t flags = d[3];
    size_t pos = 10;
    if (flags & 4) { // FEXTRA
        if (d.size() < pos + 2) return 0;
        pos += 2 + (d[pos] | (d[pos + 1] << 8));
    }
    for (uint8_t field : {uint8_t{8}, uint8_t{16}}) // FNAME, FCOMMENT: zero-terminated
        if (flags & field) {
            while (pos < d.size() && d[pos] != 0)
                ++pos;
            ++pos;
        }
    if (flags & 2) pos += 2; // FHCRC
    return pos < d.size() ? pos : 0;
}

} // namespace

std::optional<std::vector<uint8_t>> inflateGzipOrZlib(std::span<const uint8_t> data, size_t maxOutput) {
    const bool gzip = data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b;
    const size_t offset = gzip ? gzipDataOffset(data) : 0;
    if (gzip && offset == 0) return std::nullopt;
    int length = 0;
    std::unique_ptr<char, decltype(&std::free)> out(
        stbi_zlib_decode_malloc_guesssize_headerflag(reinterpret_cast<const char*>(data.data() + offset),
                                                     static_cast<int>(data.size() - offset), 16384, &length,
                                                     gzip ? 0 : 1),
        &std::free);
    if (!out || length < 0 || static_cast<size_t>(length) > maxOutput) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uint8_t*>(out.get());
    return std::vector<uint8_t>(bytes, bytes + length);
}
#else
std::optional<std::vector<uint8_t>> inflateGzipOrZlib(std::span<const uint8_t> data, size_t maxOutput) {
    z_stream zs{};
    // 15 + 32: full window, and detect gzip or zlib from the header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    zs.next_in = const_cast<Bytef*>(data.data()); // zlib does not write through next_in
    zs.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        if (out.size() > maxOutput) break;
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break; // input ended early
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || out.size() > maxOutput) return std::nullopt;
    return out;
}
#endif

} // namespace engine
