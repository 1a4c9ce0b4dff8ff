#pragma once
// One finger. View locations are pixels (origin top-left, y down); locations are design-space
// (GL) points (origin bottom-left, y up), converted by the director under its resolution policy.

#include "engine/base/Math.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 locationInView;
    Vec2 previousLocationInView;
    Vec2 startLocationInView;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    int getID() const { return id; }
    Vec2 getLocationInView() const { return locationInView; }
    Vec2 getPreviousLocationInView() const { return previousLocationInView; }
    Vec2 getStartLocationInView() const { return startLocationInView; }
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

} // namespace engine
