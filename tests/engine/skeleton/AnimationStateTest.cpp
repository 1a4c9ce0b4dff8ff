/*
 * Drives an animation state with small made-up animations and checks the resulting pose, the names
 * playing and the events sent. The fixture builds one skeleton data object, shares it between the
 * state and a skeleton, and installs a listener that turns each event into a short string. A test
 * queues or sets animations, moves time on with update(), then calls head(), which applies the
 * state to the skeleton and reads the bone back. Since the angle grows by 10 degrees per second of
 * animation, an expected angle divided by 10 is the time inside the animation.
 */
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One bone; each animation turns it from 0 to `duration` × 10 degrees over its duration, so the pose
// tells which animation is applied and where in it.
std::shared_ptr<const SkeletonData> data() {
    auto d = std::make_shared<SkeletonData>();
    d->atlas = std::make_shared<const Atlas>();
    d->bones.push_back(BoneData{.name = "root"});
    // The setup rotation of 1000 shows that a timeline adds to the setup pose instead of replacing
    // it. Idle at 0.25 s leaves the bone at 1002.5, and head() takes the 1000 off again to give
    // 2.5.
    d->bones.push_back(BoneData{.name = "head", .parent = 0, .rotation = 1000});
    auto add = [&](const std::string& name, float duration, int bone) {
        Animation a;
        a.name = name;
        a.duration = duration;
        CurveTimeline tl;
        tl.type = CurveTimeline::Type::Rotate;
        tl.target = bone;
        tl.frames = {Keyframe{.time = 0, .values = {0, 0, 0, 0}},
                     Keyframe{.time = duration, .values = {duration * 10}}};
        a.curves.push_back(tl);
        d->animations[name] = a;
    };
    add("Idle", 1, 1);
    add("Happy", 2, 1);
    add("Look_Left", 0.5f, 1);
    add("Nod", 1, 0);
    return d;
}

// Records events as "kind animation track", with " #n" added for a completed pass, so a whole
// sequence can be compared as one list of strings. The listener captures this, so the state must
// not send events after the fixture is gone.
struct Fixture : ::testing::Test {
    Fixture() {
        state.setListener([this](const AnimationEvent& e) {
            const char* kind = e.type == AnimationEventType::Start      ? "start"
                               : e.type == AnimationEventType::Complete ? "complete"
                                                                        : "end";
            events.push_back(
                std::string(kind) + " " + e.animation + " " + std::to_string(e.track) +
                (e.type == AnimationEventType::Complete ? " #" + std::to_string(e.loopCount) : ""));
        });
    }
    // Rotation of the head bone after applying the state: 1000 + 10 × (time in the animation).
    float head() {
        state.apply(skeleton);
        return skeleton.bones()[1].rotation - 1000;
    }
    std::string playing(int track = 0) {
        const TrackEntry* e = state.getCurrent(track);
        return e ? e->animation->name : "";
    }

    // Members are initialised in the order they are declared, so the shared data has to stand
    // before the state and the skeleton that are built from it.
    std::shared_ptr<const SkeletonData> shared = data();
    AnimationState state{shared};
    Skeleton skeleton{shared};
    std::vector<std::string> events;
};

TEST_F(Fixture, UnknownNameLogsAndChangesNothing) {
    ASSERT_TRUE(state.setAnimation(0, "Idle", true));
    state.update(0.25f);
    testsupport::LogCapture log;
    EXPECT_FALSE(state.setAnimation(0, "Dance", false));
    EXPECT_FALSE(state.addAnimation(0, "Dance", false, 0));
    const auto lines = log.lines();
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Dance"), std::string::npos);
    EXPECT_EQ(playing(), "Idle");
    EXPECT_EQ(state.queuedCount(0), 0u);
    // Still 0.25 s into Idle: the two refused calls neither restart the current animation nor move
    // its time.
    EXPECT_FLOAT_EQ(head(), 2.5f);
}

TEST_F(Fixture, LoopingRepeatsAndCompletesEachPass) {
    state.setAnimation(0, "Idle", true);
    // Steps of 0.25 add up exactly in floating point. The passes end at 1, 2 and 3 s, which gives
    // three completions, and the 0.5 s left over gives the angle 5.
    for (int i = 0; i < 14; ++i)
        state.update(0.25f); // 3.5 s
    EXPECT_FLOAT_EQ(head(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"start Idle 0", "complete Idle 0 #1", "complete Idle 0 #2",
                                                "complete Idle 0 #3"}));
}

