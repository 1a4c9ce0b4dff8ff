/*
 * Holds two tunes as lines of note words and expands them into parts for a MIDI song. Each tune
 * function sets the tempo and loop length, creates one part per instrument on its own channel,
 * fills the parts through add_notes and drum_pattern, and puts them into the song. The pitched
 * lines each add up to the loop length, rests included, so a changed duration has to be made up
 * elsewhere in the same line.
 */
#include "tools/assetgen/Music.h"

#include <cctype>
#include <sstream>

namespace assetgen {

namespace {

// General MIDI programs (0-based) and drum keys the tunes use.
enum Program {
    Celesta = 8,
    Glockenspiel = 9,
    MusicBox = 10,
    Vibraphone = 11,
    AcousticBass = 32,
    PizzicatoStrings = 45,
    Harp = 46,
    Strings = 48,
    SlowStrings = 49,
    Flute = 73
};
// These are keys, passed as note pitches on channel 9, where a pitch picks a drum instead of a
// tone.
enum Drum { Kick = 36, ClosedHat = 42, Tambourine = 54, Maracas = 70, Triangle = 81 };

MidiPart part(int channel, int program, int volume, int reverb, int pan) {
    MidiPart p;
    p.channel = channel;
    p.program = program;
    p.volume = volume;
    p.reverb = reverb;
    p.pan = pan;
    return p;
}

// One drum hit every `every` beats from `offset`, for `beats` beats.
void drum_pattern(MidiPart& drums, int key, double beats, double every, double offset, int velocity) {
    // A hit on the loop end itself is left out, since it belongs to the next pass; the small
    // margin keeps rounding in the repeated sum from letting it in. A 48-beat loop with a hit
    // every 16 beats gets hits at 0, 16 and 32.
    for (double t = offset; t < beats - 1e-9; t += every)
        drums.notes.push_back({t, 0.25, key, velocity});
}

Tune title_tune() {
    Tune t;
    t.song.bpm = 120; // a beat is exactly 22050 samples, so the loop ends on a whole sample
    t.loop_beats = 48;
    // The flute plays the same line as the music box but needs its own channel, because the
    // program, volume and pan are set per channel.
    MidiPart melody = part(0, MusicBox, 110, 50, 58), doubled = part(1, Flute, 62, 60, 70);
    const char* tune = "E5:1 G5:1 C6:1 G5:1  A5:1.5 G5:0.5 E5:2  F5:1 A5:1 C6:1 A5:1  G5:3 R:1 "
                       "E5:1 G5:1 C6:1 E6:1  D6:1.5 C6:0.5 A5:2  A5:1 F5:1 G5:1 B5:1  C6:3 R:1 "
                       "A5:1 C6:1 A5:1 F5:1  G5:1 B5:1 D6:2  E6:1 D6:1 C6:1 A5:1  G5:2 D5:1 R:1";
    add_notes(melody, tune, 0, 88);
    add_notes(doubled, tune, 0, 70);
    MidiPart bass = part(2, PizzicatoStrings, 100, 30, 64);
    add_notes(bass,
              "C3:2 G2:2 A2:2 E3:2 F2:2 C3:2 G2:2 D3:2 C3:2 G2:2 A2:2 E3:2 F2:2 G2:2 C3:2 G2:2 "
              "F2:2 C3:2 G2:2 D3:2 E2:2 A2:2 F2:2 G2:2",
              0, 92);
    MidiPart chords = part(3, Strings, 56, 70, 64);
    add_notes(chords,
              "C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4 C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:2 G3+B3+D4:2 "
              "C4+E4+G4:4 F3+A3+C4:4 G3+B3+D4:4 E3+G3+B3:2 A3+C4+E4:2 F3+A3+C4:2 G3+B3+D4:2",
              0, 60);
    MidiPart drums = part(9, 0, 90, 40, 64);
    drum_pattern(drums, Kick, t.loop_beats, 2, 0, 52);
    // Offset 1 puts the tambourine on the beats between the kicks: kick on 0, 2, 4, tambourine on
    // 1, 3, 5.
    drum_pattern(drums, Tambourine, t.loop_beats, 2, 1, 40);
    drum_pattern(drums, Maracas, t.loop_beats, 0.5, 0, 30);
    drum_pattern(drums, Triangle, t.loop_beats, 16, 0, 46);
    t.song.parts = {melody, doubled, bass, chords, drums};
    return t;
}

Tune calm_tune() {
    Tune t;
    t.song.bpm = 90;   // a beat is exactly 29400 samples
    t.loop_beats = 36; // twelve bars of a slow waltz
    MidiPart melody = part(0, Vibraphone, 100, 60, 58), bells = part(1, Celesta, 54, 70, 74);
    const char* tune = "C5:1 F5:1 A5:1  A5:2 F5:1  D5:1 F5:1 Bb5:1  A5:2 G5:1  C5:1 F5:1 A5:1  C6:2 A5:1 "
                       "Bb5:1 A5:1 G5:1  G5:3  F5:1 A5:1 D6:1  D6:2 Bb5:1  G5:1.5 A5:0.5 E5:1  F5:3";
    add_notes(melody, tune, 0, 80);
    add_notes(bells, tune, 0, 60);
    MidiPart bass = part(2, AcousticBass, 96, 30, 64);
    // Twelve bars of three beats make 36. The eleventh bar is split into two notes of 1.5, so it
    // still fills its bar.
    add_notes(bass, "F2:3 D2:3 Bb1:3 C2:3 F2:3 A1:3 Bb1:3 C2:3 D2:3 Bb1:3 G1:1.5 C2:1.5 F2:3", 0, 84);
    MidiPart harp = part(3, Harp, 70, 60, 64);
    // The waltz's "pa-pa" on the second and third beat of every bar.
    const char* chords[] = {"F3+A3+C4",  "D3+F3+A3", "Bb2+D3+F3", "C3+E3+G3",  "F3+A3+C4",  "A2+C3+E3",
                            "Bb2+D3+F3", "C3+E3+G3", "D3+F3+A3",  "Bb2+D3+F3", "G2+Bb2+D3", "F3+A3+C4"};
    for (int bar = 0; bar < 12; ++bar) {
        std::string c = chords[bar];
        // Each bar is added by its own call, starting at three times its index. Bar 1 starts at
        // beat 3, rests there, and plays its chord on beats 4 and 5.
        add_notes(harp, "R:1 " + c + ":1 " + c + ":1", bar * 3.0, 52);
    }
    MidiPart pad = part(4, SlowStrings, 46, 80, 64);
    add_notes(pad, "F3+C4:6 Bb2+F3:6 F3+C4:3 A2+E3:3 Bb2+F3:3 C3+G3:3 D3+A3:3 Bb2+F3:3 G2+D3:3 F3+C4:3", 0,
              50);
    MidiPart drums = part(9, 0, 80, 50, 64);
    // Two patterns, each once a bar, put a soft hit on the second and third beats, the second one
    // a little quieter.
    drum_pattern(drums, Maracas, t.loop_beats, 3, 1, 26);
    drum_pattern(drums, Maracas, t.loop_beats, 3, 2, 22);
    drum_pattern(drums, Triangle, t.loop_beats, 6, 0, 38);
    t.song.parts = {melody, bells, bass, harp, pad, drums};
    return t;
}

} // namespace

// Walks the words with a running time `at`, which moves on by each word's beats, rests included.
// On failure, notes read before the bad spot stay in the part.
bool add_notes(MidiPart& part, const std::string& line, double start, int velocity) {
    std::istringstream words(line);
    std::string word;
    double at = start;
    while (words >> word) {
        size_t colon = word.find(':');
        if (colon == std::string::npos) return false;
        double beats = 0;
        try {
            // stod throws when it finds no number or one out of range; both become a plain false.
            beats = std::stod(word.substr(colon + 1));
        } catch (...) {
            return false;
        }
        std::string pitches = word.substr(0, colon);
        if (pitches != "R") {
            std::istringstream chord(pitches);
            std::string p;
            // The notes of a chord share one start and length, because `at` moves on after the
            // whole word. "C4+E4:2" at beat 8 gives two notes at 8, and the next word starts at
            // 10.
            while (std::getline(chord, p, '+')) {
                // Note names begin with a letter, so a leading digit marks a plain key number.
                int key =
                    !p.empty() && std::isdigit(static_cast<unsigned char>(p[0])) ? std::stoi(p) : midi_key(p);
                if (key < 0 || key > 127) return false;
                part.notes.push_back({at, beats, key, velocity});
            }
        }
        at += beats;
    }
    return true;
}

Tune tune(const std::string& name) {
    if (name == "title") return title_tune();
    if (name == "calm") return calm_tune();
    // An empty Tune has no parts and a loop length of 0, which is how a caller can tell the name
    // was unknown.
    return {};
}

} // namespace assetgen
