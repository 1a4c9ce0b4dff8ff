#pragma once
// Actions that take time: moves, scales, rotations, jumps, fades, tints, blink, delay, and the
// composites sequence, spawn, repeat and repeat-forever.
//
// Relative actions (MoveBy, JumpBy, and so MoveTo/JumpTo while they run) are stackable: each frame
// they add their change since the previous frame to the node's current position, so two concurrent
// move-bys add up, and a node moved by setPosition() during a move-by keeps moving from its new place.

#include "engine/actions/Action.h"
#include "engine/base/Math.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class ActionInterval : public FiniteTimeAction {
    VELMORA_ACTION_TYPED(ActionInterval, ActionInterval)
public:
    bool initWithDuration(float duration);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Seconds since start (double: long repeats keep their precision).
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0;
};

using FiniteActions = std::vector<RefPtr<FiniteTimeAction>>;

class MoveBy : public ActionInterval {
    VELMORA_ACTION_TYPED(MoveBy, MoveBy)
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    Vec2 delta_, start_, previous_, origin_, end_;
    bool absolute_ = false; // MoveTo: the end is end_ (plus any outside shift)
};

// Moves to an absolute position (its path is taken relative to where the node starts).
class MoveTo : public MoveBy {
    VELMORA_ACTION_TYPED(MoveTo, ActionInterval)
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
};

class ScaleTo : public ActionInterval {
    VELMORA_ACTION_TYPED(ScaleTo, ActionInterval)
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
    VELMORA_ACTION_TYPED(ScaleBy, ScaleBy)
public:
    static RefPtr<ScaleBy> create(float duration, float scale);
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
};

