/*
 * Base behaviour under the other actions: it binds and unbinds the target node, leaves step() and
 * update() empty, and checks durations before they are stored.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

Action::~Action() = default;

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

// originalTarget_ keeps its value after a stop.
void Action::stop() {
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

void Action::prefetchStep() const {
    if (target_) __builtin_prefetch(target_);
}

RefPtr<Action> Action::reverseAction() const {
    log("Action::reverse: this action has no reverse");
    return nullptr;
}

void FiniteTimeAction::setDuration(float duration) {
    // The negated test also catches NaN, which compares false with 0; isfinite() catches infinity.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        log("Action: duration %g treated as 0", static_cast<double>(duration));
        duration = 0;
    }
    duration_ = duration;
}

} // namespace engine
