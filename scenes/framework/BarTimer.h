#pragma once
// The horizontal bar progress timer the scenes draw their lines with: grows from the left
// (midpoint (0, 0), bar change rate (1, 0)), starting at 0 %.

#include "engine/render/ProgressTimer.h"

#include <string>

namespace treatment {

engine::RefPtr<engine::ProgressTimer> createBarTimer(const std::string& picture);
// Any bar: grows from `midpoint` along `rate` (e.g. (0, 0) and (0, 1): upwards; (x, 1) and (0, 1):
// down from the top), starting at 0 %.
engine::RefPtr<engine::ProgressTimer> createBarTimer(const std::string& picture, engine::Vec2 midpoint,
                                                     engine::Vec2 rate);

} // namespace treatment
