#pragma once
// What the texture cache needs of a picture file before it can hand out a texture: the file found,
// read and decoded (or, for a renderer that shows no pixels, only sized). Touches no renderer and
// no shared state, so a worker thread can do it while the game thread draws.

#include "engine/render/Image.h"
#include "engine/render/PictureSize.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PreparedPicture {
    std::string path;                   // empty: no search folder has the file
    std::optional<PictureSize> size;    // read from its structure (only when pixels are not wanted)
    std::optional<Image> image;         // decoded
    std::vector<Color4B> rowMeans;      // of `image` (the screen's bands fade into them)
    std::unique_ptr<UploadReady> ready; // the renderer's preparation of `image`, when it has one
    std::string error;                  // the decoder's reason when neither size nor image came out
};

// An absolute or existing path is taken as it is; otherwise the first folder that has the file.
// Empty when none has it.
std::string findPicture(const std::vector<std::string>& folders, const std::string& name);

PreparedPicture preparePictureBytes(std::span<const uint8_t> bytes, bool wantPixels);
PreparedPicture preparePictureFile(const std::vector<std::string>& folders, const std::string& name,
                                   bool wantPixels);

// Sets the decoders up on the calling thread, so that workers only ever use them set up.
void prepareDecoders();
// Frees what the decoder keeps for the calling thread (its last error); for a worker that ends.
void releaseDecoderThreadState();

// The file's bytes; empty when unreadable (the decoder then refuses it like any other bad picture).
std::vector<uint8_t> readPictureFile(const std::string& path);

} // namespace engine
