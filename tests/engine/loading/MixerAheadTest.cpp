// Sounds decoded ahead by the mixer's worker (SDL's dummy driver): they play as if loaded on first
// play, bad files give their one line when played, and closing the mixer mid-load joins the worker.

#include "engine/audio/SdlMixerAudio.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

class MixerAhead : public ::testing::Test {
protected:
    void SetUp() override {
        soundfiles::writeSineWav(dir_.path() / "short.wav", 40);
        soundfiles::writeSineWav(dir_.path() / "long.wav", 3000);
        std::ofstream(dir_.path() / "garbage.wav") << "this is not a sound file at all, only text";
        audio_ =
            SdlMixerAudio::open([this](const std::string& name) { return (dir_.path() / name).string(); });
        ASSERT_TRUE(audio_) << "the dummy driver must open";
    }
    testsupport::TempFolder dir_;
    testsupport::LogCapture log_;
    std::unique_ptr<SdlMixerAudio> audio_;
};

TEST_F(MixerAhead, SoundsNamedAheadPlayAndBadOnesLogOnceWhenPlayed) {
    audio_->loadAhead({"long.wav", "garbage.wav", "no such.wav", "long.wav"}, {"long.wav"});
    const unsigned id = audio_->playEffect("long.wav");
    EXPECT_TRUE(audio_->isEffectPlaying(id));
    audio_->playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    for (const char* bad : {"garbage.wav", "no such.wav"}) {
        const unsigned silent = audio_->playEffect(bad);
        EXPECT_FALSE(audio_->isEffectPlaying(silent));
        audio_->playEffect(bad);
        EXPECT_EQ(log_.count(std::string("cannot play effect \"") + (dir_.path() / bad).string()), 1) << bad;
    }
    // Misses depend on the worker's pace; each one is logged.
    EXPECT_EQ(static_cast<int>(audio_->missesAhead()), log_.count("not ready ahead"));
    audio_->stopAllEffects();
    audio_->stopBackgroundMusic();
}

TEST_F(MixerAhead, ClosingMidLoadJoinsTheWorker) {
    for (int i = 0; i < 20; ++i)
        audio_->loadAhead({"long.wav", "short.wav"}, {});
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "copy" + std::to_string(i) + ".wav";
        soundfiles::writeSineWav(dir_.path() / name, 500);
        many.push_back(name);
    }
    audio_->loadAhead(many, {"long.wav"});
    audio_.reset(); // nothing leaks, nothing runs on a closed device
}

} // namespace
} // namespace engine
