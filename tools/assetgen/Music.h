#pragma once
// The looping winter tunes, written as notes for the sound font: a melody, a bass, soft chords and
// light percussion.

#include "tools/assetgen/Midi.h"

#include <string>

namespace assetgen {

struct Tune {
    MidiSong song;         // one pass of the loop
    double loop_beats = 0; // where it starts again
};

// Known tunes: "title" (bright) and "calm" (the level screen and the scenes). No parts when unknown.
Tune tune(const std::string& name);

// Notes from a line of "pitch:beats" words, one after the other from `start`: a pitch is a note
// name ("C5", "F#3"), several joined by "+" (a chord), a GM drum number, or "R" (a rest).
// Returns false at the first word it cannot read.
bool add_notes(MidiPart& part, const std::string& line, double start, int velocity);

} // namespace assetgen
