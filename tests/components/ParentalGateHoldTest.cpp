// The parental gate's gesture on given times: what passes, what spoils a try, and the third spoiled
// try closing the gate.

#include "components/ParentalGateHold.h"
#include "tests/support/NamedCases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using State = ParentalGateHold::State;
using engine::Vec2;

// A target of radius 100 at (120, 120); fingers wander at most 35 from where they landed.
constexpr Vec2 kCentre{120, 120};
// The first three points lie 20 to 30 from the centre, well inside the target. kOff is 140 away
// and outside it.
constexpr Vec2 kA{100, 120}, kB{140, 125}, kC{120, 90};
constexpr Vec2 kOff{260, 120};

// One input for the gesture. Times are absolute seconds and must not go backwards within a case;
// the point matters for Down and Move only.
struct Step {
    enum Kind { Down, Move, Up, Time } kind;
    double at;
    int id = 0;
    Vec2 point{};
};
Step down(double at, int id, Vec2 p) {
    return {Step::Down, at, id, p};
}
Step move(double at, int id, Vec2 p) {
    return {Step::Move, at, id, p};
}
Step up(double at, int id) {
    return {Step::Up, at, id, {}};
}
Step time(double at) {
    return {Step::Time, at, 0, {}};
}

// The state and the number of spoiled tries expected after the last step.
struct Case {
    const char* name;
    std::vector<Step> steps;
    State state;
    int failed;
};
// GoogleTest finds this by argument lookup, so it must stay in the same namespace as Case. A
// failure then shows the name of the case.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Time in steps of 1/60 s up to `until`, as frames bring it.
std::vector<Step> frames(double from, double until) {
    // The first entry is one frame after the start. The small tolerance in the loop keeps the last
    // frame when rounding puts it a hair past the end: 0 to 2.0 gives 120 entries.
    std::vector<Step> out;
    for (int f = 1; from + f / 60.0 <= until + 1e-9; ++f)
        out.push_back(time(from + f / 60.0));
    return out;
}
// Appends the second list to a copy of the first. Nothing is sorted, so the left steps must be the
// earlier ones.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A tap every 0.1 s, each held for 0.05 s, with three finger ids in turn. Every tap is a spoiled
// try of its own, so the third closes the gate and the other nine of twelve must not raise the
// count.
std::vector<Step> tapStorm(int taps) {
    std::vector<Step> out;
    for (int i = 0; i < taps; ++i) {
        out.push_back(down(i * 0.1, i % 3, i % 2 ? kA : kB));
        out.push_back(up(i * 0.1 + 0.05, i % 3));
    }
    return out;
}

class ParentalGateHoldCases : public ::testing::TestWithParam<Case> {};

TEST_P(ParentalGateHoldCases, EndsInItsState) {
    const Case& c = GetParam();
    // Each case gets a fresh gate, so no spoiled tries carry over.
    ParentalGateHold hold(kCentre, 100);
    for (const Step& s : c.steps) {
        switch (s.kind) {
        case Step::Down:
            hold.began(s.id, s.point, s.at);
            break;
        case Step::Move:
            hold.moved(s.id, s.point, s.at);
            break;
        case Step::Up:
            hold.ended(s.id, s.at);
            break;
        case Step::Time:
            hold.advance(s.at);
            break;
        }
    }
    EXPECT_EQ(static_cast<int>(hold.state()), static_cast<int>(c.state));
    EXPECT_EQ(hold.failedTries(), c.failed);
}

