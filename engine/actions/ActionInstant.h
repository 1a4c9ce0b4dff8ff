#pragma once
// Actions that happen at once (duration 0): show, hide, toggle, remove-self, place, call-backs.
// They run on the first step after they start (or when a sequence reaches them).

#include "engine/actions/Action.h"
#include "engine/base/Math.h"

#include <functional>

namespace engine {

class ActionInstant : public FiniteTimeAction {
    VELMORA_ACTION_TYPED(ActionInstant, ActionInstant)
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool done_ = false;
};

class Show : public ActionInstant {
    VELMORA_ACTION_TYPED(Show, ActionInstant)
public:
    static RefPtr<Show> create();
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;  // Hide
};

class Hide : public ActionInstant {
    VELMORA_ACTION_TYPED(Hide, ActionInstant)
public:
    static RefPtr<Hide> create();
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;  // Show
};

class ToggleVisibility : public ActionInstant {
    VELMORA_ACTION_TYPED(ToggleVisibility, ToggleVisibility)
public:
    static RefPtr<ToggleVisibility> create();
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
    VELMORA_ACTION_TYPED(RemoveSelf, RemoveSelf)
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    bool cleanup_ = true;
};

class Place : public ActionInstant {
    VELMORA_ACTION_TYPED(Place, Place)
public:
    static RefPtr<Place> create(const Vec2& position);
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    Vec2 position_;
};

class CallFunc : public ActionInstant {
    VELMORA_ACTION_TYPED(CallFunc, CallFunc)
public:
    // A null function is allowed and does nothing.
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    std::function<void()> fn_;
};

// Calls back with the target node.
class CallFuncN : public ActionInstant {
    VELMORA_ACTION_TYPED(CallFuncN, CallFuncN)
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    std::function<void(Node*)> fn_;
};

} // namespace engine
