/*
 * Runs animations on numbered tracks over time and poses a skeleton from them. A track holds one
 * current entry plus a queue; update() moves each current entry's clock on, reports finished
 * passes and hands over to the queue when the front entry's start time is reached. State changes
 * only append events to a shared pending list, which dispatch() sends to the listener once the
 * tracks are consistent again. apply() reads the clocks without moving them, so it is called after
 * update() to show the new time.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Maps the track clock to a time inside the animation. With a duration of 2 and a clock of 5, a
// looping entry gives 1 and any other holds the last pose at 2. A looping clock of exactly 4 gives
// 0, the first pose. Negative clocks are filtered out by apply().
float TrackEntry::animationTime() const {
    const double duration = animation->duration;
    if (duration <= 0) return 0;
    if (loop) return static_cast<float>(std::fmod(trackTime, duration));
    return static_cast<float>(std::min(trackTime, duration));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation* AnimationState::find(const std::string& name) const {
    const Animation* a = data_ ? data_->findAnimation(name) : nullptr;
    if (!a) log("skeleton animation \"%s\" not found; nothing changes", name.c_str());
    return a;
}

// Grows the list on demand, which may move all tracks, so a reference from here must not be kept
// across a call that can add a track. Callers reject negative indexes first.
AnimationState::Track& AnimationState::track(int index) {
    if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(static_cast<size_t>(index) + 1);
    return tracks_[static_cast<size_t>(index)];
}

bool AnimationState::setAnimation(int index, const std::string& name, bool loop) {
    if (index < 0) return false;
    const Animation* anim = find(name);
    if (!anim) return false;
    Track& t = track(index);
    t.queue.clear();
    // The interrupted entry gets an End but no Complete, and the event is taken before the entry
    // is overwritten.
    if (t.current) fire(AnimationEventType::End, index, *t.current);
    TrackEntry e;
    e.animation = anim;
    e.loop = loop;
    t.current = e;
    fire(AnimationEventType::Start, index, e);
    dispatch();
    return true;
}

// The track time at which a follower may start. Looping with duration 2 and clock 5: floor(2.5) +
// 1 = 3 passes, so 6. A non-looping entry that is already past its end gives its present clock, so
// the follower never starts in the past.
double AnimationState::endOfCurrentPass(const TrackEntry& e) {
    const double duration = e.animation->duration;
    const double played = std::max(0.0, e.trackTime);
    if (!e.loop) return std::max(duration, played);
    if (duration <= 0) return played;
    return (std::floor(played / duration) + 1) * duration;
}

bool AnimationState::addAnimation(int index, const std::string& name, bool loop, float delay) {
    if (index < 0) return false;
    const Animation* anim = find(name);
    if (!anim) return false;
    Track& t = track(index);
    TrackEntry e;
    e.animation = anim;
    e.loop = loop;
    e.delay = std::max(0.0f, delay);
    if (!t.current) {
        // The wait is kept as negative time: a delay of 0.5 starts the clock at -0.5, and apply()
        // skips the entry until it reaches 0.
        e.trackTime = -e.delay;
        t.current = e;
        fire(AnimationEventType::Start, index, e);
        dispatch();
        return true;
    }
    // Only the front of the queue has a start time. Those behind it get theirs in updateTrack(),
    // once the entry before them is current and its clock is known.
    if (t.queue.empty()) e.startAt = endOfCurrentPass(*t.current) + e.delay;
    t.queue.push_back(e);
    return true;
}

void AnimationState::clearTrack(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(index)];
    t.queue.clear();
    if (t.current) {
        TrackEntry old = *t.current;
        t.current.reset();
        fire(AnimationEventType::End, index, old);
    }
    dispatch();
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i)
        clearTrack(static_cast<int>(i));
}

void AnimationState::update(float dt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    const double scaled = static_cast<double>(dt) * timeScale_;
    if (!(scaled > 0)) return;
    for (size_t i = 0; i < tracks_.size(); ++i)
        updateTrack(static_cast<int>(i), tracks_[i], scaled);
    // Delivered only after the loop, because a listener that adds a track could move the tracks
    // while updateTrack() still holds a reference to one.
    dispatch();
}

// Reports the passes that end after `from` and up to `to`. Looping with duration 2, a step from
// 1.5 to 6.5 crosses 2, 4 and 6, so three events are fired. An entry without duration takes the
// single-completion branch even when looping, which also avoids dividing by zero.
void AnimationState::fireCompletions(int index, TrackEntry& e, double from, double to) {
    if (to < 0 || to <= from) return;
    const double duration = e.animation->duration;
    from = std::max(from, 0.0);
    if (duration <= 0 || !e.loop) {
        const double end = std::max(duration, 0.0);
        if (e.completions == 0 && to >= end) {
            e.completions = 1;
            fire(AnimationEventType::Complete, index, e, 1);
        }
        return;
    }
    const int before = static_cast<int>(std::floor(from / duration));
    const int after = static_cast<int>(std::floor(to / duration));
    for (int n = before; n < after; ++n) {
        ++e.completions;
        fire(AnimationEventType::Complete, index, e, e.completions);
    }
}

void AnimationState::updateTrack(int index, Track& t, double dt) {
    if (!t.current) return;
    double remaining = dt;
    // Several short entries may finish within one step: carry the time over from one to the next.
    while (t.current) {
        TrackEntry& cur = *t.current;
        const double from = cur.trackTime;
        const double to = from + remaining;
        // No hand-over within this step, so the current entry takes all the remaining time.
        if (t.queue.empty() || !t.queue.front().startAt || to < *t.queue.front().startAt) {
            cur.trackTime = to;
            fireCompletions(index, cur, from, to);
            return;
        }
        const double switchAt = *t.queue.front().startAt;
        fireCompletions(index, cur, from, switchAt);
        // With a clock of 1.5, a step of 1 and a switch at 2, the old entry uses 0.5 and the next
        // one receives the other 0.5.
        remaining = to - switchAt;
        // `cur` refers to the storage that is overwritten below, so the End event needs a copy.
        TrackEntry old = cur;
        TrackEntry next = t.queue.front();
        t.queue.pop_front();
        next.trackTime = 0;
        t.current = next;
        fire(AnimationEventType::End, index, old);
        fire(AnimationEventType::Start, index, next);
        if (!t.queue.empty()) t.queue.front().startAt = endOfCurrentPass(*t.current) + t.queue.front().delay;
        if (remaining <= 0) return;
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Starting from the setup pose keeps values of the previous frame from lingering where no
    // current animation sets them.
    skeleton.setToSetupPose();
    for (const Track& t : tracks_) {
        if (!t.current || t.current->trackTime < 0) continue;
        t.current->animation->apply(skeleton, t.current->animationTime());
    }
}

// The pointer leads into the track itself: it stops being valid when the entry is cleared or the
// track list grows.
const TrackEntry* AnimationState::getCurrent(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
    const Track& t = tracks_[static_cast<size_t>(index)];
    return t.current ? &*t.current : nullptr;
}

size_t AnimationState::queuedCount(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return 0;
    return tracks_[static_cast<size_t>(index)].queue.size();
}

void AnimationState::fire(AnimationEventType type, int index, const TrackEntry& e, int loopCount) {
    pending_.push_back(AnimationEvent{type, index, e.animation->name, loopCount});
}

void AnimationState::dispatch() {
    if (dispatching_) return; // the outer dispatch picks up what the listener caused
    dispatching_ = true;
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Copied, and the loop runs by index, because a listener's calls may append to the list
        // and reallocate it.
        const AnimationEvent event = pending_[i];
        if (listener_) {
            Listener listener = listener_; // the listener may replace itself
            listener(event);
        }
    }
    pending_.clear();
    dispatching_ = false;
}

} // namespace engine
