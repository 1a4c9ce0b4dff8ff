#pragma once
// A picture's pixel size read from the structure of its file, without decoding the pixels: what a
// renderer that draws nothing needs. PNG: every chunk whole and its checksum right, through IEND.
// JPEG: the markers through the scans to the end marker. nullopt when the structure is not whole,
// the format is another, or the decoder might refuse the file (decode it to find out).

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PictureSize&) const = default;
};

std::optional<PictureSize> pictureSize(std::span<const uint8_t> encoded);

} // namespace engine
