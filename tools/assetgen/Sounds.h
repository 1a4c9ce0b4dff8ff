#pragma once
// Every sound of the manifest: voice lines, effects and music, encoded to MP3.

#include "tools/assetgen/Manifest.h"

#include <string>

namespace assetgen {

// Bump when a sound recipe changes, so cached sounds are made again.
inline constexpr int kSoundRecipeVersion = 6;

// Writes the sound of `entry` to `out_path`, using `tmp_dir` for intermediate files. On failure
// returns false and fills `error`.
bool make_sound(const Entry& entry, const std::string& out_path, const std::string& tmp_dir,
                std::string& error);

// The words a voice line speaks: the manifest's "text", or the file name without ".mp3", trimmed.
std::string spoken_text(const Entry& entry);

} // namespace assetgen
