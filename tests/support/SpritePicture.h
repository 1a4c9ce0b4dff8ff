#pragma once
// Which picture a sprite shows, by file name: what the player sees, without the search folder.

#include "engine/render/Sprite.h"

#include <filesystem>
#include <string>

namespace testsupport {

// Empty for no sprite or a sprite without a texture.
inline std::string pictureOf(const engine::Sprite* sprite) {
    return sprite && sprite->getTexture()
               ? std::filesystem::path(sprite->getTexture()->name()).filename().string()
               : std::string();
}

} // namespace testsupport