TEST_F(Fixture, NonLoopingHoldsItsLastPose) {
    state.setAnimation(0, "Look_Left", false);
    state.update(0.25f);
    EXPECT_FLOAT_EQ(head(), 2.5f);
    // The time is now 2.25 s, far past the 0.5 s length, so the angle stays at that of the last
    // key, 0.5 × 10 = 5. The later update adds no second completion.
    state.update(2);
    EXPECT_FLOAT_EQ(head(), 5);
    state.update(2);
    EXPECT_EQ(events, (std::vector<std::string>{"start Look_Left 0", "complete Look_Left 0 #1"}));
}

TEST_F(Fixture, QueuedAfterNonLoopingStartsAtItsEndWithTheTimeCarriedOver) {
    state.setAnimation(0, "Idle", false);
    state.addAnimation(0, "Happy", false, 0);
    state.update(0.75f);
    EXPECT_EQ(playing(), "Idle");
    // 1.25 s in total: Idle ends at 1 s and the remaining 0.25 s goes into Happy instead of being
    // lost. The old entry reports complete and end before the new one reports start.
    state.update(0.5f);
    EXPECT_EQ(playing(), "Happy");
    EXPECT_FLOAT_EQ(head(), 2.5f); // 0.25 s into Happy
    EXPECT_EQ(events, (std::vector<std::string>{"start Idle 0", "complete Idle 0 #1", "end Idle 0",
                                                "start Happy 0"}));
}

TEST_F(Fixture, QueuedAfterLoopingStartsAtTheEndOfTheLoopInProgress) {
    state.setAnimation(0, "Idle", true);
    state.update(1.5f);
    // Added at 1.5 s, in the middle of the second pass. That pass is played out first, so at 1.75
    // s the bone is still at 0.75 × 10 = 7.5.
    state.addAnimation(0, "Look_Left", false, 0);
    state.update(0.25f);
    EXPECT_EQ(playing(), "Idle");
    EXPECT_FLOAT_EQ(head(), 7.5f);
    state.update(0.5f); // the loop ends at 2.0; 0.25 s into Look_Left
    EXPECT_EQ(playing(), "Look_Left");
    EXPECT_FLOAT_EQ(head(), 2.5f);
}

TEST_F(Fixture, DelayCountsFromThePreviousEnd) {
    state.setAnimation(0, "Idle", false);
    // Idle ends at 1 s and the delay of 0.5 s moves the start of Happy to 1.5 s. At 1.75 s Happy
    // is therefore 0.25 s in.
    state.addAnimation(0, "Happy", false, 0.5f);
    state.update(1.25f);
    EXPECT_EQ(playing(), "Idle");
    EXPECT_FLOAT_EQ(head(), 10); // holding the end
    state.update(0.5f);
    EXPECT_EQ(playing(), "Happy");
    EXPECT_FLOAT_EQ(head(), 2.5f);
}

TEST_F(Fixture, AddOnAnEmptyTrackWaitsForItsDelay) {
    state.addAnimation(0, "Idle", true, 0.5f);
    // On an empty track the added entry becomes the current one at once, yet it leaves the pose
    // alone until its delay has run out. At 0.75 s it has played for 0.25 s.
    EXPECT_EQ(playing(), "Idle");
    state.update(0.25f);
    EXPECT_FLOAT_EQ(head(), 0); // not started: setup pose
    state.update(0.5f);
    EXPECT_FLOAT_EQ(head(), 2.5f);
}

TEST_F(Fixture, AQueuePlaysInOrderEvenWithinOneLongStep) {
    state.setAnimation(1, "Look_Left", false);
    state.addAnimation(1, "Look_Left", false, 0);
    state.addAnimation(1, "Idle", false, 0);
    EXPECT_EQ(state.queuedCount(1), 2u);
    state.update(1.25f); // 0.5 + 0.5, then 0.25 s into Idle
    EXPECT_EQ(playing(1), "Idle");
    EXPECT_EQ(state.queuedCount(1), 0u);
    EXPECT_FLOAT_EQ(head(), 2.5f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"start Look_Left 1", "complete Look_Left 1 #1", "end Look_Left 1",
                                        "start Look_Left 1", "complete Look_Left 1 #1", "end Look_Left 1",
                                        "start Idle 1"}));
}

