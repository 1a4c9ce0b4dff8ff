#pragma once
// The game's effects: sound-font instruments and shaped noise, mixed, one loudness for all.

#include "tools/assetgen/Params.h"

#include <string>

namespace assetgen {

// Writes the effect named `name` ("tap", "sparkle", "rub", ...) to `out_path`; false with `error`
// when the name is unknown or a tool fails. Params: "loudness_db" overrides the common level.
bool make_effect(const std::string& name, const Params& params, const std::string& tmp_dir,
                 const std::string& out_path, std::string& error);

} // namespace assetgen
