#pragma once
// 16-bit PCM WAV in and out as float samples, the level of a sound, and a seamless loop seam.

#include <string>
#include <vector>

namespace assetgen {

struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples; // interleaved, -1..1
    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0; }
};

// Reads a RIFF WAV of 16-bit integer PCM; false when the file is anything else.
bool read_wav(const std::string& path, Pcm& out);
bool write_wav(const std::string& path, const Pcm& pcm);

struct Level {
    double loudness_db = -120; // gated RMS, dB below full scale (see loudness_db)
    double peak_db = -120;
};

// Loudness as a listener hears a short sound: the RMS of the 50 ms blocks that sound at all (above
// -60 dB, and no more than 20 dB under the loudest block), so silence around a line or between
// the notes does not pull the figure down.
Level measure_level(const Pcm& pcm);

// Brings the sound to `target_db` loudness, but never lets its peak above `ceiling_db` (loud moments
// are compressed first where they would); returns the level reached.
Level normalise(Pcm& pcm, double target_db, double ceiling_db);

// Folds the last `fade_seconds` of the sound into its start with a cross-fade, so the end runs on
// into the beginning without a step; the sound gets that much shorter. Equal power suits noise;
// a linear fade suits a tail that is nearly the same sound as the start (a rendered repeat).
enum class SeamFade { EqualPower, Linear };
void fold_loop_seam(Pcm& pcm, double fade_seconds, SeamFade shape = SeamFade::EqualPower);

} // namespace assetgen
