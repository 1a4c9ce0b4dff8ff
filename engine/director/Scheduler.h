#pragma once
// Timed callbacks keyed by (target, key), and per-frame updates.
//
// Each frame: updates (by priority, then by scheduling order), then timers (in scheduling order).
// A timer fires when the time since it was scheduled reaches its delay (or its interval when the
// delay is 0), then every interval (0 = every frame, at most once per frame); it runs repeat + 1
// times, or until unscheduled with kRepeatForever. A big frame delta fires an interval timer as many
// times as fit. Timers scheduled during a frame start counting with the next one.
// Scheduling an existing key only changes its interval: its pending time, callback and repeat count
// stay. Unscheduling (anything, including itself) from inside a callback is safe. The scheduler holds
// a reference to a target while it has anything scheduled.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"  // SchedulerFunc, kRepeatForever

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    // `paused` applies when the target has nothing scheduled yet; otherwise the target keeps its state.
    void schedule(SchedulerFunc fn, Ref* target, const std::string& key, float interval,
                  unsigned int repeat, float delay, bool paused);
    void schedule(SchedulerFunc fn, Ref* target, const std::string& key, float interval, bool paused) {
        schedule(std::move(fn), target, key, interval, kRepeatForever, 0, paused);
    }
    // Every frame, lower priority first. A second scheduleUpdate for the same target is ignored (logged).
    void scheduleUpdate(SchedulerFunc fn, Ref* target, int priority, bool paused);

    void unschedule(const std::string& key, const Ref* target);
    void unscheduleUpdate(const Ref* target);
    // Timers and update of the target.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    bool isScheduled(const std::string& key, const Ref* target) const;
    bool isUpdateScheduled(const Ref* target) const;
    // Live timers and updates (for tests and the benchmark).
    size_t scheduledCount() const { return live_; }

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Scales every delta (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct TargetEntry;
    struct Timer;
    TargetEntry* entryFor(Ref* target, bool paused);
    TargetEntry* findEntry(const Ref* target) const;
    void kill(Timer* timer);
    void compact();

    std::unordered_map<const Ref*, std::unique_ptr<TargetEntry>> targets_;
    std::vector<std::unique_ptr<Timer>> updates_;  // sorted by priority, stable
    std::vector<std::unique_ptr<Timer>> timers_;   // scheduling order
    std::vector<std::unique_ptr<Timer>> pendingUpdates_;  // scheduled during a frame
    std::vector<std::unique_ptr<TargetEntry>> retiredTargets_;
    size_t live_ = 0;
    size_t dead_ = 0;
    int updating_ = 0;
    float timeScale_ = 1;
};

} // namespace engine
