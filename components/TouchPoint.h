#pragma once
// The touch point every screen and scene keeps: the first touch of a set, in the layer's own space.

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

#include <vector>

// Into `point`; left as it was for an empty set or a missing touch.
inline void recordFirstTouch(const engine::Node& layer, const std::vector<engine::Touch*>& touches,
                             engine::Vec2& point) {
    if (!touches.empty() && touches.front() != nullptr)
        point = layer.convertTouchToNodeSpace(touches.front());
}
