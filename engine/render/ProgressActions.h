#pragma once
// Actions that move a progress timer's percentage. On a node that is not a ProgressTimer they do
// nothing.

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTimer;

// From the timer's percentage at the start to `percentage`. As in the classic engine, a timer that
// starts at 100 starts again from 0, so that a repeated progress-to refills.
class ProgressTo : public ActionInterval {
    VELMORA_ACTION_TYPED(ProgressTo, ActionInterval)
public:
    static RefPtr<ProgressTo> create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    ProgressTimer* timer_ = nullptr;
    float from_ = 0, to_ = 0;
};

class ProgressFromTo : public ActionInterval {
    VELMORA_ACTION_TYPED(ProgressFromTo, ProgressFromTo)
public:
    static RefPtr<ProgressFromTo> create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    ProgressTimer* timer_ = nullptr;
    float from_ = 0, to_ = 0;
};

} // namespace engine
