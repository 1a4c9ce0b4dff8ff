#include "engine/render/Image.h"

#include "engine/render/PictureSize.h"
#include "engine/render/SdlHandles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::optional<Image> fromSurface(SurfacePtr loaded) {
    if (!loaded) return std::nullopt;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * rowBytes],
                    src + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    return image;
}

} // namespace

std::optional<Image> Image::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SDL_SetError("cannot open %s", path.c_str());
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes);
}

std::optional<Image> Image::decode(std::span<const uint8_t> encoded) {
    if (auto claimed = declaredPictureSize(encoded); claimed && !withinPictureLimits(*claimed)) {
        SDL_SetError(
            "the picture claims %d x %d pixels, more than the game takes (sides up to %d, %lld pixels)",
            claimed->width, claimed->height, kMostPictureSide, static_cast<long long>(kMostPicturePixels));
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (!rw) return std::nullopt;
    return fromSurface(SurfacePtr(IMG_Load_RW(rw, 1)));
}

bool Image::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0) return false;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height,
                                                          32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

} // namespace engine
