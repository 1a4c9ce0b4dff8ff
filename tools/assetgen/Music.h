#pragma once
// The looping tunes, as sox effect chains per track (one synth per note, chained with ":").

#include <string>
#include <vector>

namespace assetgen {

struct Tune {
    double beat = 0.5;                            // seconds per beat
    std::vector<std::vector<std::string>> tracks; // sox arguments after the output file, per track
    double length = 0;                            // seconds; every track has exactly this length
};

// Known tunes: "title" (bright) and "calm" (the level screen and the scenes). Empty when unknown.
Tune tune(const std::string& name);

} // namespace assetgen
