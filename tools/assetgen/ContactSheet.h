#pragma once
// One PNG showing every picture of the manifest with its name, to look at the art at a glance.

#include "tools/assetgen/Manifest.h"

#include <string>

namespace assetgen {

// `filter`: only pictures whose name contains it (empty: all). Returns false if it cannot write.
bool write_contact_sheet(const Manifest& manifest, const std::string& path, int cell,
                         const std::string& filter);

} // namespace assetgen
