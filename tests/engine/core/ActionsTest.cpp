/*
 * Runs actions on scene nodes in virtual time and checks where they leave the nodes, midway and at
 * the end. A test usually puts a node into the running scene, gives it an action, steps the
 * director by frames and reads the node back. End values are mostly compared exactly, since an
 * action has to land on its target whatever the frame times add up to, while midway values get a
 * tolerance. Later tests change the running set from inside call-backs, or remove nodes while
 * their actions run.
 */
#include "CoreFixture.h"

#include <cmath>
#include <functional>
#include <iterator>

namespace engine::test {
namespace {

class Actions : public CoreTest {
protected:
    // Actions advance only for nodes on stage, so the node joins the running scene at once. The
    // scene then keeps its own reference, and the node outlives the caller's pointer.
    RefPtr<Node> node() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
};

// One row of the end-value table. The action comes from a function so that it is built fresh when
// its row runs, and check sees the node after the action has finished.
struct EndCase {
    const char* name;
    std::function<RefPtr<FiniteTimeAction>()> make;
    std::function<void(Node&)> check;
};

TEST_F(Actions, EachActionEndsOnItsExactValue) {
    // Expected values follow from the start state set in the loop below: position (100, 100),
    // opacity 128, scale 1 and rotation 0. A turn to 350 takes the short way, 10 degrees back, and
    // so ends on -10, whereas a turn by 360 keeps its full angle.
    const std::vector<EndCase> cases = {
        {"move-to",
         [] {
             return MoveTo::create(0.5f, {10.3f, -7.7f});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10.3f, -7.7f)); }},
        {"move-by",
         [] {
             return MoveBy::create(0.5f, {10, 20});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(110, 120)); }},
        {"scale-to xy", [] { return ScaleTo::create(0.3f, 2.5f, 0.5f); },
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 2.5f);
             EXPECT_EQ(n.getScaleY(), 0.5f);
         }},
        {"scale-to", [] { return ScaleTo::create(0.3f, 3); },
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 3);
             EXPECT_EQ(n.getScaleY(), 3);
         }},
        {"scale-by", [] { return ScaleBy::create(0.3f, 2, 3); },
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 2);
             EXPECT_EQ(n.getScaleY(), 3);
         }},
        {"rotate-to", [] { return RotateTo::create(0.2f, 90); },
         [](Node& n) { EXPECT_EQ(n.getRotation(), 90); }},
        {"rotate-to short way", [] { return RotateTo::create(0.2f, 350); },
         [](Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), -10); }},
        {"rotate-by", [] { return RotateBy::create(0.2f, 360); },
         [](Node& n) { EXPECT_EQ(n.getRotation(), 360); }},
        {"jump-by",
         [] {
             // Three hops of height 50 end on the base line, so only the x offset of 30 remains.
             return JumpBy::create(1, {30, 0}, 50, 3);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(130, 100)); }},
        {"jump-to",
         [] {
             return JumpTo::create(1, {5, 6}, 50, 2);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(5, 6)); }},
        {"fade-in", [] { return FadeIn::create(0.5f); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"fade-out", [] { return FadeOut::create(0.5f); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"fade-to", [] { return FadeTo::create(0.5f, 100); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 100); }},
        {"tint-to", [] { return TintTo::create(0.5f, 10, 20, 30); },
         [](Node& n) {
             EXPECT_EQ(n.getColor(), (Color3B{10, 20, 30}));
         }},
        {"hide", [] { return Hide::create(); }, [](Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"place",
         [] {
             return Place::create({1, 2});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(1, 2)); }},
        {"sequence",
         [] {
             return Sequence::create(MoveBy::create(0.2f, {1, 0}), MoveBy::create(0.3f, {0, 1}));
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(101, 101)); }},
        {"spawn",
         [] {
             // The parts differ in length: the move is done after 0.2 s and must hold its offset
             // while the scale runs on to 0.5 s.
             return Spawn::create(MoveBy::create(0.2f, {5, 0}), ScaleTo::create(0.5f, 2));
         },
         [](Node& n) {
             EXPECT_EQ(n.getPosition(), Vec2(105, 100));
             EXPECT_EQ(n.getScale(), 2);
         }},
        {"repeat",
         [] {
             return Repeat::create(MoveBy::create(0.1f, {1, 0}), 7);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(107, 100)); }},
        {"eased move",
         [] {
             // This curve leaves the 0 to 1 range near both ends, yet the last step must give the
             // target itself.
             return EaseBackInOut::create(MoveTo::create(0.5f, {7, 8}));
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7, 8)); }},
        {"eased bounce",
         [] {
             return EaseBounceOut::create(MoveTo::create(0.5f, {7, 8}));
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7, 8)); }},
        {"eased elastic", [] { return EaseElasticOut::create(ScaleTo::create(0.15f, 1.15f)); },
         [](Node& n) { EXPECT_EQ(n.getScale(), 1.15f); }},
        {"reverse of move-by",
         [] {
             return MoveBy::create(0.5f, {10, 20})->reverse();
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(90, 80)); }},
        {"reverse of sequence",
         [] {
             // Reversing turns round both the order and the parts: first a scale by 1/2, then a
             // move by (-4, 0), which gives scale 0.5 and x = 96.
             return Sequence::create(MoveBy::create(0.2f, {4, 0}), ScaleBy::create(0.2f, 2))->reverse();
         },
         [](Node& n) {
             EXPECT_EQ(n.getPosition(), Vec2(96, 100));
             EXPECT_EQ(n.getScale(), 0.5f);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = node();
        n->setPosition(100, 100);
        // Neither 0 nor 255, so fade-in and fade-out both have to change it to pass.
        n->setOpacity(128);
        auto a = c.make();
        ASSERT_TRUE(a);
        n->runAction(a);
        // The extra 0.05 s is three frames, so rounding to whole frames cannot leave the action
        // unfinished. Instant actions, with duration 0, get their step from it too.
        seconds(a->getDuration() + 0.05);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        c.check(*n);
    }
}

