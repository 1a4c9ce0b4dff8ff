/*
 * Turns finger landings, moves, lifts and passing time into a passed or closed gesture. Two
 * fingers landing on the circle take the state from Idle through Waiting to Holding, and advance()
 * passes the try once the hold has lasted long enough. Breaches go through spoil(), which counts
 * them and decides whether another try is possible. All times must come from one clock, since the
 * hold is measured as a difference from holdStart_.
 */
#include "components/ParentalGateHold.h"

#include <algorithm>

namespace {
// Frames of 1/60 s add up to a little less than the hold time they make.
constexpr double kTimeSlack = 1e-6;
} // namespace

ParentalGateHold::ParentalGateHold(engine::Vec2 centre, float radius)
    : ParentalGateHold(centre, radius, Rules{}) {}

ParentalGateHold::ParentalGateHold(engine::Vec2 centre, float radius, Rules rules)
    : centre_(centre), radius_(radius), rules_(rules) {}

bool ParentalGateHold::onTarget(engine::Vec2 point) const {
    return (point - centre_).length() <= radius_;
}

// Measured from the landing point, not the last position, so slow drift adds up: with radius 100
// and stillness 0.35 the limit is about 35.
bool ParentalGateHold::stillEnough(const Finger& finger, engine::Vec2 point) const {
    return (point - finger.landed).length() <= radius_ * rules_.stillness;
}

void ParentalGateHold::spoil() {
    ++failed_;
    if (failed_ >= rules_.triesAllowed) {
        state_ = State::Closed;
        fingers_.clear();
        return;
    }
    // With no finger left down, no later lift could end Spoiled, so the next try opens at once.
    state_ = fingers_.empty() ? State::Idle : State::Spoiled;
}

void ParentalGateHold::began(int id, engine::Vec2 point, double now) {
    if (finished() || fingers_.count(id)) return;
    // Recorded before the switch so that spoil() counts this finger as down and waits for its
    // lift.
    fingers_[id] = Finger{point};
    switch (state_) {
    case State::Idle:
        if (onTarget(point))
            state_ = State::Waiting;
        else
            spoil();
        break;
    case State::Waiting:
        if (onTarget(point)) {
            state_ = State::Holding;
            holdStart_ = now;
        } else {
            spoil();
        }
        break;
    case State::Holding:
        spoil(); // a third finger
        break;
    case State::Spoiled:
    case State::Passed:
    case State::Closed:
        break;
    }
}

void ParentalGateHold::moved(int id, engine::Vec2 point, double now) {
    advance(now);
    auto it = fingers_.find(id);
    if (finished() || it == fingers_.end()) return;
    if ((state_ == State::Waiting || state_ == State::Holding) &&
        (!onTarget(point) || !stillEnough(it->second, point)))
        spoil();
}

void ParentalGateHold::ended(int id, double now) {
    // Time is settled first: a lift 2.1 s into a 2 s hold passes instead of spoiling the try.
    advance(now);
    if (finished() || fingers_.erase(id) == 0) return;
    if (state_ == State::Waiting || state_ == State::Holding)
        spoil();
    else if (state_ == State::Spoiled && fingers_.empty())
        state_ = State::Idle;
}

void ParentalGateHold::advance(double now) {
    if (state_ == State::Holding && now - holdStart_ >= rules_.holdSeconds - kTimeSlack) {
        state_ = State::Passed;
        fingers_.clear();
    }
}

float ParentalGateHold::progress(double now) const {
    if (state_ == State::Passed) return 1;
    if (state_ != State::Holding) return 0;
    return static_cast<float>(std::clamp((now - holdStart_) / rules_.holdSeconds, 0.0, 1.0));
}
