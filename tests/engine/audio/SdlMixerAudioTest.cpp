/*
 * Runs the SDL_mixer engine on real sound files and checks its answers against the mixer's own
 * channel state. The fixture writes a 40 ms and a 3 s tone and a file that cannot be decoded into
 * a temporary folder, then opens the engine with a function that maps names to that folder.
 * Playback moves on in real time on another thread, so tests wait for the short sound to end and
 * rely on the long one still playing. A captured log shows how often a problem was reported. Only
 * one mixer can be open at a time, so each test closes its own.
 */
#include "engine/audio/SdlMixerAudio.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Polls a real condition (audio plays on SDL's thread) for at most `limit`.
template <class F> bool waitFor(F done, std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    // A steady clock keeps the limit right even if the system time is changed. The condition is
    // tested before the deadline, so one that already holds returns true without sleeping.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        soundfiles::writeSineWav(dir_ / "short.wav", 40);
        soundfiles::writeSineWav(dir_ / "long.wav", 3000);
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before anything tries to play it.
        std::ofstream(dir_ / "garbage.mp3") << "this is not a sound file at all, only text";
        audio_ = SdlMixerAudio::open([this](const std::string& name) { return (dir_ / name).string(); });
        ASSERT_TRUE(audio_) << "the dummy driver must open";
    }
    // Closes the mixer while the folder used by its name function still exists, and frees it for
    // the next test to open.
    void TearDown() override { audio_.reset(); }
    int linesMentioning(const std::string& text) const { return log_.count(text); }

    // Members are destroyed in reverse order, so the folder and the log outlast the engine that
    // uses them.
    testsupport::TempFolder dir_;
    testsupport::LogCapture log_;
    std::unique_ptr<SdlMixerAudio> audio_;
};

} // namespace

