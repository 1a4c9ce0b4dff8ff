#pragma once
// Writes every asset of the manifest into one folder, in parallel, reusing sounds whose recipe has not
// changed since the last run, then copies the override files over them.

#include "tools/assetgen/Manifest.h"

#include <string>
#include <vector>

namespace assetgen {

struct GenerateOptions {
    std::string out_dir;
    std::vector<std::string> override_dirs;
    unsigned jobs = 0; // 0: one per core
    std::string only;  // when set, only the asset of this name
};

// Returns the number of failures; each failure is printed to stderr.
int generate(const Manifest& manifest, const GenerateOptions& options);

// Installs the lookup that lets composite pictures draw other manifest pictures.
void install_picture_lookup(const Manifest& manifest);

} // namespace assetgen
