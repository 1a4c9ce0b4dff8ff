#pragma once
// RGBA pixels in memory (rows top first), decoded from or saved to picture files.

#include "engine/base/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    Color4B pixel(int x, int y) const {
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void setPixel(int x, int y, Color4B c) {
        uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }

    // PNG and JPEG (and whatever else the linked decoder reads, see PictureCodec.h); nullopt when
    // unreadable or larger than the game takes (see PictureSize.h), the reason then in `why`.
    static std::optional<Image> load(const std::string& path, std::string* why = nullptr);
    static std::optional<Image> decode(std::span<const uint8_t> encoded, std::string* why = nullptr);
    // Keeps the alpha channel.
    bool savePng(const std::string& path) const;
};

// Each row's mean colour, top first: the colour weighted by its alpha, the alpha the row's mean
// (a row of clear pixels is clear, whatever colour they carry).
std::vector<Color4B> rowMeansOf(const Image& image);

} // namespace engine