TEST_F(Actions, EaseCurvesAtSamplePoints) {
    struct Sample {
        const char* name;
        std::function<float(float)> f;
        float at25, at50, at75;
    };
    // The in and out forms of sine, back, bounce and elastic mirror each other, out(t) = 1 - in(1
    // - t): back in at 0.75 is 0.1826 and back out at 0.25 is 0.8174. The rate pair differs: ease
    // in 2 squares t, while ease out 2 takes its root, so 0.25 becomes 0.0625 and 0.5.
    const std::vector<Sample> samples = {
        {"sine in", tween::sineEaseIn, 0.0761205f, 0.2928932f, 0.6173166f},
        {"sine out", tween::sineEaseOut, 0.3826834f, 0.7071068f, 0.9238795f},
        {"sine in-out", tween::sineEaseInOut, 0.1464466f, 0.5f, 0.8535534f},
        {"back in", tween::backEaseIn, -0.0641366f, -0.0876975f, 0.1825903f},
        {"back out", tween::backEaseOut, 0.8174097f, 1.0876975f, 1.0641366f},
        {"back in-out", tween::backEaseInOut, -0.0996818f, 0.5f, 1.0996818f},
        {"bounce in", tween::bounceEaseIn, 0.0273438f, 0.234375f, 0.5273438f},
        {"bounce out", tween::bounceEaseOut, 0.4726562f, 0.765625f, 0.9726562f},
        {"bounce in-out", tween::bounceEaseInOut, 0.1171875f, 0.5f, 0.8828125f},
        {"elastic in", [](float t) { return tween::elasticEaseIn(t, 0.3f); }, -0.0055243f, -0.0156250f,
         0.0883883f},
        {"elastic out", [](float t) { return tween::elasticEaseOut(t, 0.3f); }, 0.9116117f, 1.0156250f,
         1.0055243f},
        {"elastic in-out", [](float t) { return tween::elasticEaseInOut(t, 0.3f); }, -0.0078125f, 0.5f,
         1.0078125f},
        {"ease in 2", [](float t) { return tween::easeIn(t, 2); }, 0.0625f, 0.25f, 0.5625f},
        {"ease out 2", [](float t) { return tween::easeOut(t, 2); }, 0.5f, 0.7071068f, 0.8660254f},
        {"ease in-out 2", [](float t) { return tween::easeInOut(t, 2); }, 0.125f, 0.5f, 0.875f},
    };
    for (auto& s : samples) {
        SCOPED_TRACE(s.name);
        // Curves may leave the range on the way, but must start at 0 and end at 1, or an eased
        // action would jump at its ends.
        EXPECT_NEAR(s.f(0), 0, 1e-5);
        EXPECT_NEAR(s.f(0.25f), s.at25, 1e-4);
        EXPECT_NEAR(s.f(0.5f), s.at50, 1e-4);
        EXPECT_NEAR(s.f(0.75f), s.at75, 1e-4);
        EXPECT_NEAR(s.f(1), 1, 1e-5);
    }
}

