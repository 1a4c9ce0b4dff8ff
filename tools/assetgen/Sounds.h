#pragma once
// Voice lines (espeak-ng), effects and music (sox), encoded to MP3 with lame.

#include "tools/assetgen/Manifest.h"

#include <string>

namespace assetgen {

// Bump when a sound recipe changes, so cached sounds are made again.
inline constexpr int kSoundRecipeVersion = 3;

// Writes the sound of `entry` to `out_path`, using `tmp_dir` for intermediate files. On failure
// returns false and fills `error`.
bool make_sound(const Entry& entry, const std::string& out_path, const std::string& tmp_dir,
                std::string& error);

// The words a voice line speaks: the file name without ".mp3", trimmed, unless the manifest gives
// "text".
std::string spoken_text(const Entry& entry);

} // namespace assetgen
