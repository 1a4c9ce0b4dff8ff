#pragma once
// Particle property lists (XML plist) with their textures.

#include "tools/assetgen/Manifest.h"

#include <string>

namespace assetgen {

// Writes the plist of `entry` into `out_dir` under its name. The "settings" object of the entry's
// parameters gives the emitter keys; "texture" names the texture file; "embed" ({"recipe", "params",
// "size"}) draws a texture into "textureImageData" (gzip + base64) instead of relying on the file.
bool make_plist(const Entry& entry, const std::string& out_dir, std::string& error);

std::string plist_text(const Entry& entry, std::string& error);

} // namespace assetgen
