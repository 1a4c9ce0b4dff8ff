/*
 * The tween functions map a progress value to a bent one and keep no state, while ActionEase runs
 * another interval action on such bent values. The wrapper does the timekeeping; the inner action
 * gets its start, stop and update calls from it. The concrete classes come from three macros that
 * differ in what create() takes: the action alone, the action with a rate, or the action with a
 * period. Rate and period are read at each update, so a change made during a run shows on the next
 * one.
 */
#pragma once
// Eases: wrap an interval action and bend its time. The curves are in engine::tween for direct use.

#include "engine/actions/ActionInterval.h"

namespace engine {

namespace tween {
// The power curves take t from 0 to 1; a rate of 1 leaves it unchanged.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);
// The back and elastic curves leave the range 0 to 1 on their way, though they start at 0 and end
// at 1 up to rounding.
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);
float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);
// The period is the length of one swing in units of t: 0.3 fits a little over three swings into
// the run.
float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);
} // namespace tween

class ActionEase : public ActionInterval {
    // The macro ends in a public section, and its clone() and reverse() hide the less specific
    // ones inherited.
    VELMORA_ACTION_TYPED(ActionEase, ActionEase)
public:
    // Takes over the action's duration at this moment; a later setDuration() on the inner action
    // does not reach the wrapper.
    bool initWithAction(const RefPtr<ActionInterval>& action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // A borrowed pointer: inner_ keeps the ownership, and the result is null when no action was
    // given.
    ActionInterval* getInnerAction() const { return inner_.get(); }
    const Action* updatesInto() const override { return inner_.get(); }

protected:
    // The hook that concrete eases override. The default is linear. It is not asked for t = 1,
    // which update() hands on unchanged.
    virtual float ease(float t) const { return t; }
    // Shared with whoever passed it in, not copied. Running the same action elsewhere at the same
    // time would overwrite its target and start values.
    RefPtr<ActionInterval> inner_;
};

// The concrete eases. Reverses: In ↔ Out, InOut stays InOut (rate eases: In/Out reverse with 1/rate).
#define VELMORA_DECLARE_EASE(Name)                                                                     \
    class Name : public ActionEase {                                                                   \
        VELMORA_ACTION_TYPED(Name, ActionEase)                                                         \
    public:                                                                                            \
        static RefPtr<Name> create(const RefPtr<ActionInterval>& action);                             \
                                                                                                       \
    protected:                                                                                         \
        float ease(float t) const override;                                                           \
        RefPtr<Action> cloneAction() const override;                                                   \
        RefPtr<Action> reverseAction() const override;                                                 \
    };

// reverse() is typed as ActionEase because the opposite is often another class, such as
// EaseSineOut for EaseSineIn.
VELMORA_DECLARE_EASE(EaseSineIn)
VELMORA_DECLARE_EASE(EaseSineOut)
VELMORA_DECLARE_EASE(EaseSineInOut)
VELMORA_DECLARE_EASE(EaseBackIn)
VELMORA_DECLARE_EASE(EaseBackOut)
VELMORA_DECLARE_EASE(EaseBackInOut)
VELMORA_DECLARE_EASE(EaseBounceIn)
VELMORA_DECLARE_EASE(EaseBounceOut)
VELMORA_DECLARE_EASE(EaseBounceInOut)
#undef VELMORA_DECLARE_EASE

// Generic power eases: t^rate and friends.
class EaseRateAction : public ActionEase {
    // Holds the exponent for its subclasses, which supply the curve.
    VELMORA_ACTION_TYPED(EaseRateAction, ActionEase)
public:
    // Hides the one-argument version, so a rate has to be given along with the action.
    bool initWithAction(const RefPtr<ActionInterval>& action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    // Used when no rate has been set; it makes the curves quadratic.
    float rate_ = 2;
};

// Same shape as the macro above, except that create() requires a rate; cloning passes on the
// current rate_, including one changed by setRate().
#define VELMORA_DECLARE_RATE_EASE(Name)                                                                \
    class Name : public EaseRateAction {                                                               \
        VELMORA_ACTION_TYPED(Name, ActionEase)                                                         \
    public:                                                                                            \
        static RefPtr<Name> create(const RefPtr<ActionInterval>& action, float rate);                 \
                                                                                                       \
    protected:                                                                                         \
        float ease(float t) const override;                                                           \
        RefPtr<Action> cloneAction() const override;                                                   \
        RefPtr<Action> reverseAction() const override;                                                 \
    };

// Reversing EaseIn with rate 2 gives EaseIn with rate 0.5, not an EaseOut; EaseInOut keeps both
// class and rate.
VELMORA_DECLARE_RATE_EASE(EaseIn)
VELMORA_DECLARE_RATE_EASE(EaseOut)
VELMORA_DECLARE_RATE_EASE(EaseInOut)
#undef VELMORA_DECLARE_RATE_EASE

// Elastic eases; period defaults to 0.3.
class EaseElastic : public ActionEase {
    // Holds the swing length for its subclasses; reversing keeps it and swaps In with Out.
    VELMORA_ACTION_TYPED(EaseElastic, ActionEase)
public:
    // The period is a divisor in the In and Out curves, so it must not be 0 there; the InOut curve
    // substitutes 0.45.
    bool initWithAction(const RefPtr<ActionInterval>& action, float period = 0.3f);
    float getPeriod() const { return period_; }
    void setPeriod(float period) { period_ = period; }

protected:
    float period_ = 0.3f;
};

// Here create() may omit the period, unlike the rate eases, where the caller has to choose one.
#define VELMORA_DECLARE_ELASTIC_EASE(Name)                                                             \
    class Name : public EaseElastic {                                                                  \
        VELMORA_ACTION_TYPED(Name, ActionEase)                                                         \
    public:                                                                                            \
        static RefPtr<Name> create(const RefPtr<ActionInterval>& action, float period = 0.3f);        \
                                                                                                       \
    protected:                                                                                         \
        float ease(float t) const override;                                                           \
        RefPtr<Action> cloneAction() const override;                                                   \
        RefPtr<Action> reverseAction() const override;                                                 \
    };

// A longer period gives fewer, wider swings; the decay of their height does not depend on it.
VELMORA_DECLARE_ELASTIC_EASE(EaseElasticIn)
VELMORA_DECLARE_ELASTIC_EASE(EaseElasticOut)
VELMORA_DECLARE_ELASTIC_EASE(EaseElasticInOut)
#undef VELMORA_DECLARE_ELASTIC_EASE

} // namespace engine