TEST_F(SdlMixerAudioTest, PlaysAWavEffectUntilItEndsAndStopsALongOne) {
    unsigned shortId = audio_->playEffect("short.wav");
    EXPECT_TRUE(audio_->isEffectPlaying(shortId));
    EXPECT_TRUE(waitFor([&] { return !audio_->isEffectPlaying(shortId); })) << "a 40 ms effect must end";

    unsigned longId = audio_->playEffect("long.wav");
    EXPECT_TRUE(audio_->isEffectPlaying(longId));
    audio_->stopEffect(longId);
    EXPECT_FALSE(audio_->isEffectPlaying(longId));
    // A channel of -1 asks how many channels are playing in total, so 0 means that nothing was
    // left running.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerAudioTest, PlaysAndStopsAnMp3) {
    // The MP3 is made on the spot by an outside encoder; without it the test is skipped, not
    // failed.
    if (!soundfiles::haveLame()) GTEST_SKIP() << "lame is not installed: no MP3 to play";
    ASSERT_TRUE(soundfiles::encodeMp3(dir_ / "long.wav", dir_ / "tap button.mp3"));
    unsigned id = audio_->playEffect("tap button.mp3");
    EXPECT_TRUE(audio_->isEffectPlaying(id));
    EXPECT_EQ(linesMentioning("cannot play"), 0);
    audio_->stopEffect(id);
    EXPECT_FALSE(audio_->isEffectPlaying(id));

    audio_->playBackgroundMusic("tap button.mp3", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

// Channels are reused but ids are not. The first sound ends by itself on channel 0 and the second
// takes the same channel, so an engine that looked only at the channel would stop or pause the
// wrong sound when given the old id.
TEST_F(SdlMixerAudioTest, StaleIdNeverStopsTheNextEffectOnItsChannel) {
    unsigned first = audio_->playEffect("short.wav");
    ASSERT_EQ(Mix_Playing(0), 1) << "the first effect takes channel 0";
    // The channel must really be free first, otherwise the second effect would be given another
    // one and the case would not arise.
    ASSERT_TRUE(waitFor([&] { return Mix_Playing(0) == 0; }));

    unsigned second = audio_->playEffect("long.wav");
    ASSERT_EQ(Mix_Playing(0), 1) << "the second effect reuses channel 0";
    EXPECT_NE(first, second);
    audio_->stopEffect(first);
    audio_->pauseEffect(first);
    EXPECT_TRUE(audio_->isEffectPlaying(second));
    EXPECT_FALSE(audio_->isEffectPlaying(first));
    audio_->stopEffect(second);
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(SdlMixerAudioTest, IdsStayUniqueWhileChannelsAreReusedAndAdded) {
    std::set<unsigned> ids;
    for (int round = 0; round < 3; ++round) {
        // Four more than the mixer starts with, all 3 s long, so the later ones find no free
        // channel and new ones must be added.
        for (int i = 0; i < SdlMixerAudio::kInitialChannels + 4; ++i) {
            unsigned id = audio_->playEffect("long.wav");
            EXPECT_TRUE(audio_->isEffectPlaying(id)) << "channels grow beyond the first ones";
            EXPECT_TRUE(ids.insert(id).second) << id;
        }
        // Frees all the channels for the next round, while `ids` is kept so that repeats across
        // rounds are caught as well.
        audio_->stopAllEffects();
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerAudioTest, MissingAndUndecodableFilesLogOnceAndGiveStoppableSilentIds) {
    for (const char* name : {"no such file.mp3", "garbage.mp3"}) {
        unsigned a = audio_->playEffect(name);
        unsigned b = audio_->playEffect(name);
        EXPECT_NE(a, 0u);
        EXPECT_NE(a, b);
        EXPECT_FALSE(audio_->isEffectPlaying(a));
        audio_->stopEffect(a);
        audio_->pauseEffect(b);
        // Two plays, a stop and a pause of the same bad file must leave a single line in the log.
        EXPECT_EQ(linesMentioning(name), 1) << name;
    }
    unsigned real = audio_->playEffect("long.wav");
    // Ids are handed out in sequence, so `real - 1` is the one given to the second play of the
    // garbage file.
    audio_->stopEffect(real - 1); // the last silent id must not touch the real effect
    EXPECT_TRUE(audio_->isEffectPlaying(real));

    audio_->playBackgroundMusic("no such music.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(linesMentioning("no such music.mp3"), 1);
    // No track was loaded, so resuming and stopping must both cope with there being no music.
    audio_->resumeBackgroundMusic();
    audio_->stopBackgroundMusic();
}

TEST_F(SdlMixerAudioTest, MusicPausesResumesAndStops) {
    audio_->setBackgroundMusicVolume(0.1f);
    audio_->playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    // Passing -1 reads the volume without changing it. 0.1 × 128 = 12.8, which is rounded to 13
    // and not cut to 12.
    EXPECT_EQ(Mix_VolumeMusic(-1), 13); // 0.1 of the mixer's 128
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("long.wav", false); // the same track starts again
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // Anything above 1 is clamped, and the getter reports the clamped value.
    audio_->setBackgroundMusicVolume(7);
    EXPECT_EQ(audio_->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(SdlMixerAudioTest, PauseAllHoldsEffectsAndResumeAllRestartsThem) {
    unsigned a = audio_->playEffect("long.wav");
    unsigned b = audio_->playEffect("long.wav", true);
    audio_->pauseAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(a));
    EXPECT_FALSE(audio_->isEffectPlaying(b));
    audio_->resumeAllEffects();
    EXPECT_TRUE(audio_->isEffectPlaying(a));
    // Pausing one effect by id must leave the other running, unlike the pause of all effects
    // above.
    audio_->pauseEffect(b);
    EXPECT_FALSE(audio_->isEffectPlaying(b));
    EXPECT_TRUE(audio_->isEffectPlaying(a));
    audio_->resumeEffect(b);
    EXPECT_TRUE(audio_->isEffectPlaying(b));
}

TEST_F(SdlMixerAudioTest, EffectsVolumeAppliesToEveryChannel) {
    audio_->setEffectsVolume(0.5f);
    // One play more than the initial channels forces a new channel to be added after the volume
    // was set.
    for (int i = 0; i < SdlMixerAudio::kInitialChannels + 1; ++i)
        audio_->playEffect("long.wav");
    // Passing -1 asks for the number of channels without changing it. It must exceed the initial
    // count, or the loop below would not reach an added channel.
    int channels = Mix_AllocateChannels(-1);
    ASSERT_GT(channels, SdlMixerAudio::kInitialChannels);
    // Half of the mixer's 128 is 64, and the added channel must have it too although it did not
    // exist when the volume was set.
    for (int ch = 0; ch < channels; ++ch)
        EXPECT_EQ(Mix_Volume(ch, -1), 64) << ch;
}

TEST_F(SdlMixerAudioTest, PreloadDecodesOnceAndReportsAMissingFileThen) {
    audio_->preloadEffect("missing.wav");
    EXPECT_EQ(linesMentioning("missing.wav"), 1);
    audio_->playEffect("missing.wav");
    // Still one line: the failure is remembered from the preload, so playing the file does not
    // report it again.
    EXPECT_EQ(linesMentioning("missing.wav"), 1);
}

TEST_F(SdlMixerAudioTest, SecondMixerIsRefusedWhileTheFirstIsOpen) {
    EXPECT_EQ(SdlMixerAudio::open(), nullptr);
    // The refused attempt must not have disturbed the mixer that was already open.
    EXPECT_TRUE(audio_->isEffectPlaying(audio_->playEffect("long.wav")));
}

TEST(SdlMixerAudioOpen, UnusableDriverFallsBackToDummy) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copies the text, because the pointer from `getenv` may no longer be valid once the variable
    // is changed.
    std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = SdlMixerAudio::open();
    // The environment belongs to the whole process, so it is put back before the assertion below,
    // which would leave the test early on failure. A variable that was unset is removed again, not
    // set to empty.
    if (before)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->driverName(), "dummy");
}
