/*
 * Computes the easing curves and feeds them to a wrapped interval action. ActionEase counts time
 * through ActionInterval::step(), which calls update() with linear progress; ease() bends that
 * value and the inner action's update() receives the result. The inner action is started and
 * stopped along with the wrapper but is not stepped here. Two macros produce the concrete classes,
 * without and with a curve parameter, including how they are cloned and reversed.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

namespace tween {

// With rate 2, t = 0.5 gives 0.25 here and about 0.71 from easeOut(), which divides by the rate
// and so needs one other than 0.
float easeIn(float t, float rate) { return std::pow(t, rate); }
float easeOut(float t, float rate) { return std::pow(t, 1 / rate); }
// Two halves that meet at 0.5. With rate 2, t = 0.25 doubles to 0.5 and gives 0.5 * 0.25 = 0.125;
// t = 0.75 doubles to 1.5 and gives 1 - 0.5 * 0.25 = 0.875.
float easeInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineEaseIn(float t) { return -1 * std::cos(t * kPi / 2) + 1; }
float sineEaseOut(float t) { return std::sin(t * kPi / 2); }
float sineEaseInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

// Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so the inner
// action receives progress outside 0 to 1.
float backEaseIn(float t) {
    const float overshoot = 1.70158f;
    return t * t * ((overshoot + 1) * t - overshoot);
}
// backEaseIn() mirrored: it passes 1 and comes back, with t = 0.5 giving about 1.088.
float backEaseOut(float t) {
    const float overshoot = 1.70158f;
    t = t - 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}
float backEaseInOut(float t) {
    const float overshoot = 1.70158f * 1.525f;
    t = t * 2;
    if (t < 1) return (t * t * ((overshoot + 1) * t - overshoot)) / 2;
    t = t - 2;
    return (t * t * ((overshoot + 1) * t + overshoot)) / 2 + 1;
}

// Four parabolas that meet at the value 1, where the "ball" hits the ground. The first rises from
// 0 to 1 at t = 1 / 2.75; the next ones drop to 0.75, 0.9375 and 0.984375 before returning to 1,
// so each rebound is a quarter as deep as the one before.
static float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// The bounce turned round in both time and value: t = 0 gives 1 - bounceTime(1) = 0.
float bounceEaseIn(float t) { return 1 - bounceTime(1 - t); }
float bounceEaseOut(float t) { return bounceTime(t); }
float bounceEaseInOut(float t) {
    if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
    return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

float elasticEaseIn(float t, float period) {
    // The decaying sine leaves a residue of up to 2^-10 at the far end, so both ends are returned
    // exactly.
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    t = t - 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}
// The quarter-period shift s makes the sine start at -1, so the curve leaves from 0. With period
// 0.3, t = 0.15 gives 1 + 2^-1.5, about 1.35, and t = 0.3 gives 1 - 2^-3 = 0.875.
float elasticEaseOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}
float elasticEaseInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    t = t * 2;
    // The period is a divisor below, so 0 is replaced.
    if (period == 0) period = 0.3f * 1.5f;
    float s = period / 4;
    t = t - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) * 0.5f + 1;
}

} // namespace tween

// ---- ActionEase ----------------------------------------------------------------------------

bool ActionEase::initWithAction(const RefPtr<ActionInterval>& action) {
    // A null action is accepted: the ease then has duration 0 and its update() does nothing.
    inner_ = action;
    if (!inner_) log("Ease: null action");
    ActionInterval::initWithDuration(inner_ ? inner_->getDuration() : 0);
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    // The inner action captures its start values from the node here, so both begin from the same
    // state.
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Must come before the base stop(), which clears target_. The target_ test also keeps a second
    // stop() from reaching the inner action.
    if (inner_ && target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Progress 1 skips the curve, whose rounding could miss 1 slightly; the inner action then
    // takes its exact-end branch.
    if (inner_ && target_) inner_->update(t == 1.0f ? 1.0f : ease(t));
}

bool EaseRateAction::initWithAction(const RefPtr<ActionInterval>& action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(const RefPtr<ActionInterval>& action, float period) {
    period_ = period;
    return ActionEase::initWithAction(action);
}

// Null for a missing inner action and for one that has no reverse; the reversed ease is then null
// too.
static RefPtr<ActionInterval> reversedInner(const RefPtr<ActionInterval>& inner) {
    return inner ? inner->reverse() : nullptr;
}

// The inner action is cloned, not shared, because it holds progress of its own. Reversing swaps In
// and Out since running a curve f backwards means 1 - f(1 - t): sineEaseIn(0.25) is about 0.076,
// and 1 - sineEaseOut(0.75) gives the same.
#define VELMORA_DEFINE_EASE(Name, Fn, Reverse)                                                         \
    RefPtr<Name> Name::create(const RefPtr<ActionInterval>& action) {                                 \
        auto a = makeRef<Name>();                                                                      \
        a->initWithAction(action);                                                                     \
        return a;                                                                                      \
    }                                                                                                  \
    float Name::ease(float t) const { return tween::Fn(t); }                                          \
    RefPtr<Action> Name::cloneAction() const { return create(inner_ ? inner_->clone() : nullptr); }    \
    RefPtr<Action> Name::reverseAction() const {                                                       \
        auto r = reversedInner(inner_);                                                                \
        return r ? RefPtr<Action>(Reverse::create(r)) : nullptr;                                       \
    }

// Each row names the class, its curve and the class of its reverse; the InOut curves are symmetric
// and name themselves.
VELMORA_DEFINE_EASE(EaseSineIn, sineEaseIn, EaseSineOut)
VELMORA_DEFINE_EASE(EaseSineOut, sineEaseOut, EaseSineIn)
VELMORA_DEFINE_EASE(EaseSineInOut, sineEaseInOut, EaseSineInOut)
VELMORA_DEFINE_EASE(EaseBackIn, backEaseIn, EaseBackOut)
VELMORA_DEFINE_EASE(EaseBackOut, backEaseOut, EaseBackIn)
VELMORA_DEFINE_EASE(EaseBackInOut, backEaseInOut, EaseBackInOut)
VELMORA_DEFINE_EASE(EaseBounceIn, bounceEaseIn, EaseBounceOut)
VELMORA_DEFINE_EASE(EaseBounceOut, bounceEaseOut, EaseBounceIn)
VELMORA_DEFINE_EASE(EaseBounceInOut, bounceEaseInOut, EaseBounceInOut)
#undef VELMORA_DEFINE_EASE

#define VELMORA_DEFINE_PARAM_EASE(Name, Fn, Reverse, Param, ReverseParam)                              \
    RefPtr<Name> Name::create(const RefPtr<ActionInterval>& action, float value) {                    \
        auto a = makeRef<Name>();                                                                      \
        a->initWithAction(action, value);                                                              \
        return a;                                                                                      \
    }                                                                                                  \
    float Name::ease(float t) const { return tween::Fn(t, Param); }                                   \
    RefPtr<Action> Name::cloneAction() const { return create(inner_ ? inner_->clone() : nullptr, Param); } \
    RefPtr<Action> Name::reverseAction() const {                                                       \
        auto r = reversedInner(inner_);                                                                \
        return r ? RefPtr<Action>(Reverse::create(r, ReverseParam)) : nullptr;                         \
    }

VELMORA_DEFINE_PARAM_EASE(EaseIn, easeIn, EaseIn, rate_, 1 / rate_)
VELMORA_DEFINE_PARAM_EASE(EaseOut, easeOut, EaseOut, rate_, 1 / rate_)
VELMORA_DEFINE_PARAM_EASE(EaseInOut, easeInOut, EaseInOut, rate_, rate_)
VELMORA_DEFINE_PARAM_EASE(EaseElasticIn, elasticEaseIn, EaseElasticOut, period_, period_)
VELMORA_DEFINE_PARAM_EASE(EaseElasticOut, elasticEaseOut, EaseElasticIn, period_, period_)
VELMORA_DEFINE_PARAM_EASE(EaseElasticInOut, elasticEaseInOut, EaseElasticInOut, period_, period_)
#undef VELMORA_DEFINE_PARAM_EASE

} // namespace engine
