/*
 * Checks when keyed callbacks fire, how often, and how they are cancelled or renewed, by stepping
 * the clock and counting calls. A node's callbacks run only while it is on stage and not paused,
 * which is why the helper attaches each new node to the scene. Frames last 1/60 s, so a delay in
 * seconds times 60 gives the due frame.
 */
#include "CoreFixture.h"

namespace engine::test {
namespace {

class Schedule : public CoreTest {
protected:
    RefPtr<Node> node() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(Schedule, OnceAfterDelayFiresOnTheDueFrame) {
    auto n = node();
    int calls = 0;
    n->scheduleOnce("RunMyScene", [&](float) { ++calls; }, 1.5f);
    // 89 / 60 = 1.483 s, one frame short.
    frames(89);
    EXPECT_EQ(calls, 0);
    frames(1);  // 90 frames = 1.5 s
    EXPECT_EQ(calls, 1);
    frames(200);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->isScheduled("RunMyScene"));
}

TEST_F(Schedule, IntervalRepeatAndEveryFrame) {
    auto n = node();
    int every = 0, ticks = 0, limited = 0;
    n->schedule("every", [&](float) { ++every; });
    n->schedule("tick", [&](float dt) { ++ticks; EXPECT_FLOAT_EQ(dt, 0.5f); }, 0.5f);
    n->schedule("limited", [&](float) { ++limited; }, 0.25f, 1, 0);  // repeat 1: two calls
    seconds(2);
    EXPECT_EQ(every, 120);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(limited, 2);
    // A big delta fires an interval callback as often as fits.
    director.mainLoop(2.0);
    // 2.0 / 0.5 = 4 more ticks from a single frame, each with dt 0.5, while the per-frame callback
    // runs once.
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(every, 121);
}

TEST_F(Schedule, RescheduleKeepsPendingTimeAndOnlyChangesInterval) {
    auto n = node();
    std::vector<int> at;
    int frame = 0;
    // Scheduled before x so that it counts the current frame first; x then reads 60 at 1 s.
    n->schedule("frame", [&](float) { ++frame; });
    n->schedule("x", [&](float) { at.push_back(frame); }, 1.0f, kRepeatForever, 1.0f);
    frames(30);
    n->schedule("x", [&](float) { at.push_back(-1); }, 0.25f, kRepeatForever, 5.0f);  // same key
    seconds(1.6);
    // First call still at 1 s (frame 60) with the first callback, then every 0.25 s.
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0], 60);
    EXPECT_EQ(at[1], 75);
    EXPECT_EQ(at[2], 90);
    // scheduleOnce twice: the first time wins.
    int once = 0;
    n->scheduleOnce("once", [&](float) { ++once; }, 1.0f);
    frames(30);
    // Had this restarted the wait, the call would be due at frame 90 and the check at 60 would see
    // 0.
    n->scheduleOnce("once", [&](float) { ++once; }, 1.0f);
    frames(30);
    EXPECT_EQ(once, 1);
}

TEST_F(Schedule, UnscheduleAndRemovalFromInsideTheCallback) {
    int calls = 0;
    {
        auto n = node();
        // The callbacks capture raw pointers: a RefPtr inside one would keep its node alive for as
        // long as the callback exists. The inner scope then drops the test's own references.
        n->schedule("self", [&, raw = n.get()](float) {
            ++calls;
            raw->unschedule("self");
        }, 0.1f);
        auto m = node();
        m->schedule("remove", [&, raw = m.get()](float) {
            ++calls;
            raw->removeFromParent();  // cleanup unschedules everything, the node goes away
        }, 0.1f);
        auto k = node();
        k->schedule("all", [&, raw = k.get()](float) {
            ++calls;
            raw->unscheduleAllCallbacks();
            raw->scheduleOnce("again", [&](float) { ++calls; }, 0.1f);  // and schedules anew
        }, 0.1f);
    }
    frames(6);
    EXPECT_EQ(calls, 3);
    frames(60);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(director.getScheduler()->scheduledCount(), 0u);
    // The self and all nodes remain; the one that removed itself is gone.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

TEST_F(Schedule, OnceCallbackMayScheduleItsOwnKeyAgain) {
    auto n = node();
    int calls = 0;
    std::function<void(float)> fn = [&](float) {
        // The finished entry must not count as pending here, or the reused key would be taken for
        // a reschedule and the new call lost. Calls come at 0.5, 1.0 and 1.5 s.
        if (++calls < 3) n->scheduleOnce("loop", fn, 0.5f);
    };
    n->scheduleOnce("loop", fn, 0.5f);
    seconds(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(Schedule, SchedulerHoldsTargetOnlyWhileScheduled) {
    auto n = Node::create();
    EXPECT_EQ(n->referenceCount(), 1);
    n->schedule("x", [](float) {}, 1);
    EXPECT_EQ(n->referenceCount(), 2);
    n->unschedule("x");
    EXPECT_EQ(n->referenceCount(), 1);
    n->scheduleOnce("y", [](float) {}, 0.1f);
    scene->addChild(n);
    seconds(0.5);
    EXPECT_EQ(n->referenceCount(), 2);  // the parent and this test
}

TEST_F(Schedule, PauseResumeAndUpdate) {
    struct Ticker : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    RefPtr<Ticker> t(new Ticker());
    scene->addChild(t);
    t->scheduleUpdate();
    int calls = 0;
    t->schedule("x", [&](float) { ++calls; }, 0.5f);
    seconds(1);
    EXPECT_EQ(t->updates, 60);
    EXPECT_EQ(calls, 2);
    t->pause();
    seconds(1);
    EXPECT_EQ(t->updates, 60);
    EXPECT_EQ(calls, 2);
    t->resume();
    // The paused second is not made up: the counts grow by one second's worth, 60 and 2.
    seconds(1);
    EXPECT_EQ(t->updates, 120);
    EXPECT_EQ(calls, 4);
    t->unscheduleUpdate();
    frames(5);
    EXPECT_EQ(t->updates, 120);
}

TEST_F(Schedule, NodeOffStageWaitsAndBadArgumentsAreSafe) {
    auto n = Node::create();
    int calls = 0;
    n->scheduleOnce("x", [&](float) { ++calls; }, 0.1f);
    seconds(1);
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    seconds(0.2);
    EXPECT_EQ(calls, 1);
    // Delay and interval both become 0, so the call comes on the next frame; the null callback and
    // the unknown key add none.
    n->schedule("bad", [&](float) { ++calls; }, -1.0f, kRepeatForever, -5.0f);
    EXPECT_TRUE(logged("treated as 0"));
    n->schedule("null", nullptr, 1.0f);
    n->unschedule("never scheduled");
    frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(Schedule, ManyUnschedulesAreNotQuadratic) {
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 20000; ++i) {
        nodes.push_back(Node::create());
        nodes.back()->schedule("k", [](float) {}, 1);
    }
    // No time is measured. A scan of the list per removal would cost about 20000² / 2 = 200
    // million steps, seen as a slow run.
    for (auto& n : nodes) n->unschedule("k");
    EXPECT_EQ(director.getScheduler()->scheduledCount(), 0u);
    frames(1);
}

} // namespace
} // namespace engine::test
