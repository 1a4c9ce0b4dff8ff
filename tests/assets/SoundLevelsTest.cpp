// Every generated sound, decoded as the game decodes it: it lasts as long as its use needs, its peak
// stays under full scale, its loudness is the common level of its kind, and a looping sound runs
// from its last sample into its first without a step.

#include "tests/assets/AssetFiles.h"
#include "tests/assets/DecodedSound.h"

#include "tools/assetgen/SoundSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace asset_test;

namespace {

struct Expected {
    double min_seconds, max_seconds, loudness_db, tolerance_db;
};

Expected expected_for(const ManifestEntry& e) {
    Expected x{0.1, 3.0, assetgen::kEffectLoudnessDb, 2.0};
    if (e.recipe == "voice") x = {0.8, 5.0, assetgen::kVoiceLoudnessDb, 2.0};
    if (e.recipe == "music") x = {16, 30, assetgen::kMusicLoudnessDb, 2.0};
    x.min_seconds = e.params.value("min_seconds", x.min_seconds);
    x.max_seconds = e.params.value("max_seconds", x.max_seconds);
    x.loudness_db = e.params.value("loudness_db", x.loudness_db);
    return x;
}

double rms(const assetgen::Pcm& pcm, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum += double(pcm.samples[i]) * pcm.samples[i];
    return std::sqrt(sum / double(count));
}

// The largest sample step anywhere in `count` samples of one channel from `from` (interleaved).
double largest_step(const assetgen::Pcm& pcm, size_t from, size_t count, size_t channel) {
    double step = 0;
    size_t ch = size_t(pcm.channels);
    for (size_t i = from + 1; i < from + count; ++i)
        step = std::max(
            step, double(std::fabs(pcm.samples[i * ch + channel] - pcm.samples[(i - 1) * ch + channel])));
    return step;
}

} // namespace

TEST(SoundLevels, EverySoundHasTheLengthPeakAndLoudnessOfItsKind) {
    MixerForDecoding mixer;
    ASSERT_TRUE(mixer.open()) << SDL_GetError();
    int sounds = 0;
    for (const auto& e : manifest()) {
        if (e.kind != "sound") continue;
        ++sounds;
        auto pcm = mixer.decode(asset_dir() + "/" + e.name);
        ASSERT_TRUE(pcm.has_value()) << e.name << " does not decode: " << Mix_GetError();
        Expected x = expected_for(e);
        assetgen::Level level = assetgen::measure_level(*pcm);
        std::printf("%-52s %6.2f s  loudness %6.1f dB  peak %5.1f dB\n", e.name.c_str(), pcm->seconds(),
                    level.loudness_db, level.peak_db);
        EXPECT_GE(pcm->seconds(), x.min_seconds) << e.name;
        EXPECT_LE(pcm->seconds(), x.max_seconds) << e.name;
        EXPECT_LT(level.peak_db, -0.5) << e.name << " reaches full scale";
        EXPECT_NEAR(level.loudness_db, x.loudness_db, x.tolerance_db) << e.name;
    }
    EXPECT_GT(sounds, 70);
}

TEST(SoundLevels, LoopingSoundsRunOnFromTheirEndIntoTheirStart) {
    MixerForDecoding mixer;
    ASSERT_TRUE(mixer.open()) << SDL_GetError();
    int loops = 0;
    for (const auto& e : manifest()) {
        if (e.kind != "sound" || !e.params.value("loop", false)) continue;
        ++loops;
        auto pcm = mixer.decode(asset_dir() + "/" + e.name);
        ASSERT_TRUE(pcm.has_value()) << e.name;
        size_t ch = size_t(pcm->channels), frames = pcm->frames(), window = 441; // 10 ms
        ASSERT_GT(frames, 4 * window) << e.name;
        // The level just before the seam and just after it: a gap or a fade at either end shows here.
        double end = rms(*pcm, (frames - window) * ch, window * ch), start = rms(*pcm, 0, window * ch);
        EXPECT_LT(std::fabs(20 * std::log10((end + 1e-6) / (start + 1e-6))), 6.0)
            << e.name << ": last 10 ms at " << end << ", first 10 ms at " << start;
        // The step from the last sample to the first, against the steps the sound takes on either side.
        for (size_t c = 0; c < ch; ++c) {
            double seam = std::fabs(pcm->samples[c] - pcm->samples[(frames - 1) * ch + c]);
            double around =
                std::max(largest_step(*pcm, frames - window, window, c), largest_step(*pcm, 0, window, c));
            EXPECT_LE(seam, 1.5 * around + 1e-3)
                << e.name << " channel " << c << ": a click at the loop point";
        }
    }
    EXPECT_GE(loops, 7);
}
