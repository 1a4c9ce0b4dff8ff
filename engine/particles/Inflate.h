#pragma once
// Decompression of gzip or zlib streams (embedded particle pictures are usually gzip-compressed).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

bool looksCompressed(std::span<const uint8_t> data);

// Null when the stream is damaged or truncated, or would exceed `maxOutput` bytes.
std::optional<std::vector<uint8_t>> inflateGzipOrZlib(std::span<const uint8_t> data,
                                                      size_t maxOutput = 64u << 20);

} // namespace engine
