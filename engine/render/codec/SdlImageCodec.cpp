/*
 * Decodes pictures from memory and writes PNG files through SDL_image. decode hands the loaded
 * surface to fromSurface, which converts it to RGBA and copies it into an Image; a null surface
 * passes through as an empty result, so one check in decode covers each way to fail.
 */
#include "engine/render/PictureCodec.h"

#include "engine/render/SdlHandles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine::picture_codec {
namespace {

std::optional<Image> fromSurface(SurfacePtr loaded) {
    if (!loaded) return std::nullopt;
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Row by row, because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * rowBytes],
                    src + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    return image;
}

} // namespace

std::optional<Image> decode(std::span<const uint8_t> encoded, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    // The 1 makes SDL_image close `rw`, also when loading fails.
    std::optional<Image> image = rw ? fromSurface(SurfacePtr(IMG_Load_RW(rw, 1))) : std::nullopt;
    if (!image) why = IMG_GetError();
    return image;
}

bool writePng(const Image& image, const std::string& path) {
    // The surface borrows the image's pixels without copying, so `image` must outlive it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32, image.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

void prepareForThreads() {
    // SDL_image sets each format up on its first picture through flags no lock guards.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

void releaseThreadState() {
    // SDL keeps each thread's last error (the reasons above) until the thread cleans up.
    SDL_TLSCleanup();
}

} // namespace engine::picture_codec
