/*
 * Turns a picture name into a decoded image or just its size. preparePictureFile chains the steps:
 * findPicture picks a path, readPictureFile loads it, and preparePictureBytes measures or decodes
 * the bytes. A failed step hands an empty value to its caller.
 */
#include "engine/render/PreparedPicture.h"

#include "engine/render/PictureCodec.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

bool isFile(const std::filesystem::path& p) {
    // With an error code passed in, a failed query yields false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

} // namespace

void prepareDecoders() {
    picture_codec::prepareForThreads();
}

void releaseDecoderThreadState() {
    picture_codec::releaseThreadState();
}

std::vector<uint8_t> readPictureFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    // Must precede the allocation: on error file_size returns the largest uintmax_t.
    if (ec || !in) return {};
    std::vector<uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return {};
    return bytes;
}

std::string findPicture(const std::vector<std::string>& folders, const std::string& name) {
    if (name.empty()) return {};
    std::filesystem::path p(name);
    if (p.is_absolute()) return isFile(p) ? name : std::string();
    for (const auto& folder : folders) {
        auto candidate = std::filesystem::path(folder) / p;
        if (isFile(candidate)) return candidate.string();
    }
    // Folders win over the working directory, which a relative name reaches only after they all
    // miss.
    return isFile(p) ? name : std::string();
}

PreparedPicture preparePictureBytes(std::span<const uint8_t> bytes, bool wantPixels) {
    PreparedPicture prepared;
    // If no size can be read, decoding follows, so `image` may be set even without wantPixels.
    if (!wantPixels)
        if ((prepared.size = pictureSize(bytes))) return prepared;
    prepared.image = Image::decode(bytes, &prepared.error);
    if (prepared.image) prepared.rowMeans = rowMeansOf(*prepared.image);
    return prepared;
}

PreparedPicture preparePictureFile(const std::vector<std::string>& folders, const std::string& name,
                                   bool wantPixels) {
    std::string path = findPicture(folders, name);
    if (path.empty()) return {};
    PreparedPicture prepared = preparePictureBytes(readPictureFile(path), wantPixels);
    // Set even when decoding failed, which tells a bad picture from one not found.
    prepared.path = std::move(path);
    return prepared;
}

} // namespace engine
