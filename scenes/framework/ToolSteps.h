#pragma once
// Pieces of tool use that several scenes take the same way: offsets and boxes written in design
// points, picture runs (a syringe's plunger), the tissue's rub, the lamp's pulse and the needle's
// stitch. The steps that also switch the scene's touches or schedule its next step are the
// scene skeleton's (TreatmentScene: rubTissue, emptySyringe, stitch).

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"
#include "scenes/framework/SceneRow.h"

#include <initializer_list>
#include <span>

namespace engine {
class Node;
} // namespace engine

namespace treatment {

// (sx·dx, sy·dy).
engine::Vec2 offset(float dx, float dy);
// A box whose corner and size are both in design points.
engine::Rect area(float x, float y, float width, float height);
// A box whose corner is in design points and whose size is in screen points.
engine::Rect areaOfSize(float x, float y, float width, float height);

// The pictures one after another, `seconds` each.
engine::RefPtr<engine::FiniteTimeAction> frames(std::initializer_list<const char*> pictures, float seconds);
// A syringe's four pictures by `format` ("syringe_%d.png"): emptying shows 3 down to 0, filling 0
// up to 3.
enum class Plunger { Emptying, Filling };
engine::RefPtr<engine::FiniteTimeAction> syringeFrames(const char* format, Plunger plunger, float seconds);

// The tissue rubbing side to side from where it is: 40 left, 80 right, 60 left, 50 right (times sx),
// half a second each.
void rubSideToSide(engine::Node& tissue);
// The lamp breathing: 1.1 times the design scale and back, a second each way, for ever.
void pulseLamp(engine::Node& lamp);

// How a needle swings at each stitch: −120° and back, over `seconds`; `alternate` swings +120°
// on even stitches.
struct StitchSwing {
    float seconds;
    bool alternate = false;
};
// Stitch number `done + 1`: the needle at point `done`, its swing, then on to the next point (none
// after the last). The points run in stitch order.
void swingNeedle(engine::Node& needle, std::span<const Place> points, int done, StitchSwing swing);
// Where the blink hint of stitch point `point` goes: beside it, (40, −30) design points away (the
// last point for any beyond it).
engine::Vec2 besideStitch(std::span<const Place> points, int point);

} // namespace treatment
