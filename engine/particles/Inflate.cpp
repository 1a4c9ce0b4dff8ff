#include "engine/particles/Inflate.h"

#include <zlib.h>

namespace engine {

bool looksCompressed(std::span<const uint8_t> data) {
    if (data.size() < 2) return false;
    if (data[0] == 0x1f && data[1] == 0x8b) return true; // gzip magic
    // zlib header: deflate method, window ≤ 32 KiB, check bits.
    return (data[0] & 0x0f) == 8 && (data[0] >> 4) <= 7 && ((data[0] << 8) | data[1]) % 31 == 0;
}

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

} // namespace engine
