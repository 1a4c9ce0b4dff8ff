#pragma once
// A stroke drawn along a line with a bar timer: how far (in whole percent) the finger has gone
// from a reference, by the device class's reference and divisor, and the step every stroking tool
// takes with it. Tall phones and other screens write their reference in design points (times the
// axis's scale); the 320 × 480 screen has an absolute one unless the rule says otherwise.

#include "engine/base/Math.h"

#include <span>

namespace engine {
class ProgressTimer;
} // namespace engine

namespace treatment {

enum class StrokeAxis { X, Y };

struct StrokeRule {
    float tallReference, tallDivisor;   // isIphone5; reference × scale
    float smallReference, smallDivisor; // a 320 × 480 screen; reference as it is
    float reference, divisor;           // every other screen; reference × scale
    StrokeAxis axis = StrokeAxis::X;
    bool smallReferenceScaled = false; // the 320 × 480 reference is × scale too
};

// The director's frame is exactly 320 × 480 pixels.
bool isSmallScreen();

// truncate(truncate(|touch − reference|) / divisor) along the rule's axis, with the device class's
// pair.
int strokeProgress(engine::Vec2 touch, const StrokeRule& rule);

// The stroke step: the bar shows the progress (log line " dis=%d"), `last` becomes the touch's
// place along the axis (log line "current= %f"). Returns the progress.
int strokeStep(engine::ProgressTimer& bar, engine::Vec2 touch, const StrokeRule& rule, float& last);

// One rung of a line's curve: past `above` percent the tool sits at (x + dx·sx, y·sy).
struct CurveRung {
    int above;
    float dx, y;
};
// Where a tool at x sits on the curve: the last rung whose `above` the progress passes (give the
// first rung an `above` of −1).
engine::Vec2 onCurve(float x, int progress, std::span<const CurveRung> rungs);

} // namespace treatment
