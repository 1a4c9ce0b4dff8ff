#pragma once
// The grown-up's gesture of the parental gate, as a state machine on given times: exactly two fingers
// that land on the round target and stay there, still, for the hold time. Lifting one early, a third
// finger, a finger off the target or wandering, or a touch that starts off the target spoils the try;
// the fingers still down must all lift before the next try, and the third spoiled try closes the gate.
// Points are in the target's own space, where it is a circle.

#include "engine/base/Math.h"

#include <map>

class ParentalGateHold {
public:
    struct Rules {
        double holdSeconds = 2.0;
        int triesAllowed = 3;
        // How far a finger may wander from where it landed, as a part of the target's radius.
        float stillness = 0.35f;
    };
    enum class State {
        Idle,    // no finger down
        Waiting, // one finger on the target, waiting for the second
        Holding, // two fingers on the target: the ring fills
        Spoiled, // the try failed; waiting for the fingers still down to lift
        Passed,
        Closed, // the last try failed
    };

    ParentalGateHold(engine::Vec2 centre, float radius);
    ParentalGateHold(engine::Vec2 centre, float radius, Rules rules);

    // Touches by id; ids this machine did not see land are ignored when they move or lift.
    void began(int id, engine::Vec2 point, double now);
    void moved(int id, engine::Vec2 point, double now);
    void ended(int id, double now);
    // Time passes: a hold that has lasted long enough passes.
    void advance(double now);

    State state() const { return state_; }
    bool finished() const { return state_ == State::Passed || state_ == State::Closed; }
    // 0..1: how full the ring is (0 unless holding).
    float progress(double now) const;
    int failedTries() const { return failed_; }

private:
    struct Finger {
        engine::Vec2 landed;
    };
    bool onTarget(engine::Vec2 point) const;
    bool stillEnough(const Finger& finger, engine::Vec2 point) const;
    void spoil();

    engine::Vec2 centre_;
    float radius_;
    Rules rules_;
    State state_ = State::Idle;
    std::map<int, Finger> fingers_;
    double holdStart_ = 0;
    int failed_ = 0;
};
