#pragma once
// The picture a particle list may carry inside itself: base64 text of (usually gzip-compressed)
// image-file bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct EmbeddedImageResult {
    std::optional<std::vector<uint8_t>> encoded; // the image file's bytes (PNG, JPEG, …)
    std::string error;
};

// base64 → gunzip or inflate when compressed → image-file bytes.
EmbeddedImageResult decodeEmbeddedImage(std::string_view base64);

} // namespace engine
