/*
 * Runs per-frame updates and interval timers while letting their callbacks schedule or cancel
 * others. The lists own the timers; each timer points to its target's entry, which holds the
 * reference to the target, the pause flag and plain pointers back to the live timers. Cancelling
 * only marks a timer dead and detaches it, and compact() frees dead timers and retired entries
 * once no frame is running. updating_ tells the other methods whether a frame is running.
 */
#include "engine/director/Scheduler.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame deltas add up in floating point; a timer due within this margin fires now.
constexpr double kEpsilon = 1e-6;
} // namespace

struct Scheduler::TargetEntry {
    const Ref* key = nullptr;
    RefPtr<Ref> hold;
    bool paused = false;
    // Counts the timers plus the update. At 0 the entry leaves targets_, but it is kept in
    // retiredTargets_ until the dead timers pointing to it are erased.
    size_t live = 0;
    std::vector<Timer*> timers;
    Timer* update = nullptr;
};

struct Scheduler::Timer {
    TargetEntry* entry = nullptr;
    std::string key;
    SchedulerFunc fn;
    double interval = 0;
    double toNext = 0;  // seconds until the next call
    double period = 0;  // delta passed to the next call
    unsigned int repeat = 0;
    unsigned long long fired = 0;
    bool forever = false;
    bool isUpdate = false;
    bool dead = false;
    int priority = 0;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
    compact();
}

Scheduler::TargetEntry* Scheduler::findEntry(const Ref* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second.get();
}

Scheduler::TargetEntry* Scheduler::entryFor(Ref* target, bool paused) {
    if (TargetEntry* e = findEntry(target)) return e;
    auto e = std::make_unique<TargetEntry>();
    e->key = target;
    // This reference keeps the target alive while anything is scheduled, so the address used as
    // the map key cannot pass to another object meanwhile.
    e->hold = target;
    e->paused = paused;
    TargetEntry* raw = e.get();
    targets_[target] = std::move(e);
    return raw;
}

void Scheduler::schedule(SchedulerFunc fn, Ref* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    if (!target || !fn) {
        log("Scheduler::schedule(\"%s\"): null %s ignored", key.c_str(), target ? "callback" : "target");
        return;
    }
    // Written as a negated test so that NaN, which fails every comparison, is caught too.
    if (!(interval >= 0) || !std::isfinite(interval)) {
        log("Scheduler::schedule(\"%s\"): interval %g treated as 0", key.c_str(), static_cast<double>(interval));
        interval = 0;
    }
    if (!(delay >= 0) || !std::isfinite(delay)) {
        log("Scheduler::schedule(\"%s\"): delay %g treated as 0", key.c_str(), static_cast<double>(delay));
        delay = 0;
    }
    // Reached only with valid arguments, so a rejected call leaves no entry without timers behind.
    TargetEntry* e = entryFor(target, paused);
    for (Timer* t : e->timers) {
        if (t->key == key) {
            // Already scheduled: only the interval changes; the pending call keeps its time.
            t->interval = interval;
            return;
        }
    }
    auto t = std::make_unique<Timer>();
    t->entry = e;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval;
    // With delay 2 and interval 0.5 the first call comes after 2 seconds and is passed 2; later
    // ones come every 0.5 and are passed 0.5.
    t->toNext = delay > 0 ? delay : interval;
    t->period = delay > 0 ? delay : interval;
    t->repeat = repeat;
    t->forever = repeat == kRepeatForever;
    e->timers.push_back(t.get());
    ++e->live;
    ++live_;
    timers_.push_back(std::move(t));  // appended: a timer made during a frame waits for the next
}

void Scheduler::scheduleUpdate(SchedulerFunc fn, Ref* target, int priority, bool paused) {
    if (!target || !fn) return;
    TargetEntry* e = entryFor(target, paused);
    if (e->update) {
        log("Scheduler::scheduleUpdate: already scheduled");
        return;
    }
    auto t = std::make_unique<Timer>();
    t->entry = e;
    t->fn = std::move(fn);
    t->isUpdate = true;
    t->forever = true;
    t->priority = priority;
    e->update = t.get();
    ++e->live;
    ++live_;
    if (updating_) {
        // Inserting into the sorted list would disturb the running loop; it joins after the frame.
        pendingUpdates_.push_back(std::move(t));
    } else {
        // upper_bound places the newcomer after equal priorities: adding 0 to 0, 0, 5 gives index
        // 2, which keeps scheduling order among equals.
        auto it = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                   [](int p, const std::unique_ptr<Timer>& u) { return p < u->priority; });
        updates_.insert(it, std::move(t));
    }
}

void Scheduler::kill(Timer* t) {
    if (t->dead) return;
    t->dead = true;
    --live_;
    ++dead_;
    TargetEntry* e = t->entry;
    if (t->isUpdate) {
        if (e->update == t) e->update = nullptr;
    } else {
        auto it = std::find(e->timers.begin(), e->timers.end(), t);
        if (it != e->timers.end()) e->timers.erase(it);
    }
    RefPtr<Ref> release;  // released last: the target may go with it
    // During a frame the callback may be the very one now running, so it is left intact and goes
    // when compact() erases the timer.
    if (!updating_) t->fn = nullptr;  // not running: free what it captured now
    if (--e->live == 0) {
        auto it = targets_.find(e->key);
        if (it != targets_.end()) {
            // During a frame the target stays held until update() ends, so a callback that cancels
            // its own last timer does not lose its target while running.
            if (!updating_) release = std::move(e->hold);
            retiredTargets_.push_back(std::move(it->second));
            targets_.erase(it);
        }
    }
    // Erasing takes a pass over the lists, so outside a frame it waits until the dead are
    // numerous: with 40 live timers the 21st dead one triggers it. t may be freed here and must
    // not be used afterwards.
    if (!updating_ && dead_ > 16 && dead_ * 2 > live_) compact();
}

