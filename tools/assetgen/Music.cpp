#include "tools/assetgen/Music.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace assetgen {

namespace {

struct Note {
    const char* pitch; // sox note name, or "R" for a rest
    double beats;
};

std::string seconds(double s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", s);
    return buffer;
}

// Each note fades out before the next starts, so the loop point (the end of the last note) is
// silent-quiet and the tune repeats without a click.
std::vector<std::string> track(const std::vector<Note>& notes, double beat, const std::string& voice,
                               double gain_db, double& length) {
    std::vector<std::string> args;
    length = 0;
    bool first = true;
    for (const Note& n : notes) {
        double d = n.beats * beat;
        length += d;
        if (!first) args.push_back(":");
        first = false;
        args.insert(args.end(), {"synth", seconds(d)});
        if (std::string(n.pitch) == "R") {
            args.insert(args.end(), {"sine", "440", "vol", "0"});
            continue;
        }
        args.insert(args.end(), {voice, n.pitch, "fade", "0.01", seconds(d), seconds(std::min(d * 0.6, 0.25)),
                                 "gain", seconds(gain_db)});
    }
    return args;
}

} // namespace

Tune tune(const std::string& name) {
    Tune t;
    std::vector<Note> melody, bass, bells;
    if (name == "title") {
        t.beat = 0.5;
        melody = {{"E5", 1}, {"G5", 1}, {"A5", 1}, {"G5", 1}, {"E5", 1}, {"D5", 1}, {"C5", 2},
                  {"D5", 1}, {"E5", 1}, {"G5", 1}, {"E5", 1}, {"D5", 2}, {"R", 2},  {"E5", 1},
                  {"G5", 1}, {"A5", 1}, {"C6", 1}, {"B5", 1}, {"A5", 1}, {"G5", 2}, {"A5", 1},
                  {"G5", 1}, {"E5", 1}, {"D5", 1}, {"C5", 3}, {"R", 1}};
        bass = {{"C3", 2}, {"G2", 2}, {"A2", 2}, {"F2", 2}, {"C3", 2}, {"G2", 2}, {"G2", 4},
                {"C3", 2}, {"E3", 2}, {"F3", 2}, {"C3", 2}, {"F2", 2}, {"G2", 2}, {"C3", 4}};
        for (int i = 0; i < 16; ++i)
            bells.push_back({i % 4 == 3 ? "E6" : "G6", 0.5}), bells.push_back({"R", 1.5});
    } else if (name == "calm") {
        t.beat = 0.6;
        melody = {{"C5", 1}, {"F5", 1}, {"A5", 1}, {"F5", 1},  {"G5", 1}, {"A5", 1}, {"F5", 2},
                  {"D5", 1}, {"F5", 1}, {"A5", 1}, {"G5", 1},  {"F5", 2}, {"C5", 2}, {"A4", 1},
                  {"C5", 1}, {"F5", 1}, {"A5", 1}, {"A#5", 1}, {"A5", 1}, {"G5", 2}, {"F5", 1},
                  {"G5", 1}, {"A5", 1}, {"C5", 1}, {"F5", 3},  {"R", 1}};
        bass = {{"F2", 4}, {"A#2", 4}, {"D3", 4}, {"C3", 4}, {"F2", 4}, {"G2", 4}, {"C3", 4}, {"F2", 4}};
        for (int i = 0; i < 8; ++i)
            bells.push_back({"R", 3}), bells.push_back({i % 2 ? "A6" : "C7", 1});
    } else {
        return t;
    }
    double a = 0, b = 0, c = 0;
    t.tracks.push_back(track(melody, t.beat, "pluck", -3, a));
    t.tracks.push_back(track(bass, t.beat, "triangle", -9, b));
    t.tracks.push_back(track(bells, t.beat, "pluck", -12, c));
    t.length = a;
    return t;
}

} // namespace assetgen
