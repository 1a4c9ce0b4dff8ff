#pragma once
// Base64 (RFC 4648) decoding of embedded picture data; whitespace between characters is skipped.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Null when a character is outside the alphabet or the padding is wrong.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

} // namespace engine