// The 2 s count from the landing of the second finger: down at 0.5 s, it has held only 1.99 s at
// 2.49 s. A spoiled try stays Spoiled while a finger is down and becomes Idle when all are lifted,
// but the third closes the gate at once. Wandering is measured from the landing point: a tremor of
// (20, -20) is about 28 and passes, while a slide from x 100 to 180 is 80 and spoils, although it
// ends inside the target.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ParentalGateHoldCases,
    ::testing::Values(
        Case{"TwoFingersFor2sPass", std::vector<Step>{down(0, 1, kA), down(0, 2, kB)} + frames(0, 2.0),
             State::Passed, 0},
        Case{"SecondFingerLaterCountsFromItsLanding",
             std::vector<Step>{down(0, 1, kA), down(0.5, 2, kB), time(2.49)}, State::Holding, 0},
        Case{"TwoFingersFor1_99sThenLiftedFail",
             std::vector<Step>{down(0, 1, kA), down(0, 2, kB), time(1.99), up(1.99, 1), up(1.99, 2)},
             State::Idle, 1},
        Case{"OneFingerHeldLongNeverPasses", std::vector<Step>{down(0, 1, kA)} + frames(0, 10),
             State::Waiting, 0},
        Case{"OneFingerLiftedIsASpoiledTry", std::vector<Step>{down(0, 1, kA), up(3, 1)}, State::Idle, 1},
        Case{"SmallTremorIsStill",
             std::vector<Step>{down(0, 1, kA), down(0, 2, kB), move(1, 1, kA + Vec2{20, -20}), time(2)},
             State::Passed, 0},
        Case{"FingerMovedOffTheTargetSpoils",
             std::vector<Step>{down(0, 1, kA), down(0, 2, kB), move(1, 2, kOff), time(2.5)}, State::Spoiled,
             1},
        Case{"FingerSlidingAcrossTheTargetSpoils",
             std::vector<Step>{down(0, 1, kA), down(0, 2, kB), move(1, 1, kCentre + Vec2{60, 0}), time(2.5)},
             State::Spoiled, 1},
        Case{"ThirdFingerSpoils",
             std::vector<Step>{down(0, 1, kA), down(0, 2, kB), down(1, 3, kC), time(2.5)}, State::Spoiled, 1},
        Case{"ThirdFingerOffTheTargetSpoilsToo",
             std::vector<Step>{down(0, 1, kA), down(0, 2, kB), down(1, 3, kOff), time(2.5)}, State::Spoiled,
             1},
        Case{"FirstFingerOffTheTargetSpoils", std::vector<Step>{down(0, 1, kOff)}, State::Spoiled, 1},
        Case{"SecondFingerOffTheTargetSpoils", std::vector<Step>{down(0, 1, kA), down(0.2, 2, kOff), time(3)},
             State::Spoiled, 1},
        Case{"LiftAndRetouchDoesNotResumeTheHold",
             std::vector<Step>{down(0, 1, kA), down(0, 2, kB), time(1.5), up(1.5, 2), down(1.6, 2, kB),
                               time(4)},
             State::Spoiled, 1},
        Case{"AfterAllFingersLiftANewTryCanPass",
             std::vector<Step>{down(0, 1, kA), down(0, 2, kB), up(1, 1), up(1.2, 2), down(2, 1, kA),
                               down(2, 2, kB), time(4)},
             State::Passed, 1},
        Case{"TapStormClosesAfterThreeTries", tapStorm(12), State::Closed, 3},
        Case{"TwoFingerTapsCloseAfterThree",
             std::vector<Step>{down(0, 1, kA), down(0, 2, kB), up(0.1, 1), up(0.1, 2), down(0.3, 1, kA),
                               down(0.3, 2, kB), up(0.4, 2), up(0.4, 1), down(0.6, 1, kA), down(0.6, 2, kB),
                               up(0.7, 1), time(5)},
             State::Closed, 3},
        Case{"NothingPassesOnceClosed",
             tapStorm(3) + std::vector<Step>{down(1, 1, kA), down(1, 2, kB), time(5)}, State::Closed, 3},
        Case{"MovesAndLiftsOfUnknownFingersAreIgnored",
             std::vector<Step>{move(0, 7, kOff), up(0.1, 7), down(0.2, 1, kA), down(0.2, 2, kB), up(0.5, 9),
                               time(2.2)},
             State::Passed, 0}),
    testsupport::ByName());

TEST(ParentalGateHold, TheRingFillsWithTheHoldAndEmptiesWhenItIsSpoiled) {
    ParentalGateHold hold(kCentre, 100);
    EXPECT_FLOAT_EQ(hold.progress(0), 0);
    hold.began(1, kA, 0);
    EXPECT_FLOAT_EQ(hold.progress(1), 0) << "one finger fills nothing";
    // The ring starts with this landing at 1 s, not with the first finger. At 2 s it is therefore
    // (2 − 1) / 2 = 0.5 full, and at 2.5 s 0.75.
    hold.began(2, kB, 1);
    EXPECT_FLOAT_EQ(hold.progress(2), 0.5f);
    EXPECT_FLOAT_EQ(hold.progress(2.5), 0.75f);
    // Lifting after 1.5 s of holding spoils the try, so the ring drops to zero instead of keeping
    // its 0.75.
    hold.ended(1, 2.5);
    EXPECT_FLOAT_EQ(hold.progress(2.6), 0);
}

TEST(ParentalGateHold, ALiftAfterTheHoldTimeStillPasses) {
    // No frame ran between reaching 2 s and the lift: the hold was long enough all the same.
    ParentalGateHold hold(kCentre, 100);
    hold.began(1, kA, 0);
    hold.began(2, kB, 0);
    // No advance() call came before, so ended() itself must compare the hold time before it counts
    // the lift as a spoiled try. Exactly 2.0 s is enough.
    hold.ended(1, 2.0);
    EXPECT_EQ(hold.state(), State::Passed);
}

} // namespace