void Scheduler::compact() {
    // update() walks the lists by index and keeps raw timer pointers, so nothing may be erased
    // during a frame.
    if (updating_ || dead_ == 0) return;
    auto isDead = [](const std::unique_ptr<Timer>& t) { return t->dead; };
    std::erase_if(timers_, isDead);
    std::erase_if(updates_, isDead);
    std::erase_if(pendingUpdates_, isDead);
    dead_ = 0;
    retiredTargets_.clear();  // no timer points to these any more
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    TargetEntry* e = findEntry(target);
    if (!e) return;
    for (Timer* t : e->timers) {
        if (t->key == key) {
            // kill() erases t from the vector being walked and may retire or free the entry, so
            // the loop must end here.
            kill(t);
            return;
        }
    }
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    TargetEntry* e = findEntry(target);
    if (e && e->update) kill(e->update);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    TargetEntry* e = findEntry(target);
    if (!e) return;
    RefPtr<Ref> keep = e->hold;  // the entry may retire half-way
    // Copied because kill() removes each timer from e->timers. If kill() compacts half-way, it
    // frees only timers already marked dead, not those still to come.
    std::vector<Timer*> timers = e->timers;
    Timer* upd = e->update;
    for (Timer* t : timers) kill(t);
    if (upd) kill(upd);
}

void Scheduler::unscheduleAll() {
    // The keys are collected first because cancelling a target's last timer erases it from
    // targets_, which would break a loop over the map.
    std::vector<const Ref*> keys;
    keys.reserve(targets_.size());
    for (auto& [k, e] : targets_) keys.push_back(k);
    for (const Ref* k : keys) unscheduleAllForTarget(k);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    TargetEntry* e = findEntry(target);
    if (!e) return false;
    for (Timer* t : e->timers)
        if (t->key == key) return true;
    return false;
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    TargetEntry* e = findEntry(target);
    return e && e->update;
}

void Scheduler::pauseTarget(const Ref* target) {
    // The flag lives in the entry, so pausing a target with nothing scheduled does nothing, and
    // the state is forgotten once its last timer is cancelled.
    if (TargetEntry* e = findEntry(target)) e->paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    if (TargetEntry* e = findEntry(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    TargetEntry* e = findEntry(target);
    return e && e->paused;
}

void Scheduler::update(float dt) {
    // A callback that calls update() again gets no nested frame.
    if (updating_) return;
    compact();
    if (!(dt >= 0)) dt = 0;
    dt *= timeScale_;
    ++updating_;

    const size_t nu = updates_.size();
    for (size_t i = 0; i < nu; ++i) {
        Timer* t = updates_[i].get();
        if (t->dead || t->entry->paused) continue;
        t->fn(dt);
    }

    const size_t nt = timers_.size();
    for (size_t i = 0; i < nt; ++i) {
        // Timers are separate heap objects, so t stays valid when a callback appends to timers_
        // and the vector reallocates.
        Timer* t = timers_[i].get();
        // A paused timer skips the countdown below, so after resuming it still has the same time
        // left to wait.
        if (t->dead || t->entry->paused) continue;
        // With interval 0.1 and dt 0.35, toNext drops to -0.25 and the loop fires three times,
        // leaving 0.05 to wait. If the guard stops the loop, the remaining debt stays in toNext
        // for the next frame.
        t->toNext -= dt;
        // Bounded catch-up when one delta spans many intervals.
        for (int guard = 0; !t->dead && t->toNext <= kEpsilon && guard < 100000; ++guard) {
            ++t->fired;
            // repeat counts the calls after the first: with repeat 2, the third call is the last.
            const bool last = !t->forever && t->fired > t->repeat;
            const float period = static_cast<float>(t->period);
            // The last call unschedules first, so the callback may schedule its own key afresh.
            if (last) kill(t);
            t->fn(period);
            if (last || t->dead) break;
            if (t->interval <= 0) {
                t->toNext = 0;  // every frame, at most once per frame
                t->period = dt;
                break;
            }
            // Adding to toNext instead of resetting it carries the overshoot over, so calls do not
            // drift. The interval is read after the callback, so a change the callback made
            // through schedule() already applies.
            t->toNext += t->interval;
            t->period = t->interval;
        }
    }

    --updating_;
    for (auto& u : pendingUpdates_) {
        if (u->dead) continue;
        int p = u->priority;
        auto it = std::upper_bound(updates_.begin(), updates_.end(), p,
                                   [](int q, const std::unique_ptr<Timer>& x) { return q < x->priority; });
        updates_.insert(it, std::move(u));
    }
    pendingUpdates_.clear();
    // Release what was unscheduled during the frame.
    for (size_t i = 0; i < retiredTargets_.size(); ++i) {
        // The loop goes by index and rereads the size because dropping a target may run a
        // destructor that unschedules more, which can extend this list or clear it through
        // compact().
        RefPtr<Ref> release = std::move(retiredTargets_[i]->hold);
    }
    compact();
}

} // namespace engine
