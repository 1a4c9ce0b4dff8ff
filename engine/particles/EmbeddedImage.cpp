/*
 * Turns base64 text into image-file bytes, unpacking them when their first bytes look like gzip or
 * zlib. The result holds either the bytes or an error.
 */
#include "engine/particles/EmbeddedImage.h"

#include "engine/particles/Base64.h"
#include "engine/particles/Inflate.h"

namespace engine {

EmbeddedImageResult decodeEmbeddedImage(std::string_view base64) {
    EmbeddedImageResult result;
    auto raw = decodeBase64(base64);
    // Empty text decodes without failing, so emptiness needs its own test.
    if (!raw || raw->empty()) {
        result.error = "textureImageData is not valid base64";
        return result;
    }
    if (!looksCompressed(*raw)) {
        result.encoded = std::move(raw);
        return result;
    }
    auto inflated = inflateGzipOrZlib(*raw);
    if (!inflated || inflated->empty()) {
        result.error = "textureImageData: the compressed stream is damaged or truncated";
        return result;
    }
    result.encoded = std::move(inflated);
    return result;
}

} // namespace engine
