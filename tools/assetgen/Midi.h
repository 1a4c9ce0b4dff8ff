#pragma once
// Notes for the sound font, written as a Standard MIDI File (format 1, one track per part).

#include <string>
#include <vector>

namespace assetgen {

struct MidiNote {
    double start = 0;  // beats from the start of the song
    double length = 1; // beats
    int pitch = 60;    // MIDI key; on channel 9 the General MIDI drum
    int velocity = 80;
};

struct MidiPart {
    int channel = 0;  // 0..15; 9 is the drum kit
    int program = 0;  // General MIDI program, 0-based (ignored for drums)
    int volume = 100; // controller 7
    int reverb = 40;  // controller 91
    int pan = 64;     // controller 10
    std::vector<MidiNote> notes;
};

struct MidiSong {
    double bpm = 120;
    double end_beats = 0; // the file lasts at least this long, so a renderer plays the tails out
    std::vector<MidiPart> parts;
};

// The bytes of the song as a Standard MIDI File, 480 ticks a beat.
std::string midi_file(const MidiSong& song);

// MIDI key of a note name such as "C4" (middle C), "F#3" or "Bb5"; -1 when it is no note.
int midi_key(const std::string& name);

} // namespace assetgen
