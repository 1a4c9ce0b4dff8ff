#pragma once
// The browser build has no zlib; the engine uses only crc32() there (PNG chunk checks).

#include <cstddef>
#include <cstdint>

using uLong = unsigned long;
using uInt = unsigned int;
using Bytef = unsigned char;

inline uLong crc32(uLong crc, const Bytef* data, uInt length) {
    uint32_t c = static_cast<uint32_t>(crc) ^ 0xffffffffu;
    for (uInt i = 0; i < length; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}
