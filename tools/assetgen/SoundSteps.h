#pragma once
// The steps every generated sound shares: running a tool, rendering notes with the sound font,
// and finishing a sound (loudness, seam, MP3).

#include "tools/assetgen/Midi.h"
#include "tools/assetgen/Pcm.h"

#include <string>
#include <vector>

namespace assetgen {

using Args = std::vector<std::string>;

// Runs a program; on failure fills `error` with its name, exit code and the start of its output.
// Every sox call runs with -R (repeatable): its noise and its dither are the same on every build,
// so a sound and the figures measured on it change only when its recipe does.
bool step(const Args& argv, std::string& error);

// The General MIDI sound font the notes are rendered with (the small TimGM6mb from Debian, or the
// system's default GM font when only that is installed); empty when none is there.
const std::string& soundfont_path();

// Renders the song with fluidsynth into a 44.1 kHz stereo WAV.
bool render_notes(const MidiSong& song, const std::string& tmp_dir, const std::string& wav,
                  std::string& error);

// Loudness targets (gated RMS, see measure_level) and the peak ceiling every sound keeps under.
inline constexpr double kVoiceLoudnessDb = -18;
inline constexpr double kEffectLoudnessDb = -20;
inline constexpr double kMusicLoudnessDb = -21;
inline constexpr double kPeakCeilingDb = -1.5;

struct Finish {
    double loudness_db = kEffectLoudnessDb;
    bool steady_rate = false; // a constant bit rate, for music
};

// Normalises the sound and encodes it as MP3 at `out_path` (the encoder's gapless tag lets the
// decoder drop its padding, so a loop stays exactly as long as the samples written here).
bool finish_sound(Pcm pcm, const Finish& how, const std::string& tmp_dir, const std::string& out_path,
                  std::string& error);

} // namespace assetgen