TEST_F(Fixture, SetReplacesAndDropsTheQueue) {
    state.setAnimation(0, "Idle", true);
    state.addAnimation(0, "Happy", false, 0);
    state.update(0.5f);
    // Replacing happens 0.5 s into a 1 s pass, so Idle reports end without complete. The events
    // arrive during the call itself, before the next update, and the long update afterwards shows
    // that the dropped Happy does not come back.
    state.setAnimation(0, "Look_Left", false);
    EXPECT_EQ(state.queuedCount(0), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"start Idle 0", "end Idle 0", "start Look_Left 0"}));
    state.update(5);
    EXPECT_EQ(playing(), "Look_Left");
}

TEST_F(Fixture, TimeScaleSpeedsEverythingUp) {
    state.setTimeScale(2);
    state.setAnimation(0, "Happy", false);
    // 0.25 s at scale 2 is 0.5 s of animation, hence 5. A scale of 0 then freezes the pose where
    // it is.
    state.update(0.25f);
    EXPECT_FLOAT_EQ(head(), 5);
    state.setTimeScale(0);
    state.update(1);
    EXPECT_FLOAT_EQ(head(), 5);
}

TEST_F(Fixture, HigherTracksApplyOverLowerOnes) {
    state.setAnimation(0, "Happy", true);
    state.setAnimation(1, "Idle", true);
    state.setAnimation(2, "Nod", true);
    state.update(0.5f);
    EXPECT_FLOAT_EQ(head(), 5); // Idle on track 1 wins over Happy on track 0
    // Nod turns the root bone, whose setup rotation is 0, so its angle can be read without taking
    // anything off. Tracks that move different bones do not disturb each other.
    EXPECT_FLOAT_EQ(skeleton.bones()[0].rotation, 5);
    state.clearTrack(1);
    EXPECT_FLOAT_EQ(head(), 5); // Happy: 0.5 s × 10
    state.clearTracks();
    // With no track left to write the bone, applying the state still has to bring it back to its
    // setup rotation.
    EXPECT_FLOAT_EQ(head(), 0);
    EXPECT_EQ(playing(0), "");
}

TEST_F(Fixture, ListenerMayChangeTheTracks) {
    // Replaces the recording listener and changes tracks from inside update(). The state must
    // therefore not keep references into its track list across a callback, as the list may move
    // when it grows. Both calls send events of their own and enter this listener again; the test
    // for a completed Look_Left keeps that from repeating.
    state.setListener([this](const AnimationEvent& e) {
        if (e.type == AnimationEventType::Complete && e.animation == "Look_Left") {
            state.setAnimation(3, "Idle", true); // a new track: the track list grows
            state.setAnimation(0, "Happy", false);
        }
    });
    state.setAnimation(0, "Look_Left", false);
    state.update(0.75f);
    EXPECT_EQ(playing(0), "Happy");
    EXPECT_EQ(playing(3), "Idle");
}

TEST_F(Fixture, TitleScreenIdleQueueing) {
    // Looping idle, then a non-looping pick queued on track 1 every 1.5 s of 60 Hz frames.
    auto ticks = [&] {
        // 90 frames of 1/60 s make 1.5 s, but 1/60 has no exact binary form, so the sums can be
        // off by a tiny amount.
        for (int f = 0; f < 90; ++f)
            state.update(1.0f / 60);
    };
    state.setAnimation(1, "Idle", true);
    ticks();
    state.addAnimation(1, "Happy", false, 0); // 1.5 s: after the loop that ends at 2 s
    EXPECT_EQ(playing(1), "Idle");
    EXPECT_EQ(state.queuedCount(1), 1u);
    ticks();
    EXPECT_EQ(playing(1), "Happy"); // 3 s: Happy since 2 s
    state.addAnimation(1, "Look_Left", false, 0);
    ticks();
    EXPECT_EQ(playing(1), "Look_Left"); // 4.5 s: Look_Left since 4 s, at its end
    state.addAnimation(1, "Happy", false, 0);
    // One more frame takes the time clearly past the end of Look_Left at 4.5 s, whichever way the
    // sums were rounded.
    state.update(1.0f / 60);
    EXPECT_EQ(playing(1), "Happy");
    EXPECT_EQ(state.queuedCount(1), 0u);
}

} // namespace
} // namespace engine
