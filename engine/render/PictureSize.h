#pragma once
// A picture's pixel size read from the structure of its file, without decoding the pixels: what a
// renderer that draws nothing needs. PNG: every chunk whole and its checksum right, through IEND, in
// the order the decoder takes. JPEG: the markers, frame, tables and scan headers through the end
// marker. nullopt when the structure is not whole, the format is another, or the decoder might
// refuse the file (decode it to find out). The compressed pixels themselves are not checked: a file
// whole in structure but damaged in its pixel data is sized here, and the decoder may refuse it.

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PictureSize&) const = default;
};

// The largest picture the game takes: a few bytes can claim gigabytes of pixels, so larger ones are
// refused before any decoder allocates for them (and are not sized either).
constexpr int kMostPictureSide = 8192;
constexpr int64_t kMostPicturePixels = int64_t{4096} * 4096;
constexpr bool withinPictureLimits(PictureSize s) {
    return s.width > 0 && s.height > 0 && s.width <= kMostPictureSide && s.height <= kMostPictureSide &&
           int64_t{s.width} * s.height <= kMostPicturePixels;
}

std::optional<PictureSize> pictureSize(std::span<const uint8_t> encoded);

// The size a PNG's header or a JPEG's frame header claims, nothing else checked: cheap enough to
// run before every decode, so that a small file claiming a huge picture is refused before the
// decoder allocates for it.
std::optional<PictureSize> declaredPictureSize(std::span<const uint8_t> encoded);

// Sides the decoders take (up to `limit`) and a 32-bit RGBA surface can hold.
bool plausiblePictureSize(uint32_t width, uint32_t height, uint32_t limit);

} // namespace engine
