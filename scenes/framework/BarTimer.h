#pragma once
// The horizontal bar progress timer the scenes draw their lines with: grows from the left
// (midpoint (0, 0), bar change rate (1, 0)), starting at 0 %.

#include "engine/render/ProgressTimer.h"
#include "scenes/framework/SceneRow.h"

#include <string>

namespace treatment {

engine::RefPtr<engine::ProgressTimer> createBarTimer(const std::string& picture);
// Any bar: grows from `midpoint` along `rate` (e.g. (0, 0) and (0, 1): upwards; (x, 1) and (0, 1):
// down from the top), starting at 0 %.
engine::RefPtr<engine::ProgressTimer> createBarTimer(const std::string& picture, engine::Vec2 midpoint,
                                                     engine::Vec2 rate);

// A bar of a scene's layout: built as createBarTimer does, scaled scale·(sx, sy), at `place`, added
// to `parent` at z-order `z`.
struct BarRow {
    const char* picture;
    Place place;
    int z;
    engine::Vec2 scale{1, 1};
    engine::Vec2 midpoint{0, 0};
    engine::Vec2 rate{1, 0};
};
engine::RefPtr<engine::ProgressTimer> addBarTimer(engine::Node& parent, const BarRow& row);

// The bar grows to `percentage` and never shrinks: a smaller one leaves it as it is.
void growBar(engine::ProgressTimer& bar, float percentage);

} // namespace treatment
