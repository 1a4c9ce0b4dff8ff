// stb_image and stb_image_write, compiled here once: headers only, so the same code builds with the
// Android NDK and em++. Only PNG and JPEG are read, the formats the game's pictures come in.
#include "engine/render/PictureCodec.h"

#include "engine/render/PictureSize.h"

#include <climits>
#include <cstring>
#include <memory>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS engine::kMostPictureSide
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::picture_codec {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

} // namespace

std::optional<Image> decode(std::span<const uint8_t> encoded, std::string& why) {
    if (encoded.size() > static_cast<size_t>(INT_MAX)) {
        why = "picture file too large";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(
        encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels, 4));
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        why = reason ? reason : "not a picture";
        return std::nullopt;
    }
    Image image(width, height);
    std::memcpy(image.rgba.data(), pixels.get(), image.rgba.size());
    return image;
}

bool writePng(const Image& image, const std::string& path) {
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) !=
           0;
}

// stb_image keeps nothing between pictures (its failure reason is thread-local in C++).
void prepareForThreads() {}
void releaseThreadState() {}

} // namespace engine::picture_codec