TEST_F(Actions, EaseBendsTheTimeOfItsInnerAction) {
    auto n = node();
    n->runAction(EaseSineOut::create(MoveTo::create(1, {100, 0})));
    // Half of the 1 s has passed; the ease turns 0.5 into 0.7071, so x is about 70.7 and not 50.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 100 * tween::sineEaseOut(0.5f), 1e-3);
}

TEST_F(Actions, MoveByStacksWithSetPositionAndWithAnotherMoveBy) {
    auto n = node();
    n->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    n->setPosition(500, 500); // the move goes on from the new place
    frames(30);
    // The second half of the move adds its 30 to the new x of 500. An action that set start plus
    // offset would pull the node back to 60.
    EXPECT_NEAR(n->getPositionX(), 530, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 500, 1e-3);

    auto m = node();
    m->runAction(MoveBy::create(1, {10, 0}));
    m->runAction(MoveBy::create(1, {0, 20}));
    m->runAction(JumpBy::create(1, {5, 0}, 40, 2));
    // The three relative actions run side by side and add up: x is 10 + 5, y is 20 plus a jump
    // that has come back to 0.
    frames(60);
    EXPECT_NEAR(m->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(m->getPositionY(), 20, 1e-3);
}

TEST_F(Actions, BobbingNodeGivenANewPlaceKeepsBobbingAroundIt) {
    auto hand = node();
    hand->setPosition(543, 280);
    auto down = MoveBy::create(0.5f, {0, -5});
    hand->runAction(RepeatForever::create(Sequence::create(down, down->reverse())));
    frames(15);
    // After 15 frames the hand is halfway down, 2.5 below its top. Height 300 therefore counts as
    // 2.5 below a new top, which is why 302.5 is expected at the end of the cycle.
    hand->setPosition(200, 300);
    frames(45); // back at the top of a cycle
    EXPECT_NEAR(hand->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(hand->getPositionY(), 302.5f, 1e-3);
    frames(60);
    EXPECT_NEAR(hand->getPositionY(), 302.5f, 1e-3);
}

TEST_F(Actions, NoDriftAfterTenThousandBobs) {
    auto a = node();
    a->setPosition(543, 280);
    auto b = node();
    b->setPosition(100, 200);
    // Bob A of the treatment scenes and a jump bob under an ease.
    a->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.7f, {0, -20}), MoveBy::create(0.5f, {0, -20})->reverse())));
    b->runAction(RepeatForever::create(EaseBackInOut::create(JumpBy::create(1, {0, 0}, 10, 1))));
    // 10,000 bobs of 1.2 s; big frames to keep the test fast, one period exactly per frame.
    for (int i = 0; i < 10000; ++i)
        director.mainLoop(1.2);
    // Down 20 and up 20 must cancel exactly in each cycle, as even a tiny leftover would be
    // multiplied by 10,000.
    EXPECT_EQ(a->getPosition(), Vec2(543, 280));
    frames(1);
    for (int i = 0; i < 10000; ++i)
        director.mainLoop(1.0);
    // Both long runs are whole numbers of seconds, so the single small frame leaves this 1 s bob
    // just past the start of a cycle. It is then slightly off its base line, hence the wider
    // tolerance in y.
    EXPECT_NEAR(b->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(b->getPositionY(), 200, 0.5);
}

