#pragma once
// Plays headless scripts on the whole game in this process, for the whole-game figures: wall time,
// frames, the cost of each frame by running scene, and the decoded size of the pictures held.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gamebench {

struct SceneFrames {
    std::vector<double> seconds; // wall time of each frame while the scene ran
    double mean() const;
    double percentile(double p) const; // p in 0..1
    double worst() const;
};

using Clock = std::chrono::steady_clock;

struct PlayResult {
    int64_t frames = 0;
    double wallSeconds = 0; // the whole run, services made and torn down included
    // Drawn runs only: every frame after the first, entries and transitions included, under the
    // scene on show (a transition's incoming scene). A frame's time runs from the end of the one
    // before, so the script's input between them is in it. Frames run as fast as they can, except
    // while pictures are on their way to the cache: then each lasts at least 1/60 s (time spent
    // waiting is not counted), as on a device's display.
    std::map<std::string, SceneFrames> byScene;
    double launchSeconds = 0;          // services made and launched, and the first frame
    double firstTitleFrameSeconds = 0; // from the start to the end of the title's first frame
    Clock::time_point start;
    size_t peakTextureBytes = 0;
    size_t firstFrameRssBytes = 0; // resident size once the first frame is drawn (Linux; else 0)
    size_t misses = 0;   // pictures asked for while still on their way
    size_t onDemand = 0; // pictures asked for that no list named
    int failedExpectations = 0;
};

// `offscreen`: a software renderer drawing at the device size (768 × 1024) every frame; otherwise
// the null renderer. `loadAhead` false loads every picture when first asked for. Screenshot
// commands are left out either way.
PlayResult playScript(const std::string& path, bool offscreen, bool loadAhead);

// The device a script is written for ("# device: WxH" among its first lines; default 768 × 1024).
void scriptDevice(const std::string& path, int& width, int& height);

// Game time the script asks for (waits, frames, drags), in frames.
int64_t scriptFrames(const std::string& path);

// The walkthrough scripts of tests/e2e (the screens' flows and the phases), in name order.
std::vector<std::string> walkthroughScripts();

// "holds" or "MISSED", as every figure of the benchmarks reads.
const char* verdict(bool holds);

} // namespace gamebench
