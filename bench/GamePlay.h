#pragma once
// Plays headless scripts on the whole game in this process, for the whole-game figures: wall time,
// frames, the cost of each frame by running scene, and the decoded size of the pictures held.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gamebench {

struct SceneFrames {
    std::vector<double> seconds; // wall time of each frame while the scene ran
    double mean() const;
    double percentile(double p) const; // p in 0..1
};

struct PlayResult {
    int64_t frames = 0;
    double wallSeconds = 0;                     // the whole run, services made and torn down included
    std::map<std::string, SceneFrames> byScene; // frames under a transition are left out
    size_t peakTextureBytes = 0;
    int failedExpectations = 0;
};

// `offscreen`: a software renderer drawing at the device size (768 × 1024) every frame; otherwise
// the null renderer. Screenshot commands are left out either way.
PlayResult playScript(const std::string& path, bool offscreen);

// The device a script is written for ("# device: WxH" among its first lines; default 768 × 1024).
void scriptDevice(const std::string& path, int& width, int& height);

// Game time the script asks for (waits, frames, drags), in frames.
int64_t scriptFrames(const std::string& path);

// The walkthrough scripts of tests/e2e (the screens' flows and the phases), in name order.
std::vector<std::string> walkthroughScripts();

// "holds" or "MISSED", as every figure of the benchmarks reads.
const char* verdict(bool holds);

} // namespace gamebench
