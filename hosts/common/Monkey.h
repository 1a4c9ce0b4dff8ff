#pragma once
// Random input for robustness runs: taps (aimed at what is on screen, or anywhere), drags,
// multi-finger touches, the back key, background and foreground, surface re-creation, host callbacks
// with random text and random waits, played through the script runner as script commands.

#include "engine/base/Math.h"
#include "hosts/common/Script.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace host {

class ScriptRunner;

// On-screen boxes of the nodes under `root` (itself included), in world (design) points: what the
// monkey aims its taps and drags at. Parked nodes and empty boxes are left out.
std::vector<engine::Rect> screenTargets(const engine::Node& root, const engine::Rect& screen);

class MonkeyEvents {
public:
    // `device` is the surface size in pixels (re-created surfaces mostly keep it).
    MonkeyEvents(uint32_t seed, engine::Size design, int deviceWidth, int deviceHeight);
    // One event as script commands, aimed at `targets` where it touches.
    std::vector<Command> next(const std::vector<engine::Rect>& targets);

private:
    engine::Vec2 anywhere();
    engine::Vec2 aimed(const std::vector<engine::Rect>& targets);
    engine::Vec2 point(const std::vector<engine::Rect>& targets);
    std::string hostText();
    void multiTouch(const std::vector<engine::Rect>& targets, std::vector<Command>& out);
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    std::mt19937 rng_;
    engine::Size design_;
    int deviceWidth_, deviceHeight_;
};

struct MonkeySummary {
    long events = 0;
    int64_t frames = 0;                    // frames the runner has stepped in all (script included)
    std::vector<std::string> screens;      // running scenes' names in the order first reached
    bool stopped = false;                  // the runner stopped early (its time limit)
    long gatesOpened = 0, gatesPassed = 0; // parental gates during the random events
};

// Plays `events` random events on the game the runner drives. `keepToScene` leaves out the ways out
// of a treatment scene (the back key, touches that start on the settings row) and the host's callbacks.
MonkeySummary runMonkey(ScriptRunner& runner, long events, uint32_t seed, int deviceWidth, int deviceHeight,
                        bool keepToScene = false);

// "monkey: N events, F frames (S s of game time), K screens: A B C".
std::string formatMonkeySummary(const MonkeySummary& summary);
// "monkey: parental gate opened N times, passed M".
std::string formatMonkeyGates(const MonkeySummary& summary);

} // namespace host