TEST_F(Actions, SixtyFpsBobEndsOnTheSamePlaceEachCycle) {
    auto a = node();
    a->setPosition(543, 280);
    a->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {0, -20}), MoveBy::create(0.5f, {0, 20}))));
    // Unlike the test with one big step per cycle, this one sums 60 small offsets per cycle,
    // 12,000 frames in all, so rounding within a cycle shows up.
    for (int cycle = 0; cycle < 200; ++cycle)
        frames(60);
    EXPECT_NEAR(a->getPositionY(), 280, 1e-3);
}

// A looping sequence takes a shorter path on frames that stay within one part; each frame must still
// set exactly what the sequence's own update sets, across parts, call-backs and uneven frames.
TEST_F(Actions, RepeatForeverSequenceSetsWhatTheSequenceItselfSets) {
    struct Case {
        const char* name;
        // Called twice per case with different counters, so that the looped sequence and the
        // reference count their call-backs apart.
        std::function<RefPtr<Sequence>(int& calls)> make;
        int minCalls; // of its call-back over the run
    };
    const Case cases[] = {
        {"moves",
         [](int&) {
             return Sequence::create(MoveBy::create(0.4f, {0, -20}), MoveBy::create(0.4f, {0, 20}));
         },
         0},
        {"scale and ease",
         [](int&) {
             return Sequence::create(ScaleTo::create(0.35f, 1.15f),
                                     EaseSineOut::create(ScaleTo::create(0.5f, 1.0f)));
         },
         0},
        {"fades, delay, call-back",
         [](int& calls) {
             return Sequence::create(FadeTo::create(0.3f, 100), DelayTime::create(0.1f),
                                     CallFunc::create([&calls] { ++calls; }), FadeIn::create(0.45f));
         },
         45},
    };
    // Uneven on purpose: 0.5 s can skip over whole parts, and 0 must change nothing. The nine
    // steps add up to about 0.94 s, so 400 frames cover about 41.7 s, or 49 cycles of the 0.85 s
    // sequence with the call-back. The required 45 proves that the call-back really ran.
    const float dts[] = {1.0f / 60, 1.0f / 30, 0.007f, 0.25f, 1.0f / 60, 0.5f, 0.0f, 1.0f / 60, 0.1f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0, refCalls = 0;
        auto looped = node();
        auto ref = node();
        looped->setPosition(100, 200);
        ref->setPosition(100, 200);
        looped->runAction(RepeatForever::create(c.make(calls)));
        // The reference: the sequence stepped by hand as a loop steps it, through its own update.
        auto body = c.make(refCalls);
        const double cycle = body->getDuration();
        body->startWithTarget(ref.get());
        double e = 0;
        for (int f = 0; f < 400; ++f) {
            float dt = dts[f % std::size(dts)];
            // The manager is stepped directly so that the looped node and the reference get the
            // same float step. The reference is never handed to the manager; its sequence moves
            // only through the calls below.
            director.getActionManager()->update(dt);
            e += dt;
            while (e >= cycle) {
                // A cycle is closed at exactly 1 before the restart, so its last parts and
                // call-backs are not lost, and the time left over goes into the next one. With a
                // 0.85 s cycle, 0.7 + 0.25 leaves 0.1 s, and the new cycle is set to about 0.12.
                body->update(1);
                body->stop();
                e -= cycle;
                body->startWithTarget(ref.get());
            }
            body->update(static_cast<float>(e / cycle));
            // Exact equality, without tolerance: the shorter path has to produce the same floats,
            // not merely close ones.
            ASSERT_EQ(looped->getPosition(), ref->getPosition()) << "frame " << f;
            ASSERT_EQ(looped->getScaleX(), ref->getScaleX()) << "frame " << f;
            ASSERT_EQ(looped->getOpacity(), ref->getOpacity()) << "frame " << f;
            ASSERT_EQ(calls, refCalls) << "frame " << f;
        }
        EXPECT_GE(refCalls, c.minCalls);
    }
}