// Turns the shorter way to an angle (degrees, clockwise).
class RotateTo : public ActionInterval {
    VELMORA_ACTION_TYPED(RotateTo, ActionInterval)
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
    VELMORA_ACTION_TYPED(RotateBy, RotateBy)
public:
    static RefPtr<RotateBy> create(float duration, float deltaDegrees);
    bool initWithDuration(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    float delta_ = 0, start_ = 0;
};

// Parabolic hops: `jumps` arcs of `height` while moving by `delta` (relative, stackable).
class JumpBy : public ActionInterval {
    VELMORA_ACTION_TYPED(JumpBy, JumpBy)
public:
    static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    Vec2 delta_, start_, previous_, origin_, end_;
    float height_ = 0;
    int jumps_ = 1;
    bool absolute_ = false;
};

class JumpTo : public JumpBy {
    VELMORA_ACTION_TYPED(JumpTo, ActionInterval)
public:
    static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
};

// From the current opacity to a value.
class FadeTo : public ActionInterval {
    VELMORA_ACTION_TYPED(FadeTo, ActionInterval)
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    uint8_t from_ = 255, to_ = 255;
};

// Opacity 0 → 255, whatever the node had (the classic fade-in).
class FadeIn : public ActionInterval {
    VELMORA_ACTION_TYPED(FadeIn, ActionInterval)
public:
    static RefPtr<FadeIn> create(float duration);
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override; // FadeOut
};

// Opacity 255 → 0.
class FadeOut : public ActionInterval {
    VELMORA_ACTION_TYPED(FadeOut, ActionInterval)
public:
    static RefPtr<FadeOut> create(float duration);
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override; // FadeIn
};

class TintTo : public ActionInterval {
    VELMORA_ACTION_TYPED(TintTo, ActionInterval)
public:
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool initWithDuration(float duration, Color3B to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RefPtr<Action> cloneAction() const override;
    Color3B from_, to_;
};

// Toggles visibility `blinks` times; the node ends with the visibility it started with.
class Blink : public ActionInterval {
    VELMORA_ACTION_TYPED(Blink, Blink)
public:
    static RefPtr<Blink> create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    int blinks_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
    VELMORA_ACTION_TYPED(DelayTime, DelayTime)
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
};

// Runs its actions one after another. Sequence::create(a, b, c) or from a vector; null entries are
// skipped (so a classic trailing nullptr is harmless).
class Sequence : public ActionInterval {
    VELMORA_ACTION_TYPED(Sequence, Sequence)
public:
    template <class... A> static RefPtr<Sequence> create(const A&... actions) {
        FiniteActions list;
        list.reserve(sizeof...(A));
        (list.push_back(RefPtr<FiniteTimeAction>(actions)), ...);
        return create(list);
    }
    static RefPtr<Sequence> create(const FiniteActions& actions);
    static RefPtr<Sequence> createWithTwoActions(const RefPtr<FiniteTimeAction>& one,
                                                 const RefPtr<FiniteTimeAction>& two);
    bool initWithActions(const FiniteActions& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void prefetchStep() const override;
    FiniteActions getActions() const;

    // While update(t) stays within the running part, it only hands that part its own progress; a
    // repeat that knows the span can do so without reading this object.
    struct Span {
        FiniteTimeAction* part = nullptr;  // null: no such span now (none started, instant or forever)
        const Action* partInner = nullptr; // what the part's update passes on to (for prefetch)
        double total = 0, start = 0;
        float duration = 0;
        float cycle = 0; // free for the holder (a repeat keeps the sequence's duration here)
        bool first = false, last = false;
        // The part's progress for t, or false when t leaves the span (update(t) must then run).
        bool progress(float t, float& local) const {
            if (!(t < 1.0f)) return false;
            double e = static_cast<double>(t) * total;
            if ((!first && e < start) || (!last && e >= start + duration)) return false;
            double lt = (e - start) / duration;
            if (!first) lt = std::max(lt, 0.0);
            if (!last) lt = std::min(lt, 1.0);
            local = static_cast<float>(lt);
            return true;
        }
    };
    Span runningSpan() const;

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    void updateSeconds(double elapsed);

    // The parts and their times in one block: many sequences run at once, and each allocation of
    // theirs sits between the objects the frame reads.
    struct Slot {
        RefPtr<FiniteTimeAction> action;
        double start, end, duration;
        bool forever;
    };

    double total_ = 0; // exact sum of the parts
    int current_ = -1; // index of the started, not yet stopped action
    std::vector<Slot> slots_;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
    VELMORA_ACTION_TYPED(Spawn, Spawn)
public:
    template <class... A> static RefPtr<Spawn> create(const A&... actions) {
        FiniteActions list;
        list.reserve(sizeof...(A));
        (list.push_back(RefPtr<FiniteTimeAction>(actions)), ...);
        return create(list);
    }
    static RefPtr<Spawn> create(const FiniteActions& actions);
    static RefPtr<Spawn> createWithTwoActions(const RefPtr<FiniteTimeAction>& one,
                                              const RefPtr<FiniteTimeAction>& two);
    bool initWithActions(const FiniteActions& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const FiniteActions& getActions() const { return actions_; }

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;

    FiniteActions actions_;
    std::vector<uint8_t> finished_;
};

// Runs an action `times` times (its duration is times × the inner duration, kept in double so that
// huge counts run their whole time). Counts of 0 or less do nothing and finish at once.
class Repeat : public ActionInterval {
    VELMORA_ACTION_TYPED(Repeat, Repeat)
public:
    static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, long long times);
    bool initWithAction(const RefPtr<FiniteTimeAction>& action, long long times);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    long long getTimes() const { return times_; }

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;
    void updateSeconds(double elapsed);

    RefPtr<FiniteTimeAction> inner_;
    long long times_ = 0;
    long long completed_ = 0;
    double total_ = 0;
    bool innerRunning_ = false;
};

// Runs an action again and again until stopped; never done.
class RepeatForever : public ActionInterval {
    VELMORA_ACTION_TYPED(RepeatForever, RepeatForever)
public:
    static RefPtr<RepeatForever> create(const RefPtr<FiniteTimeAction>& action);
    bool initWithAction(const RefPtr<FiniteTimeAction>& action);
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    void prefetchStep() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<Action> cloneAction() const override;
    RefPtr<Action> reverseAction() const override;

    RefPtr<FiniteTimeAction> inner_;
    double innerElapsed_ = 0;
    Sequence::Span span_; // of a sequence inner_ as its last update left it; cycle = its duration
};

} // namespace engine
