/*
 * Implements the actions that take time, from moves and fades to composites that run other
 * actions. step() adds the frame's delta to the elapsed time, turns it into progress from 0 to 1
 * and calls update(), which writes the node from values captured in startWithTarget(); starting
 * therefore has to come first. Composites map their progress onto their parts and mostly drive
 * them through update(), bypassing the parts' own elapsed time. A call-back in a part may stop the
 * whole tree, which clears target_, so composites test it again before going on.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {

namespace {

// The node's transform and colour fields sit right behind its vtable pointer.
void prefetchNode(const Node* node) {
    if (!node) return;
    __builtin_prefetch(node);
    // Reaches the following cache line when the node begins near the end of one.
    __builtin_prefetch(reinterpret_cast<const char*>(node) + 40);
}

} // namespace

// ---- ActionInterval ------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // May store 0 in place of the argument, so later code reads duration_.
    setDuration(duration);
    elapsed_ = 0;
    return true;
}

bool ActionInterval::isDone() const {
    // With duration 0 this already holds at elapsed 0, before the first step.
    return elapsed_ >= duration_;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    // Negative and NaN deltas fail this test and leave the elapsed time as it is.
    if (dt > 0) elapsed_ += dt;
    // Handled apart because the division below would have a zero divisor; the action goes straight
    // to its end value.
    if (duration_ <= 0) {
        elapsed_ = std::max(elapsed_, 0.0);
        update(1);
        return;
    }
    // Clamping turns a last frame that overshoots into exactly 1: duration 0.5 and elapsed 0.51
    // give 1.02, then 1, which selects the exact-end branches in update().
    double t = elapsed_ / duration_;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

// ---- MoveBy / MoveTo -----------------------------------------------------------------------

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    auto a = makeRef<MoveBy>();
    a->initWithDuration(duration, delta);
    return a;
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // origin_ keeps the starting position for the whole run, start_ shifts with outside moves, and
    // previous_ is what this action wrote last.
    origin_ = previous_ = start_ = target ? target->getPosition() : Vec2{};
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Stackable: whatever moved the node since our last frame moves our path too.
    Vec2 cur = target_->getPosition();
    // Example in x: start 0, delta 100, and we wrote 50 at t = 0.5. If something else then moves
    // the node to 60, start_ becomes 10 and the run ends at 110, so two moves on one node add up.
    start_ += cur - previous_;
    // An absolute move ends on end_ plus the outside shift, not on start_ + delta_, so rounding in
    // end_ - start_ does not show. Undisturbed, start_ equals origin_ and the node lands on end_
    // itself.
    Vec2 p = t == 1.0f ? (absolute_ ? end_ + (start_ - origin_) : start_ + delta_) : start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

RefPtr<Action> MoveBy::cloneAction() const {
    // Passes on the configuration, not the progress, so the copy starts from wherever its node is
    // then.
    return create(duration_, delta_);
}
RefPtr<Action> MoveBy::reverseAction() const {
    return create(duration_, -delta_);
}

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    auto a = makeRef<MoveTo>();
    a->initWithDuration(duration, position);
    return a;
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    // The zero delta is a placeholder; the distance is unknown until there is a node to measure
    // from.
    MoveBy::initWithDuration(duration, Vec2{});
    end_ = position;
    absolute_ = true;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_ from the base call above: from x = 20 to end_ 100 the delta is 80.
    delta_ = end_ - start_;
}

RefPtr<Action> MoveTo::cloneAction() const {
    return create(duration_, end_);
}
RefPtr<Action> MoveTo::reverseAction() const {
    // Bypasses MoveBy's reverse, which would use -delta_, a distance that depends on where the
    // last run began.
    return ActionInterval::reverseAction();
}

// ---- ScaleTo / ScaleBy ---------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto a = makeRef<ScaleTo>();
    a->initWithDuration(duration, scaleX, scaleY);
    return a;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    // Final scales for ScaleTo, but factors for ScaleBy, which stores them in the same fields.
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target ? target->getScaleX() : 1;
    startY_ = target ? target->getScaleY() : 1;
    // Measured at the start, so the action runs from whatever scale the node has then.
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f)
        target_->setScale(startX_ + deltaX_, startY_ + deltaY_);
    else
        target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

RefPtr<Action> ScaleTo::cloneAction() const {
    return create(duration_, endX_, endY_);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto a = makeRef<ScaleBy>();
    a->initWithDuration(duration, scaleX, scaleY);
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the deltas ScaleTo has just computed. A start scale of 2 with factor 1.5 gives 2 *
    // 1.5 - 2 = 1, so the node ends at 3.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

RefPtr<Action> ScaleBy::cloneAction() const {
    return create(duration_, endX_, endY_);
}
RefPtr<Action> ScaleBy::reverseAction() const {
    // The opposite of factor 4 is 0.25. Factor 0 has no inverse and stays 0, which avoids a
    // division by zero.
    return create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}

// ---- RotateTo / RotateBy -------------------------------------------------------------------

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    auto a = makeRef<RotateTo>();
    a->initWithDuration(duration, degrees);
    return a;
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    end_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0;
    // Drops whole turns but keeps the sign: 370 becomes 10 and -370 becomes -10.
    start_ = start_ > 0 ? std::fmod(start_, 360.0f) : std::fmod(start_, -360.0f);
    diff_ = end_ - start_;
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
    // node turns forward and ends at 370, the same direction as 10.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(t == 1.0f ? start_ + diff_ : start_ + diff_ * t);
}

RefPtr<Action> RotateTo::cloneAction() const {
    return create(duration_, end_);
}

RefPtr<RotateBy> RotateBy::create(float duration, float deltaDegrees) {
    auto a = makeRef<RotateBy>();
    a->initWithDuration(duration, deltaDegrees);
    return a;
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
    ActionInterval::initWithDuration(duration);
    delta_ = deltaDegrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No wrapping here, unlike RotateTo: a delta of 720 really makes two turns.
    start_ = target ? target->getRotation() : 0;
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(t == 1.0f ? start_ + delta_ : start_ + delta_ * t);
}

RefPtr<Action> RotateBy::cloneAction() const {
    return create(duration_, delta_);
}
RefPtr<Action> RotateBy::reverseAction() const {
    return create(duration_, -delta_);
}

// ---- JumpBy / JumpTo -----------------------------------------------------------------------

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto a = makeRef<JumpBy>();
    a->initWithDuration(duration, delta, height, jumps);
    return a;
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    // A count of 0 leaves no arc, and the node travels in a straight line.
    if (jumps < 0) {
        log("JumpBy: %d jumps treated as 0", jumps);
        jumps = 0;
    }
    jumps_ = jumps;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    origin_ = previous_ = start_ = target ? target->getPosition() : Vec2{};
}

void JumpBy::update(float t) {
    if (!target_) return;
    Vec2 cur = target_->getPosition();
    // The same correction for outside moves as in MoveBy::update().
    start_ += cur - previous_;
    Vec2 p;
    if (t == 1.0f) {
        // The end is computed without the arc, so no rounding in fmod() can leave the node above
        // the ground.
        p = absolute_ ? end_ + (start_ - origin_) : start_ + delta_;
    } else {
        // frac is the position within the current jump, and 4 * frac * (1 - frac) is a parabola
        // peaking at 1. With 2 jumps and height 50, t = 0.25 gives frac 0.5 and a lift of 50; t =
        // 0.5 gives frac 0, the landing between the jumps. The vertical part of delta_ is added
        // linearly.
        float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
        p = start_ + Vec2{delta_.x * t, y};
    }
    target_->setPosition(p);
    previous_ = p;
}

RefPtr<Action> JumpBy::cloneAction() const {
    return create(duration_, delta_, height_, jumps_);
}
RefPtr<Action> JumpBy::reverseAction() const {
    // The height keeps its sign, so the way back also arcs upward.
    return create(duration_, -delta_, height_, jumps_);
}

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto a = makeRef<JumpTo>();
    a->initWithDuration(duration, position, height, jumps);
    return a;
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    JumpBy::initWithDuration(duration, Vec2{}, height, jumps);
    end_ = position;
    absolute_ = true;
    return true;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Fills in the distance that was left at zero on creation, once the base call has read the
    // node's position.
    delta_ = end_ - start_;
}

RefPtr<Action> JumpTo::cloneAction() const {
    return create(duration_, end_, height_, jumps_);
}
RefPtr<Action> JumpTo::reverseAction() const {
    // Skips JumpBy's reverse for the same reason as MoveTo.
    return ActionInterval::reverseAction();
}

// ---- Fades and tint ------------------------------------------------------------------------

static uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    if (t == 1.0f) return to;
    // Worked out in float since the difference may be negative and t may lie outside 0 to 1. From
    // 0 to 255 at t = 0.5 gives 127.5, rounded to 128; from 200 to 255 at t = 1.2 gives 266, which
    // is clamped to 255 instead of wrapping round.
    float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto a = makeRef<FadeTo>();
    a->initWithDuration(duration, opacity);
    return a;
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    to_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, so the fade continues from the node's current opacity.
    from_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

RefPtr<Action> FadeTo::cloneAction() const {
    return create(duration_, to_);
}

RefPtr<FadeIn> FadeIn::create(float duration) {
    auto a = makeRef<FadeIn>();
    a->initWithDuration(duration);
    return a;
}
void FadeIn::update(float t) {
    // Runs from 0 whatever opacity the node had, so a half-visible node first jumps to
    // transparent; FadeTo avoids that jump.
    if (target_) target_->setOpacity(lerpByte(0, 255, t));
}
RefPtr<Action> FadeIn::cloneAction() const {
    return create(duration_);
}
RefPtr<Action> FadeIn::reverseAction() const {
    return FadeOut::create(duration_);
}

RefPtr<FadeOut> FadeOut::create(float duration) {
    auto a = makeRef<FadeOut>();
    a->initWithDuration(duration);
    return a;
}
void FadeOut::update(float t) {
    // Likewise starts from full opacity, not from the current value.
    if (target_) target_->setOpacity(lerpByte(255, 0, t));
}
RefPtr<Action> FadeOut::cloneAction() const {
    return create(duration_);
}
RefPtr<Action> FadeOut::reverseAction() const {
    return FadeIn::create(duration_);
}

RefPtr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto a = makeRef<TintTo>();
    a->initWithDuration(duration, Color3B{r, g, b});
    return a;
}

bool TintTo::initWithDuration(float duration, Color3B to) {
    ActionInterval::initWithDuration(duration);
    to_ = to;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Captured once, so that later updates do not blend from an already blended colour.
    from_ = target ? target->getColor() : Color3B{};
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            Color3B{lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

RefPtr<Action> TintTo::cloneAction() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

// ---- Blink, delay --------------------------------------------------------------------------

RefPtr<Blink> Blink::create(float duration, int blinks) {
    auto a = makeRef<Blink>();
    a->initWithDuration(duration, blinks);
    return a;
}

bool Blink::initWithDuration(float duration, int blinks) {
    ActionInterval::initWithDuration(duration);
    // A negative count becomes 0, for which update() just keeps the original visibility.
    blinks_ = std::max(blinks, 0);
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Remembered so that a blink gives back the state it found, including a hidden one.
    originalVisible_ = target ? target->isVisible() : true;
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1.0f || blinks_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is hidden for its first half and shown for its second. With 2 blinks a slice is
    // 0.5: t = 0.1 hides the node, t = 0.3 shows it, t = 0.6 hides it again.
    float slice = 1.0f / static_cast<float>(blinks_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    // A blink interrupted while hidden would otherwise leave the node invisible. It must precede
    // the base stop(), which unbinds the target.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

RefPtr<Action> Blink::cloneAction() const {
    return create(duration_, blinks_);
}
RefPtr<Action> Blink::reverseAction() const {
    return create(duration_, blinks_);
}

RefPtr<DelayTime> DelayTime::create(float duration) {
    auto a = makeRef<DelayTime>();
    a->initWithDuration(duration);
    return a;
}
RefPtr<Action> DelayTime::cloneAction() const {
    return create(duration_);
}
RefPtr<Action> DelayTime::reverseAction() const {
    // A pause has no direction, so its reverse is an equally long pause.
    return create(duration_);
}

// ---- Sequence ------------------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(const FiniteActions& actions) {
    auto a = makeRef<Sequence>();
    a->initWithActions(actions);
    return a;
}

RefPtr<Sequence> Sequence::createWithTwoActions(const RefPtr<FiniteTimeAction>& one,
                                                const RefPtr<FiniteTimeAction>& two) {
    return create(FiniteActions{one, two});
}

static bool isForever(const FiniteTimeAction* a) {
    // The cast also matches subclasses, and gives false for null.
    return dynamic_cast<const RepeatForever*>(a) != nullptr;
}

bool Sequence::initWithActions(const FiniteActions& actions) {
    slots_.clear();
    // Exact size up front: no growth leaves freed blocks between this action and its neighbours.
    slots_.reserve(static_cast<size_t>(
        std::count_if(actions.begin(), actions.end(), [](auto& a) { return a != nullptr; })));
    // Start and end times build up in double. Durations 1, 0 and 2 give the slots 0 to 1, 1 to 1
    // and 1 to 3, with a total of 3. Nulls are skipped, and the actions are shared with the
    // caller, not copied.
    double total = 0;
    for (auto& a : actions) {
        if (!a) continue;
        bool forever = isForever(a.get());
        if (forever) log("Sequence: a repeat-forever inside a sequence never ends");
        double d = a->getDuration();
        slots_.push_back({a, total, total + d, d, forever});
        total += d;
    }
    total_ = total;
    ActionInterval::initWithDuration(static_cast<float>(total));
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means that no part has been started; the first one starts on the first update.
    current_ = -1;
}

void Sequence::stop() {
    // Just the current part is running: earlier ones were stopped when passed and later ones have
    // not been started.
    if (current_ >= 0 && current_ < static_cast<int>(slots_.size()))
        slots_[static_cast<size_t>(current_)].action->stop();
    current_ = -1;
    ActionInterval::stop();
}

// The end is the exact sum of the parts: the float duration can round below the last part's start,
// which would skip a trailing call-back.
void Sequence::update(float t) {
    updateSeconds(t >= 1 ? total_ : static_cast<double>(t) * total_);
}

void Sequence::updateSeconds(double e) {
    const int n = static_cast<int>(slots_.size());
    if (n == 0 || !target_) return;
    // The action that owns time e: the first whose end lies beyond e (the last one at the end).
    int i = current_ < 0 ? 0 : current_;
    // The search begins at the part of the previous update, so most frames move few places or
    // none.
    while (i > 0 && e < slots_[static_cast<size_t>(i)].start)
        --i;
    // A zero-length part has start equal to end, so it is stepped over here but still runs in the
    // loop below. The last part stays selected because none follows it.
    while (i < n - 1 && e >= slots_[static_cast<size_t>(i)].end)
        ++i;

    if (i < current_) {
        // Going back in time (an ease that overshoots): rewind the current one and restart.
        FiniteTimeAction* c = slots_[static_cast<size_t>(current_)].action.get();
        c->update(0);
        if (!target_) return;
        c->stop();
        current_ = -1;
    }
    // Finish the ones we pass over, each with its exact end value.
    while (current_ < i) {
        // With durations 1, 0 and 2, going from part 0 to e = 1.5 finishes part 0, then starts and
        // finishes part 1, then starts part 2, which receives (1.5 - 1) / 2 = 0.25 further down.
        // No call-back is lost in a long frame.
        if (current_ >= 0) {
            FiniteTimeAction* c = slots_[static_cast<size_t>(current_)].action.get();
            c->update(1);
            if (!target_) return; // a call-back stopped the sequence
            c->stop();
        }
        ++current_;
        // Started after the previous part has written its end value, so relative actions continue
        // from there.
        slots_[static_cast<size_t>(current_)].action->startWithTarget(target_);
    }
    const Slot& slot = slots_[static_cast<size_t>(i)];
    if (slot.forever) {
        slot.action->step(static_cast<float>(std::max(0.0, e - slot.start))); // degenerate case
        return;
    }
    double lt;
    // Avoids dividing by zero; a zero-length part goes directly to its end.
    if (slot.duration <= 0) {
        lt = 1;
    } else {
        lt = (e - slot.start) / slot.duration;
        // The first part may get progress below 0 from an ease that dips; later parts are held at
        // 0 or above, and parts before the last at 1 or below.
        if (i > 0) lt = std::max(lt, 0.0);
        if (i < n - 1) lt = std::min(lt, 1.0);
    }
    // The last part is still running after its final value; stop() ends it.
    slot.action->update(static_cast<float>(lt));
}

Sequence::Span Sequence::runningSpan() const {
    const int n = static_cast<int>(slots_.size());
    // An empty span tells the caller that there is no part it may drive directly.
    if (current_ < 0 || current_ >= n || !target_) return {};
    const Slot& slot = slots_[static_cast<size_t>(current_)];
    // Such parts cannot be driven by a plain fraction of their length, so they need the full
    // update.
    if (slot.forever || !(slot.duration > 0)) return {};
    // Describes the running part so that RepeatForever can update it without going through the
    // sequence. The 0 is the cycle length, filled in by the caller; the two flags mark the first
    // and the last part.
    return {slot.action.get(),
            slot.action->updatesInto(),
            total_,
            slot.start,
            static_cast<float>(slot.duration),
            0,
            current_ == 0,
            current_ == n - 1};
}

void Sequence::prefetchStep() const {
    prefetchNode(target_);
}

FiniteActions Sequence::getActions() const {
    // Copies the references, not the actions; changing a listed action changes the sequence's own
    // part.
    FiniteActions list;
    list.reserve(slots_.size());
    for (auto& s : slots_)
        list.push_back(s.action);
    return list;
}

RefPtr<Action> Sequence::cloneAction() const {
    // Parts carry progress and a target, so sharing them between two sequences would mix up their
    // runs.
    FiniteActions copy;
    copy.reserve(slots_.size());
    for (auto& s : slots_)
        copy.push_back(s.action->clone());
    return create(copy);
}

RefPtr<Action> Sequence::reverseAction() const {
    FiniteActions rev;
    rev.reserve(slots_.size());
    // Both the order and each part are reversed: A then B becomes reversed B then reversed A.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        auto r = it->action->reverse();
        // One part without a reverse leaves the whole sequence without one.
        if (!r) return nullptr;
        rev.push_back(r);
    }
    return create(rev);
}

// ---- Spawn ---------------------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(const FiniteActions& actions) {
    auto a = makeRef<Spawn>();
    a->initWithActions(actions);
    return a;
}

RefPtr<Spawn> Spawn::createWithTwoActions(const RefPtr<FiniteTimeAction>& one,
                                          const RefPtr<FiniteTimeAction>& two) {
    return create(FiniteActions{one, two});
}

bool Spawn::initWithActions(const FiniteActions& actions) {
    actions_.clear();
    float longest = 0;
    for (auto& a : actions) {
        if (!a) continue;
        actions_.push_back(a);
        // The longest part sets the duration; shorter ones finish early and then rest.
        longest = std::max(longest, a->getDuration());
    }
    finished_.assign(actions_.size(), 0);
    ActionInterval::initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the marks of an earlier run, since update() and stop() skip marked parts.
    std::fill(finished_.begin(), finished_.end(), 0);
    for (auto& a : actions_)
        a->startWithTarget(target);
}

void Spawn::stop() {
    // Finished parts were already stopped in update().
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    // Marking them all also makes an update() loop that is still under way skip the rest.
    std::fill(finished_.begin(), finished_.end(), 1);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // Progress becomes seconds so that each part can use its own length. With parts of 1 and 2
    // seconds, t = 0.5 is 1 second: the first reaches 1 and finishes, the second gets 0.5.
    double e = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Tested for each part, as a call-back in an earlier one may have stopped the spawn.
        if (finished_[i] || !target_) continue;
        FiniteTimeAction* a = actions_[i].get();
        double d = a->getDuration();
        double lt = d > 0 ? e / d : 1;
        if (lt >= 1 && t >= 0) {
            // Set before the update, so that a stop() from within a call-back does not also stop
            // this part.
            finished_[i] = 1;
            a->update(1);
            a->stop();
        } else {
            a->update(static_cast<float>(lt));
        }
    }
}

RefPtr<Action> Spawn::cloneAction() const {
    FiniteActions copy;
    for (auto& a : actions_)
        copy.push_back(a->clone());
    return create(copy);
}

RefPtr<Action> Spawn::reverseAction() const {
    FiniteActions rev;
    // The order is kept because the parts run side by side; each one is reversed by itself.
    for (auto& a : actions_) {
        auto r = a->reverse();
        if (!r) return nullptr;
        rev.push_back(r);
    }
    return create(rev);
}

// ---- Repeat --------------------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, long long times) {
    auto a = makeRef<Repeat>();
    a->initWithAction(action, times);
    return a;
}

bool Repeat::initWithAction(const RefPtr<FiniteTimeAction>& action, long long times) {
    inner_ = action;
    if (!inner_) log("Repeat: null action");
    if (times <= 0) {
        if (times < 0) log("Repeat: count %lld treated as 0", times);
        times = 0;
    }
    if (inner_ && isForever(inner_.get())) log("Repeat: repeating a repeat-forever never ends");
    // Without an inner action both the count and the total become 0, so the repeat is finished
    // from the start.
    times_ = inner_ ? times : 0;
    // Kept in double, since a large count times a float duration would lose precision in
    // duration_.
    total_ = inner_ ? static_cast<double>(inner_->getDuration()) * static_cast<double>(times_) : 0;
    ActionInterval::initWithDuration(static_cast<float>(total_));
    return true;
}

bool Repeat::isDone() const {
    // Elapsed time alone does not show that the last run received its end value, so the count of
    // completed runs is checked as well.
    return elapsed_ >= total_ && completed_ >= times_;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
    if (inner_ && times_ > 0) {
        // The first run starts right away; updateSeconds() starts the later ones.
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

void Repeat::stop() {
    // innerRunning_ prevents stopping an inner action that has already been stopped between two
    // runs.
    if (innerRunning_ && inner_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    // Replaces the base step(): seconds go on directly, without a detour through a float fraction
    // of the total.
    if (dt > 0) elapsed_ += dt;
    updateSeconds(elapsed_);
}

void Repeat::update(float t) {
    // Used when a composite or an ease drives the repeat by progress.
    updateSeconds(static_cast<double>(t) * total_);
}

void Repeat::updateSeconds(double e) {
    if (!inner_ || times_ <= 0 || !target_) {
        // Counts as complete, so isDone() is not held up by runs that cannot happen.
        completed_ = times_;
        return;
    }
    double d = inner_->getDuration();
    if (d <= 0) {
        // Instant inner action: all runs at once (bounded so that a huge count cannot hang a frame).
        constexpr long long kMaxInstantRuns = 100000;
        long long runs = std::min(times_, kMaxInstantRuns);
        if (times_ > kMaxInstantRuns) log("Repeat: %lld instant runs cut to %lld", times_, runs);
        while (completed_ < runs && target_) {
            // The first run was already started in startWithTarget(); later ones start here.
            if (!innerRunning_) inner_->startWithTarget(target_);
            innerRunning_ = true;
            inner_->update(1);
            // A call-back stopped the repeat, and stop() has already ended the inner action.
            if (!target_) return;
            inner_->stop();
            innerRunning_ = false;
            ++completed_;
        }
        // Reported as complete even when the runs were cut, so the action can end.
        completed_ = times_;
        return;
    }
    // Example: runs of 0.5 seconds at e = 0.8 give 1.6 cycles, which is run 1 at local progress
    // 0.6. Times before the start count as 0.
    double cycles = std::max(0.0, e / d);
    long long cycle = static_cast<long long>(std::floor(cycles));
    double local;
    // At or past the end there is no further run to enter. With 3 runs of 0.5 seconds, e = 1.5
    // gives cycle 3, which becomes run 2 at progress 1.
    if (cycle >= times_) {
        cycle = times_ - 1;
        local = 1;
    } else {
        local = cycles - static_cast<double>(cycle);
    }
    // Gives each run that was passed over its exact end value and a fresh start, so relative moves
    // add up even when one frame spans several runs.
    while (completed_ < cycle && target_) {
        if (!innerRunning_) inner_->startWithTarget(target_);
        innerRunning_ = true;
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
    if (!target_) return;
    if (!innerRunning_) {
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    inner_->update(static_cast<float>(local));
    // The last run is counted once its end value is applied; the inner action stays running until
    // stop().
    if (local >= 1 && cycle == times_ - 1) completed_ = times_;
}

RefPtr<Action> Repeat::cloneAction() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}
RefPtr<Action> Repeat::reverseAction() const {
    // Mirrors a repeat that was made without an action: the result is again an empty one.
    if (!inner_) return create(nullptr, 0);
    auto r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

// ---- RepeatForever -------------------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<FiniteTimeAction>& action) {
    auto a = makeRef<RepeatForever>();
    a->initWithAction(action);
    return a;
}

bool RepeatForever::initWithAction(const RefPtr<FiniteTimeAction>& action) {
    inner_ = action;
    if (!inner_) log("RepeatForever: null action");
    // The duration is that of one round.
    ActionInterval::initWithDuration(inner_ ? inner_->getDuration() : 0);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    innerElapsed_ = 0;
    // The span holds pointers it does not own and describes one particular moment, so it must not
    // outlive a start or a stop.
    span_ = {};
    if (inner_) {
        inner_->startWithTarget(target);
    }
}

void RepeatForever::stop() {
    span_ = {};
    // Before the base stop(), since the inner action needs its target until it has ended.
    if (inner_ && target_) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    if (dt > 0) elapsed_ += dt;
    if (span_.part) {
        // Within the sequence's running part: the same arithmetic as the full path below, without
        // reading the sequence (most frames of a looping sequence). The cycle's end (t = 1) is
        // outside every span.
        double next = innerElapsed_ + (dt > 0 ? dt : 0);
        float local = 0;
        if (span_.progress(static_cast<float>(next / span_.cycle), local)) {
            // Stored just when the span accepts the time. Otherwise the full path below adds dt
            // itself, and storing it here too would count the frame twice.
            innerElapsed_ = next;
            span_.part->update(local);
            return;
        }
        // The time has left this part, so the sequence has to choose the next one.
        span_ = {};
    }
    double d = inner_->getDuration();
    if (d <= 0) {
        // An instant body runs once per frame.
        inner_->step(0);
        // The body may have stopped this action; restarting it would then bind it to a null
        // target.
        if (!target_) return;
        if (inner_->isDone()) {
            inner_->stop();
            inner_->startWithTarget(target_);
        }
        return;
    }
    innerElapsed_ += dt > 0 ? dt : 0;
    // Bounded catch-up for huge frame deltas.
    for (int guard = 0; innerElapsed_ >= d && guard < 10000 && target_; ++guard) {
        // Example: a body of 0.5 seconds at 0.4 with dt 0.3 reaches 0.7. It gets its end value,
        // restarts with 0.2 left over and then receives 0.2 / 0.5 = 0.4. Carrying the remainder
        // over keeps the loop from drifting.
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        innerElapsed_ -= d;
        // A restart captures the node's state anew, so a relative move goes on from where the last
        // round ended.
        inner_->startWithTarget(target_);
    }
    // If the limit was reached, the remaining whole rounds are dropped and just the position
    // within a round is kept.
    if (innerElapsed_ >= d) innerElapsed_ = std::fmod(innerElapsed_, d);
    if (!target_) return;
    inner_->update(static_cast<float>(innerElapsed_ / d));
    if (!target_) return;
    // Exactly a sequence: a subclass may do more in its update.
    const FiniteTimeAction& body = *inner_;
    if (typeid(body) == typeid(Sequence)) {
        // Taken after the update, when the sequence's current part matches the time. An empty span
        // sends the next step down the full path again.
        span_ = static_cast<const Sequence&>(body).runningSpan();
        span_.cycle = static_cast<float>(d);
    }
}

void RepeatForever::prefetchStep() const {
    // Fetches what the next step will touch first: the running part and what it updates, or the
    // inner action when no span is held.
    if (span_.part) {
        prefetchObject(span_.part);
        if (span_.partInner) prefetchObject(span_.partInner);
    } else if (inner_)
        prefetchObject(inner_.get());
    prefetchNode(target_);
}

RefPtr<Action> RepeatForever::cloneAction() const {
    return create(inner_ ? inner_->clone() : nullptr);
}
RefPtr<Action> RepeatForever::reverseAction() const {
    if (!inner_) return create(nullptr);
    auto r = inner_->reverse();
    // An inner action without a reverse leaves the loop without one too.
    return r ? create(r) : nullptr;
}

} // namespace engine