TEST_F(Actions, SequenceRunsCallbacksInOrderAndAtTheRightFrame) {
    auto n = node();
    std::vector<int> order;
    n->runAction(Sequence::create(CallFunc::create([&] { order.push_back(1); }), DelayTime::create(0.5f),
                                  CallFunc::create([&] { order.push_back(2); }), nullptr));
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    // Now 29 frames, or 0.483 s, have run: one frame short of the delay's end.
    frames(28);
    EXPECT_EQ(order, (std::vector<int>{1}));
    frames(1); // 30 frames = 0.5 s
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Float durations summed in a long sequence can round below the start of its last part; the end
// must still reach the trailing call-back and the exact final position.
TEST_F(Actions, LongSequenceReachesItsTrailingCallbackExactly) {
    auto n = node();
    n->setPosition(0, 0);
    bool called = false;
    n->runAction(Sequence::create(MoveBy::create(0.2f, {10, 0}), DelayTime::create(1.5f),
                                  MoveBy::create(0.2f, {10, 0}), DelayTime::create(1.0f),
                                  MoveTo::create(0.2f, {50, 5}), DelayTime::create(1.0f),
                                  CallFunc::create([&] { called = true; })));
    // The parts take 4.1 s together, so 5 s leaves ample time. The move-to ends on (50, 5)
    // whatever the two earlier moves added.
    frames(60 * 5);
    EXPECT_TRUE(called);
    EXPECT_EQ(n->getPosition(), Vec2(50, 5));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SequenceKeepsItsPartsInOrderWithoutTheNullOnes) {
    auto move = MoveBy::create(0.25f, {1, 0});
    auto wait = DelayTime::create(0.5f);
    auto fade = FadeIn::create(0.25f);
    // A null does not end the list: the first one stands before wait and fade, and both must still
    // be there.
    auto seq = Sequence::create(move, nullptr, wait, fade, nullptr);
    auto parts = seq->getActions();
    ASSERT_EQ(parts.size(), 3u);
    // The sequence hands back the very objects it was given, not copies.
    EXPECT_EQ(parts[0].get(), move.get());
    EXPECT_EQ(parts[1].get(), wait.get());
    EXPECT_EQ(parts[2].get(), fade.get());
    EXPECT_FLOAT_EQ(seq->getDuration(), 1.0f);
    auto back = seq->reverse();
    ASSERT_TRUE(back);
    auto reversed = back->getActions();
    ASSERT_EQ(reversed.size(), 3u);
    // The last part comes first and is itself reversed, so the fade-in has become a fade-out.
    EXPECT_TRUE(dynamic_cast<FadeOut*>(reversed[0].get()));
    EXPECT_TRUE(dynamic_cast<DelayTime*>(reversed[1].get()));
    EXPECT_TRUE(dynamic_cast<MoveBy*>(reversed[2].get()));
    // Clones are fresh parts of the same kinds.
    auto copy = seq->clone()->getActions();
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_NE(copy[0].get(), move.get());
    EXPECT_TRUE(dynamic_cast<FadeIn*>(copy[2].get()));
}

TEST_F(Actions, ZeroDurationFinishesInOneStepAndNegativeIsZeroAndLogged) {
    auto n = node();
    n->runAction(MoveTo::create(0, {5, 5}));
    // The negative duration is reported on creation or start, before any frame runs, and the
    // action then behaves like the zero-length one above.
    n->runAction(ScaleTo::create(-2, 3));
    EXPECT_TRUE(logged("treated as 0"));
    EXPECT_EQ(n->getPosition(), Vec2(0, 0)); // nothing before the first step
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
    EXPECT_EQ(n->getScale(), 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // A zero-length sequence of instants runs through at once.
    int calls = 0;
    n->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), CallFunc::create([&] { ++calls; })));
    frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(Actions, RepeatCountsOfZeroOrLessDoNothing) {
    auto n = node();
    int calls = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 0));
    n->runAction(Repeat::create(MoveBy::create(0.1f, {1, 0}), -3));
    // A missing inner action counts as nothing to do as well; it must neither crash nor stay in
    // the running list.
    n->runAction(Repeat::create(nullptr, 4));
    frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    // An instant takes no time, so the three repeats all fit into a single frame.
    frames(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(Actions, HugeRepeatCountRunsItsWholeDuration) {
    auto n = node();
    // The count needs 64 bits: cut to a signed 32-bit int it would turn negative, and a negative
    // count does nothing.
    auto r = Repeat::create(MoveBy::create(1, {1, 0}), 4000000000LL);
    EXPECT_GT(r->getDuration(), 3.9e9f);
    n->runAction(r);
    for (int i = 0; i < 200; ++i)
        director.mainLoop(5000.25); // far past where a float clock stalls
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // 200 steps of 5000.25 s make 1,000,050 s at one unit per second. A float near a million has
    // steps of 1/16, so the tolerance is a whole unit.
    EXPECT_NEAR(n->getPositionX(), 1000050, 1);
}

TEST_F(Actions, StopOneAllAndByTag) {
    auto n = node();
    auto a = n->runAction(MoveBy::create(1, {60, 0}));
    auto b = MoveBy::create(1, {0, 60});
    b->setTag(7);
    n->runAction(b);
    n->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(n->getActionByTag(7), b.get());
    frames(30);
    // Stopping leaves the node where it is: both moves halt halfway at 30, while the rotation, not
    // stopped, goes on to 60.
    n->stopAction(a);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 30, 1e-3);
    EXPECT_NEAR(n->getRotation(), 60, 1e-3);
    n->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->stopActionByTag(99); // nothing to stop
    // Stopping null is allowed and does nothing.
    n->stopAction(nullptr);
}

