/*
 * Loads pictures from files or memory into RGBA pixels, saves them as PNG and averages their rows.
 * load reads the whole file and passes it to decode, which checks the claimed size before the
 * codec runs; the codec does the actual decoding and writing.
 */
#include "engine/render/Image.h"

#include "engine/render/PictureCodec.h"
#include "engine/render/PictureSize.h"

#include <fstream>
#include <iterator>

namespace engine {

std::optional<Image> Image::load(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (why) *why = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, why);
}

std::optional<Image> Image::decode(std::span<const uint8_t> encoded, std::string* why) {
    std::string reason;
    std::optional<Image> image;
    // When no size can be read from the header, the codec still gets the bytes and gives its own
    // reason for refusing them.
    if (auto claimed = declaredPictureSize(encoded); claimed && !withinPictureLimits(*claimed))
        reason = "the picture claims " + std::to_string(claimed->width) + " x " +
                 std::to_string(claimed->height) + " pixels, more than the game takes (sides up to " +
                 std::to_string(kMostPictureSide) + ", " + std::to_string(kMostPicturePixels) + " pixels)";
    else
        image = picture_codec::decode(encoded, reason);
    if (!image && why) *why = std::move(reason);
    return image;
}

bool Image::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0) return false;
    return picture_codec::writePng(*this, path);
}

std::vector<Color4B> rowMeansOf(const Image& image) {
    std::vector<Color4B> means;
    if (image.width <= 0 || image.height <= 0) return means;
    means.reserve(static_cast<size_t>(image.height));
    const uint64_t n = static_cast<uint64_t>(image.width);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* p = &image.rgba[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4];
        uint64_t r = 0, g = 0, b = 0, a = 0;
        // An opaque red pixel beside a clear blue one gives pure red with alpha 128: red 255 * 255
        // / 255, blue 0, alpha (255 + 1) / 2.
        for (int x = 0; x < image.width; ++x, p += 4) {
            r += uint64_t{p[0]} * p[3];
            g += uint64_t{p[1]} * p[3];
            b += uint64_t{p[2]} * p[3];
            a += p[3];
        }
        // Adding half the divisor rounds to nearest; a row whose alpha sums to 0 skips the
        // division and gives 0.
        auto channel = [a](uint64_t weighted) {
            return static_cast<uint8_t>(a ? (weighted + a / 2) / a : 0);
        };
        means.push_back({channel(r), channel(g), channel(b), static_cast<uint8_t>((a + n / 2) / n)});
    }
    return means;
}

} // namespace engine
