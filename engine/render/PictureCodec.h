#pragma once
// The decoder and PNG writer behind Image. Two implementations, one linked into each executable or
// shared library (engine/render/CMakeLists.txt): SDL_image on the desktop, stb_image where there is
// no SDL (Android, the browser).

#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::picture_codec {

// RGBA pixels, or nullopt with the decoder's reason in `why`. Image::decode has refused pictures
// larger than the game takes before this is called.
std::optional<Image> decode(std::span<const uint8_t> encoded, std::string& why);
// `image` is not empty.
bool writePng(const Image& image, const std::string& path);

// Called once on the game thread before worker threads decode: sets up what the decoder would
// otherwise set up on first use, unguarded.
void prepareForThreads();
// Called by a worker thread as it ends: frees what the decoder keeps for that thread.
void releaseThreadState();

} // namespace engine::picture_codec