TEST_F(Actions, RemovedTargetStopsItsActionsAndIsReleased) {
    auto n = node();
    auto child = Node::create();
    n->addChild(child);
    child->runAction(MoveBy::create(1, {10, 0}));
    n->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    frames(2);
    // Removing the parent takes the whole subtree off the stage, so the child's action must go
    // too, although the child itself was not removed from n.
    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    Node* raw = child.get();
    EXPECT_EQ(raw->referenceCount(), 2); // the parent and this test, no action manager
    frames(2);
}

TEST_F(Actions, NodeRemovedFromInsideItsOwnActionAndCallback) {
    int calls = 0;
    {
        auto n = node();
        // Once the node has removed itself, the rest of its sequence must not run: calls stays at
        // 1, and the second call-back would make it 2.
        n->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                          ++calls;
                                          self->removeFromParent();
                                      }),
                                      CallFunc::create([&] { ++calls; })));
        auto m = node();
        m->runAction(Sequence::create(MoveBy::create(0.1f, {1, 0}), RemoveSelf::create()));
        auto k = node();
        // The lambda holds a plain pointer. A counted one would close a ring from node to action
        // to lambda and back, so the node could never be freed unless its actions were stopped.
        k->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.05f), CallFunc::create([k = k.get()] { k->stopAllActions(); }))));
    }
    // The test's own pointers ended with the block, so the removals happen with no reference from
    // here to keep the nodes alive. Twelve frames are 0.2 s, past both the 0.1 s and the 0.05 s
    // waits.
    frames(12);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u); // only k is left
    frames(5);
    EXPECT_EQ(director.getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, CallbackStopsAnotherNodesActionsAndRunsNew) {
    auto a = node();
    auto b = node();
    b->runAction(MoveBy::create(1, {100, 0}));
    // The manager is in the middle of its update when this runs. It must cope with another node's
    // actions vanishing and with a new action joining the very node it is stepping.
    a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                      b->stopAllActions();
                                      b->removeFromParent();
                                      a->runAction(MoveBy::create(0.1f, {5, 0}));
                                  })));
    // Half a second covers the 0.1 s wait and the 0.1 s move started by the call-back.
    frames(30);
    EXPECT_EQ(a->getPositionX(), 5);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(Actions, ActionsOfANodeNotYetOnStageWaitUntilItEnters) {
    auto n = Node::create();
    n->runAction(MoveBy::create(0.5f, {10, 0}));
    // Twice the action's length passes off stage, and none of it may count.
    frames(60);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    // The action starts from its beginning on entry, so it needs its full 30 frames to reach 10.
    frames(30);
    EXPECT_EQ(n->getPositionX(), 10);
}

