/*
 * Converts design-point measures to screen offsets and boxes, and supplies the short actions that
 * tools perform. frames and syringeFrames only build an action for the caller to run, while
 * rubSideToSide, pulseLamp and swingNeedle start theirs on the node and return at once.
 * swingNeedle and besideStitch read the same kind of point list, clamp the index into it and need
 * at least one point.
 */
#include "scenes/framework/ToolSteps.h"

#include "components/DesignSpace.h"
#include "engine/actions/ActionInstant.h"
#include "engine/render/FrameAnimation.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace treatment {

engine::Vec2 offset(float dx, float dy) {
    return {design::sx() * dx, design::sy() * dy};
}

engine::Rect area(float x, float y, float width, float height) {
    const float sx = design::sx(), sy = design::sy();
    return {sx * x, sy * y, sx * width, sy * height};
}

engine::Rect areaOfSize(float x, float y, float width, float height) {
    return {design::sx() * x, design::sy() * y, width, height};
}

namespace {

engine::RefPtr<engine::FiniteTimeAction> framesOf(const std::vector<std::string>& pictures, float seconds) {
    return engine::Animate::create(engine::FrameAnimation::create(pictures, seconds));
}

} // namespace

engine::RefPtr<engine::FiniteTimeAction> frames(std::initializer_list<const char*> pictures, float seconds) {
    return framesOf(std::vector<std::string>(pictures.begin(), pictures.end()), seconds);
}

engine::RefPtr<engine::FiniteTimeAction> syringeFrames(const char* format, Plunger plunger, float seconds) {
    std::vector<std::string> pictures;
    for (int i = 0; i < 4; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, plunger == Plunger::Emptying ? 3 - i : i);
        pictures.emplace_back(name);
    }
    return framesOf(pictures, seconds);
}

void rubSideToSide(engine::Node& tissue) {
    const float sx = design::sx();
    // The moves add up to +30, through −40, +40, −20 and +30 (times sx), so the tissue ends a
    // little right of where it began.
    tissue.runAction(engine::Sequence::create(
        engine::MoveBy::create(0.5f, {-40 * sx, 0}), engine::MoveBy::create(0.5f, {80 * sx, 0}),
        engine::MoveBy::create(0.5f, {-60 * sx, 0}), engine::MoveBy::create(0.5f, {50 * sx, 0})));
}

void pulseLamp(engine::Node& lamp) {
    const float s = design::s();
    // Both scales are absolute, so the lamp takes on the design scale whatever scale it had
    // before.
    lamp.runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.0f, 1.1f * s), engine::ScaleTo::create(1.0f, s))));
}

void swingNeedle(engine::Node& needle, std::span<const Place> points, int done, StitchSwing swing) {
    const auto last = points.size() - 1;
    // With five points, a `done` of −1 uses point 0 and one of 7 uses point 4.
    const auto at = std::min(static_cast<size_t>(std::max(done, 0)), last);
    needle.setPosition(points[at].point());
    const int stitch = done + 1;
    // Stitches count from 1: `done` 0 is stitch 1 and swings −120°, `done` 1 is stitch 2 and
    // swings +120° when alternating.
    const float degrees = swing.alternate && stitch % 2 == 0 ? 120.0f : -120.0f;
    // The turn back takes no time, so the needle has its old angle again before it moves on and
    // the next stitch starts from it.
    auto turn = engine::Sequence::create(engine::RotateBy::create(swing.seconds, degrees),
                                         engine::RotateBy::create(0, -degrees));
    // Placing comes last in the sequence, so the needle swings at the current point first; at the
    // last point it stays there.
    if (at < last) turn = engine::Sequence::create(turn, engine::Place::create(points[at + 1].point()));
    needle.runAction(turn);
}

engine::Vec2 besideStitch(std::span<const Place> points, int point) {
    const auto at = std::min(static_cast<size_t>(std::max(point, 0)), points.size() - 1);
    return points[at].point() + offset(40, -30);
}

} // namespace treatment
