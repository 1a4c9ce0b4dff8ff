/*
 * Packs bytes into a gzip stream with zlib and turns bytes into base64 text, as two independent
 * functions that share no state.
 */
#include "tools/assetgen/Encode.h"

#include <zlib.h>

namespace assetgen {

std::vector<unsigned char> gzip(const std::vector<unsigned char>& data) {
    z_stream zs{};
    // 15 + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // Asked after deflateInit2, the bound counts the gzip wrapper too, so one deflate call with
    // Z_FINISH can take the whole input.
    std::vector<unsigned char> out(deflateBound(&zs, data.size()) + 32);
    zs.next_in = const_cast<unsigned char*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    // An empty result means failure, since even empty input would give a header and trailer.
    return rc == Z_STREAM_END ? out : std::vector<unsigned char>{};
}

std::string base64(const std::vector<unsigned char>& data) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        // A lone last byte 0x4d gives v = 0x4d0000, so the indexes are 19 and 16 and the output is
        // "TQ==".
        unsigned v = data[i] << 16;
        if (i + 1 < data.size()) v |= data[i + 1] << 8;
        if (i + 2 < data.size()) v |= data[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < data.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < data.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

} // namespace assetgen
