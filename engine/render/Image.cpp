/*
 * Loads, decodes and saves pictures through picture_codec, with a size check in front of the
 * decoder. load reads the whole file and passes the bytes to decode, which compares the size the
 * header claims with the game's limits before the codec runs. A failure comes back as nullopt,
 * with the reason in `why` if the caller gave one.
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
    // No recognisable claim is not a refusal: the codec then decides. A claim of 8192 x 2048 is
    // exactly 4096 * 4096 pixels and passes; 8192 x 2049 does not.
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

} // namespace engine
