#pragma once
// The touch point every screen and scene keeps: the first touch of a set, in the layer's own space;
// and the game's log line of it as a finger is lifted, in each view's wording.

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

#include <vector>

// Into `point`; left as it was for an empty set or a missing touch.
inline void recordFirstTouch(const engine::Node& layer, const std::vector<engine::Touch*>& touches,
                             engine::Vec2& point) {
    if (!touches.empty() && touches.front() != nullptr)
        point = layer.convertTouchToNodeSpace(touches.front());
}

// The wordings of the touch point's log line.
enum class TouchLog {
    Plain,  // "POSX*%0.0f,POSY*%0.0f"
    Arrows, // " POSX --> %3.0f , POSY-->%3.0f  "
    Point3, // "ccp(POSX*%3.0f,POSY*%3.0f)"
    Point2, // "ccp(POSX*%2.0f,POSY*%2.0f)"
    Exact,  // "POSX*%f,POSY*%f"
};
void logTouchPoint(TouchLog wording, engine::Vec2 point);
