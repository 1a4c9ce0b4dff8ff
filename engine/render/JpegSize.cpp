#include "engine/render/JpegSize.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

uint32_t be16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}

struct Component {
    uint8_t id = 0, h = 0, v = 0, quant = 0;
};

// What the markers so far have defined.
struct Header {
    std::optional<PictureSize> size;
    bool progressive = false;
    int components = 0;
    std::array<Component, 4> component{};
    unsigned quantTables = 0, dcTables = 0, acTables = 0; // bit per table number
    int scans = 0;
    bool singleScan = false; // a sequential frame whose first scan held every component
};

bool readQuantTables(const uint8_t* p, uint32_t n, Header& h) {
    while (n > 0) {
        const uint8_t precision = p[0] >> 4, table = p[0] & 15;
        const uint32_t size = 1 + 64u * (precision + 1u);
        if (precision > 1 || table > 3 || size > n) return false;
        h.quantTables |= 1u << table;
        p += size, n -= size;
    }
    return true;
}

// Counts per code length must leave code space (the all-ones code stays unused); DC symbols are
// bit counts of at most 15.
bool readHuffmanTables(const uint8_t* p, uint32_t n, Header& h) {
    while (n > 0) {
        if (n < 17) return false;
        const uint8_t tableClass = p[0] >> 4, table = p[0] & 15;
        if (tableClass > 1 || table > 3) return false;
        uint32_t symbols = 0, code = 0;
        for (int length = 1; length <= 16; ++length) {
            symbols += p[length];
            code += p[length];
            if (code >= (1u << length)) return false;
            code <<= 1;
        }
        if (symbols > 256 || 17 + symbols > n) return false;
        if (tableClass == 0)
            for (uint32_t i = 0; i < symbols; ++i)
                if (p[17 + i] > 15) return false;
        (tableClass == 0 ? h.dcTables : h.acTables) |= 1u << table;
        p += 17 + symbols, n -= 17 + symbols;
    }
    return true;
}

// 8-bit samples, a size the decoder takes, and sampling it can undo (whole ratios).
bool readFrame(const uint8_t* p, uint32_t n, bool progressive, Header& h) {
    if (h.size || n < 6 || p[0] != 8) return false;
    const uint32_t height = be16(p + 1), width = be16(p + 3);
    const int count = p[5];
    if (!plausiblePictureSize(width, height, 65500) || (count != 1 && count != 3 && count != 4) ||
        n != 6 + 3u * static_cast<uint32_t>(count))
        return false;
    int maxH = 1, maxV = 1;
    for (int i = 0; i < count; ++i) {
        const uint8_t* c = p + 6 + 3 * i;
        Component& component = h.component[static_cast<size_t>(i)];
        component = {c[0], static_cast<uint8_t>(c[1] >> 4), static_cast<uint8_t>(c[1] & 15), c[2]};
        if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4 || component.quant > 3)
            return false;
        for (int j = 0; j < i; ++j)
            if (h.component[static_cast<size_t>(j)].id == component.id) return false;
        maxH = std::max(maxH, int{component.h});
        maxV = std::max(maxV, int{component.v});
    }
    for (int i = 0; i < count; ++i)
        if (maxH % h.component[static_cast<size_t>(i)].h != 0 ||
            maxV % h.component[static_cast<size_t>(i)].v != 0)
            return false;
    h.size = PictureSize{static_cast<int>(width), static_cast<int>(height)};
    h.progressive = progressive;
    h.components = count;
    return true;
}

// The scan's components belong to the frame, once each in its order, with their tables defined; the spectral
// selection and approximation are ones the decoder takes.
bool readScan(const uint8_t* p, uint32_t n, Header& h) {
    if (!h.size || (h.singleScan && h.scans > 0) || n < 1) return false;
    const int count = p[0];
    if (count < 1 || count > 4 || n != 4 + 2u * static_cast<uint32_t>(count)) return false;
    const uint8_t ss = p[1 + 2 * count], se = p[2 + 2 * count], ah = p[3 + 2 * count] >> 4,
                  al = p[3 + 2 * count] & 15;
    const bool dc = !h.progressive || (ss == 0 && ah == 0), ac = !h.progressive || ss > 0;
    if (h.progressive
            ? (ss == 0 ? se != 0 : (se < ss || se > 63 || count != 1)) || (ah != 0 && al != ah - 1) || al > 13
            : ss != 0 || se != 63 || ah != 0 || al != 0)
        return false;
    int blocks = 0;
    for (int i = 0, index = 0; i < count; ++i, ++index) {
        const uint8_t id = p[1 + 2 * i], dcTable = p[2 + 2 * i] >> 4, acTable = p[2 + 2 * i] & 15;
        while (index < h.components && h.component[static_cast<size_t>(index)].id != id)
            ++index; // in the frame's order, each once
        if (index == h.components || dcTable > 3 || acTable > 3) return false;
        if ((dc && !(h.dcTables & (1u << dcTable))) || (ac && !(h.acTables & (1u << acTable)))) return false;
        blocks += h.component[static_cast<size_t>(index)].h * h.component[static_cast<size_t>(index)].v;
    }
    if (count > 1 && blocks > 10) return false;
    for (int i = 0; i < h.components; ++i)
        if (!(h.quantTables & (1u << h.component[static_cast<size_t>(i)].quant))) return false;
    if (h.scans++ == 0) h.singleScan = !h.progressive && count == h.components;
    return true;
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

// Segments the decoder reads with its tables (Huffman-coded baseline, extended and progressive
// frames only) or skips (application data, comments).
bool readSegment(uint8_t marker, const uint8_t* body, uint32_t n, Header& h) {
    switch (marker) {
    case 0xc0:
    case 0xc1:
    case 0xc2:
        return readFrame(body, n, marker == 0xc2, h);
    case 0xc4:
        return readHuffmanTables(body, n, h);
    case 0xdb:
        return readQuantTables(body, n, h);
    case 0xda:
        return readScan(body, n, h);
    case 0xdd:
        return n == 2; // restart interval
    case 0xfe:
        return true; // comment
    default:
        return marker >= 0xe0 && marker <= 0xef; // application data
    }
}

} // namespace

std::optional<PictureSize> jpegSize(std::span<const uint8_t> d) {
    if (d.size() < 4 || d[0] != 0xff || d[1] != 0xd8) return std::nullopt;
    Header h;
    size_t pos = 2;
    while (pos < d.size()) {
        if (d[pos] != 0xff) return std::nullopt;
        while (pos < d.size() && d[pos] == 0xff)
            ++pos; // fill bytes
        if (pos >= d.size()) return std::nullopt;
        const uint8_t marker = d[pos++];
        if (marker == 0xd9) return h.scans > 0 ? h.size : std::nullopt;
        if (d.size() - pos < 2) return std::nullopt;
        const uint32_t length = be16(&d[pos]);
        if (length < 2 || length > d.size() - pos || !readSegment(marker, &d[pos + 2], length - 2, h))
            return std::nullopt;
        pos += length;
        if (marker == 0xda) pos = skipScan(d, pos);
    }
    return std::nullopt; // no end marker
}

} // namespace engine
