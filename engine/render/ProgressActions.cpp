/*
 * Moves a ProgressTimer's percentage in a straight line over the action's duration.
 * startWithTarget must run before update, since it sets timer_; on another kind of node the cast
 * gives null and update does nothing. ProgressTo reads its starting point from the timer at each
 * start, while ProgressFromTo is given both ends.
 */
#include "engine/render/ProgressActions.h"

#include "engine/render/ProgressTimer.h"

namespace engine {

RefPtr<ProgressTo> ProgressTo::create(float duration, float percentage) {
    auto action = makeRef<ProgressTo>();
    return action->initWithDuration(duration, percentage) ? action : nullptr;
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    to_ = percentage;
    return true;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    from_ = timer_ ? timer_->getPercentage() : 0;
    // This also changes the direction: from 100 to 40, the timer climbs from 0 to 40 instead of
    // falling.
    if (from_ == 100) from_ = 0;
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.25 sets 35.
    if (timer_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

RefPtr<Action> ProgressTo::cloneAction() const {
    // from_ is left out because the copy reads its own when it starts.
    return create(getDuration(), to_);
}

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto action = makeRef<ProgressFromTo>();
    return action->initWithDuration(duration, fromPercentage, toPercentage) ? action : nullptr;
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    from_ = fromPercentage;
    to_ = toPercentage;
    return true;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    if (timer_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

RefPtr<Action> ProgressFromTo::cloneAction() const {
    return create(getDuration(), from_, to_);
}
RefPtr<Action> ProgressFromTo::reverseAction() const {
    // Swaps the ends: 20 to 80 becomes 80 to 20 over the same duration.
    return create(getDuration(), to_, from_);
}

} // namespace engine
