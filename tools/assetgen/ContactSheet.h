#pragma once
// One PNG showing every picture of the manifest with its name, to look at the art at a glance.

#include "tools/assetgen/Manifest.h"

#include <string>

namespace assetgen {

// `filter`: only pictures whose name contains it (empty: all). Returns false if it cannot write.
bool write_contact_sheet(const Manifest& manifest, const std::string& path, int cell,
                         const std::string& filter);

} // namespace assetgen

namespace assetgen {

// Draws manifest pictures placed as the game places them (design points, y up, scale, rotation
// clockwise in degrees, anchor) onto one canvas: a headless preview of a screen's layout. The layout
// file holds {"size": [w, h], "sprites": [{"name", "at": [x, y], "scale": s | [sx, sy], "rotation",
// "anchor": [ax, ay], "opacity"}]}.
bool write_composition(const Manifest& manifest, const std::string& layout_path, const std::string& out_path,
                       std::string& error);

} // namespace assetgen
