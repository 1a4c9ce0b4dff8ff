#pragma once
// Actions change a node over time; the action manager steps them once per frame.
//
// Time: an action started by runAction() advances by each following frame's delta (the frame that
// starts it does not count). An interval action of duration d applies update(t) with t = elapsed / d
// clamped to [0, 1] and finishes on the frame where elapsed reaches d, with update(1): the exact end
// value. Duration 0 finishes on its first step; a negative duration counts as 0 (logged).
//
// clone() gives a fresh, unstarted copy; reverse() gives the opposite action, or null (logged) for
// actions that have none (the "-To" actions). Each class declares typed clone()/reverse() that hide
// the base ones; subclasses outside the engine override cloneAction() / reverseAction(), returning
// an object of their own type.

#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    ~Action() override;

    RefPtr<Action> clone() const { return cloneAction(); }
    RefPtr<Action> reverse() const { return reverseAction(); }

    virtual bool isDone() const;
    // Binds the action to a node and resets its progress. Called by the action manager.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the target is unbound afterwards.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t (0 = start, 1 = end; eases may pass values outside).
    virtual void update(float t);
    // Asks for the memory of this action's next step beyond the object itself (its running part, the
    // target) to be fetched ahead; the action manager calls it a few actions before stepping this one.
    // Only a hint: nothing changes.
    virtual void prefetchStep() const;
    // The action that update() hands its progress on to (an ease's inner action), or null; lets a
    // holder fetch it ahead too.
    virtual const Action* updatesInto() const { return nullptr; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    virtual RefPtr<Action> cloneAction() const = 0;
    // Default: logs and returns null.
    virtual RefPtr<Action> reverseAction() const;

    // Packed (the tag fills the reference count's padding): the per-frame loop reads many actions.
    int tag_ = kActionTagInvalid;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    friend class ActionManager;
    uint32_t managerIndex_ = 0;    // slot in the manager's array
    bool managed_ = false;         // running in an action manager
    bool pausedByManager_ = false; // its target is paused
};

// Asks for the lines of an object of up to 128 bytes at p to be fetched (allocations are only
// 16-byte aligned, so such an object can straddle three lines).
inline void prefetchObject(const void* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + 64);
    __builtin_prefetch(static_cast<const char*>(p) + 127);
}

// An action with a known duration (every action of the engine).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Negative or non-finite durations become 0 (logged).
    void setDuration(float duration);

    RefPtr<FiniteTimeAction> clone() const { return RefPtr<FiniteTimeAction>(cloneAction()); }
    RefPtr<FiniteTimeAction> reverse() const { return RefPtr<FiniteTimeAction>(reverseAction()); }

protected:
    float duration_ = 0;
};

// Declares the typed clone() and reverse() of an action class.
#define VELMORA_ACTION_TYPED(Type, ReverseType)                                                              \
public:                                                                                                      \
    ::engine::RefPtr<Type> clone() const {                                                                   \
        return ::engine::RefPtr<Type>(cloneAction());                                                        \
    }                                                                                                        \
    ::engine::RefPtr<ReverseType> reverse() const {                                                          \
        return ::engine::RefPtr<ReverseType>(reverseAction());                                               \
    }

} // namespace engine
