/*
 * Runs one-shot effects on a node: visibility, removal, placement and call-backs. step() marks the
 * action finished and calls update(), where the effect lives; composites call update() directly
 * and skip step(). The progress value is ignored, so each update() call performs the effect again
 * and callers have to limit it to one per run.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Lets the same object run again, for example in a repeat.
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;  // first, so that a call-back that restarts or stops us sees a finished action
    update(1);
}

RefPtr<Show> Show::create() { return makeRef<Show>(); }
// The target may be unbound by a stop, so the effects on nodes test it first.
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
RefPtr<Action> Show::cloneAction() const { return create(); }
RefPtr<Action> Show::reverseAction() const { return Hide::create(); }

RefPtr<Hide> Hide::create() { return makeRef<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
RefPtr<Action> Hide::cloneAction() const { return create(); }
RefPtr<Action> Hide::reverseAction() const { return Show::create(); }

RefPtr<ToggleVisibility> ToggleVisibility::create() { return makeRef<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}
RefPtr<Action> ToggleVisibility::cloneAction() const { return create(); }
// Its own opposite: toggling twice restores the first state.
RefPtr<Action> ToggleVisibility::reverseAction() const { return create(); }

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto a = makeRef<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}
void RemoveSelf::update(float) {
    // Kept as the last statement, so no member is read after the node has left its parent.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}
RefPtr<Action> RemoveSelf::cloneAction() const { return create(cleanup_); }
// Removal cannot be undone from here, so the reverse removes as well.
RefPtr<Action> RemoveSelf::reverseAction() const { return create(cleanup_); }

RefPtr<Place> Place::create(const Vec2& position) {
    auto a = makeRef<Place>();
    a->position_ = position;
    return a;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
RefPtr<Action> Place::cloneAction() const { return create(position_); }
// The earlier position is not recorded; the reverse places at the same point.
RefPtr<Action> Place::reverseAction() const { return create(position_); }

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = makeRef<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}
void CallFunc::update(float) {
    if (fn_) {
        RefPtr<CallFunc> keep(this);  // the call-back may stop the action that owns us
        fn_();
    }
}
// Copies the function object, so values it captured by copy are duplicated while captured
// references stay shared.
RefPtr<Action> CallFunc::cloneAction() const { return create(fn_); }
RefPtr<Action> CallFunc::reverseAction() const { return create(fn_); }

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    auto a = makeRef<CallFuncN>();
    a->fn_ = std::move(fn);
    return a;
}
void CallFuncN::update(float) {
    if (fn_) {
        RefPtr<CallFuncN> keep(this);
        // Keeps the node alive through the call-back, which may drop its last other reference.
        // Without a target the call-back still runs and gets null.
        RefPtr<Node> node(target_);
        fn_(node.get());
    }
}
RefPtr<Action> CallFuncN::cloneAction() const { return create(fn_); }
RefPtr<Action> CallFuncN::reverseAction() const { return create(fn_); }

} // namespace engine