TEST_F(Actions, CloneIsFreshAndReverseIsNullForToActions) {
    auto move = MoveBy::create(0.5f, {3, 4});
    auto n1 = node(), n2 = node();
    n1->runAction(move);
    frames(10);
    // The clone is taken 10 frames into the run. It must start from zero and not from the
    // original's progress, so it uses exactly the 30 frames below to cover the whole (3, 4).
    n2->runAction(move->clone());
    frames(30);
    EXPECT_EQ(n1->getPosition(), Vec2(3, 4));
    EXPECT_EQ(n2->getPosition(), Vec2(3, 4));
    EXPECT_FALSE(MoveTo::create(1, {0, 0})->reverse());
    // One part without a reverse leaves the whole sequence without one.
    EXPECT_FALSE(Sequence::create(MoveTo::create(1, {0, 0}))->reverse());
    EXPECT_TRUE(logged("no reverse"));
    // Running an action that already runs is refused.
    auto r = RotateBy::create(1, 10);
    n1->runAction(r);
    n2->runAction(r);
    EXPECT_EQ(n2->getNumberOfRunningActions(), 0u);
    // Eases reverse into their mirror.
    auto rev = EaseSineIn::create(MoveBy::create(1, {1, 0}))->reverse();
    EXPECT_TRUE(dynamic_cast<EaseSineOut*>(rev.get()));
    // Raising to the power 3 is undone by the power 1/3, so the reverse is again an EaseIn, with
    // the inverted rate; the unchecked cast below relies on that type.
    auto rate = EaseIn::create(MoveBy::create(1, {1, 0}), 3)->reverse();
    EXPECT_FLOAT_EQ(static_cast<EaseIn*>(rate.get())->getRate(), 1.0f / 3);
}

TEST_F(Actions, BlinkAndShowHideFadeInOut) {
    auto n = node();
    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create()));
    frames(1);
    EXPECT_FALSE(n->isVisible());
    // The wait takes six frames, so seven in all leave one to spare for the Show.
    frames(6);
    EXPECT_TRUE(n->isVisible());
    n->setOpacity(200);
    n->runAction(FadeIn::create(1));
    frames(1);
    // One frame of sixty gives about 255 / 60 = 4; a fade from the current 200 would already be
    // above 200.
    EXPECT_LT(n->getOpacity(), 10); // the classic fade-in starts from transparent
    frames(59);
    EXPECT_EQ(n->getOpacity(), 255);
    n->runAction(Blink::create(1, 5));
    frames(30);
    frames(30);
    // Blinking toggles visibility on the way, but must leave the node shown when it ends.
    EXPECT_TRUE(n->isVisible());
}

} // namespace
} // namespace engine::test
