#pragma once
// A sequence whose every action reaches its exact end, trailing call-backs and placements included.
//
// Why: the engine's Sequence finishes at its float-rounded total duration, which can fall just short
// of its last actions' start time (double), so a trailing instant action can be skipped and the last
// move can stop a rounding error short (reported to the engine). One millisecond of padding after
// the last action puts every real action before the end. Remove once the engine finishes exactly.

#include "engine/actions/ActionInterval.h"

namespace components {

inline engine::RefPtr<engine::Sequence> exactSequence(engine::FiniteActions actions) {
    actions.push_back(engine::DelayTime::create(0.001f));
    return engine::Sequence::create(actions);
}

} // namespace components
