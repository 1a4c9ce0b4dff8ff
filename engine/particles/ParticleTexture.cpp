#include "engine/particles/ParticleTexture.h"

#include "engine/base/Log.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/render/TextureCache.h"

#include <filesystem>

namespace engine {

RefPtr<Texture> loadParticleTexture(const ParticleConfig& config, const std::string& plistPath) {
    TextureCache* cache = TextureCache::current();
    if (!cache) {
        log("particles \"%s\": no texture cache, drawn without a picture", plistPath.c_str());
        return nullptr;
    }
    if (!config.textureFileName.empty()) {
        const std::filesystem::path beside =
            std::filesystem::path(plistPath).parent_path() / config.textureFileName;
        std::error_code ec;
        if (std::filesystem::is_regular_file(beside, ec)) {
            if (RefPtr<Texture> t = cache->addImage(beside.string())) return t;
        }
        // Asked only when the file is there: a missing name with embedded data is not an error.
        if (!cache->fullPathFor(config.textureFileName).empty()) {
            if (RefPtr<Texture> t = cache->addImage(config.textureFileName)) return t;
        }
    }
    if (config.textureImageData.empty()) {
        log("particles \"%s\": picture \"%s\" not found and none embedded", plistPath.c_str(),
            config.textureFileName.c_str());
        return nullptr;
    }
    EmbeddedImageResult embedded = decodeEmbeddedImage(config.textureImageData);
    if (!embedded.encoded) {
        log("particles \"%s\": %s", plistPath.c_str(), embedded.error.c_str());
        return nullptr;
    }
    // Keyed by the list: two lists may embed different pictures under one file name.
    // The cache logs a picture it cannot decode.
    return cache->addImageData(plistPath + "#textureImageData", *embedded.encoded);
}

} // namespace engine
