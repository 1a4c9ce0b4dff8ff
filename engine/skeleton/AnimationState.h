#pragma once
// Which animations play on which tracks, and when: set, queue, loop, time scale, and the start,
// complete and end events. Tracks are applied in ascending order, a higher track over a lower one.

#include "engine/skeleton/SkeletonData.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

enum class AnimationEventType { Start, Complete, End };

struct AnimationEvent {
    AnimationEventType type;
    int track;
    std::string animation;
    int loopCount; // completions so far (Complete), else 0
};

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float delay = 0;      // seconds after the previous entry's end (queued entries)
    double trackTime = 0; // seconds played; negative while an entry added to an empty track waits
    int completions = 0;
    std::optional<double> startAt; // in the previous entry's track time, once it is current

    float animationTime() const;
};

class AnimationState {
public:
    using Listener = std::function<void(const AnimationEvent&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces what the track plays and drops its queue. Unknown name: logged, nothing changes.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry: after its end (a looping current entry: the end of the
    // loop in progress), plus `delay`. On an empty track it starts after `delay`.
    bool addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    void update(float dt);
    // Poses the skeleton from its setup pose; call Skeleton::updateWorldTransform() afterwards.
    void apply(Skeleton& skeleton) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // The entry playing on the track, or null.
    const TrackEntry* getCurrent(int track) const;
    size_t queuedCount(int track) const;

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::deque<TrackEntry> queue;
    };
    const Animation* find(const std::string& name) const;
    Track& track(int index);
    void updateTrack(int index, Track& t, double dt);
    void fireCompletions(int index, TrackEntry& e, double from, double to);
    // Events wait until the public call is done: a listener may change the tracks.
    void fire(AnimationEventType type, int track, const TrackEntry& e, int loopCount = 0);
    void dispatch();
    static double endOfCurrentPass(const TrackEntry& e);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    Listener listener_;
    std::vector<AnimationEvent> pending_;
    bool dispatching_ = false;
};

} // namespace engine
