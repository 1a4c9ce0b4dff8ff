/*
 * Exercises an audio engine that writes down every call and either simulates playback itself or
 * passes the calls to a backend it owns. Without a backend it hands out ids from 1 upwards and
 * keeps its own idea of what is playing; with one, both ids and state come from the backend. The
 * recorded calls can be read back afterwards, watched through an observer as they happen, or not
 * kept at all. The last test covers the pointer to the current engine, which is borrowed and must
 * be put back.
 */
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace engine;

namespace {
// Turns the record into text, so a failed comparison shows readable lines and the order is checked
// together with the arguments.
std::vector<std::string> traceOf(const RecordingAudio& audio) {
    std::vector<std::string> lines;
    for (const auto& c : audio.calls())
        lines.push_back(formatAudioCall(c));
    return lines;
}
} // namespace

TEST(RecordingAudio, RecordsEveryCallInOrderWithIdsAndArguments) {
    RecordingAudio audio;
    audio.playBackgroundMusic("Plastic Surgery_Screen 2.mp3", true);
    audio.setBackgroundMusicVolume(0.1f);
    unsigned a = audio.playEffect("tap button.mp3");
    unsigned b = audio.playEffect("TIC SOUND.mp3", true);
    audio.stopEffect(a);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();

    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(traceOf(audio), (std::vector<std::string>{
                                  "music play Plastic Surgery_Screen 2.mp3",
                                  "music volume 0.1",
                                  "effect play tap button.mp3 id=1",
                                  "effect play TIC SOUND.mp3 id=2",
                                  "effect stop id=1",
                                  "effect pause",
                                  "effect resume",
                                  "effect stopall",
                                  "music pause",
                                  "music resume",
                                  "music stop",
                              }));
    // The trace text does not show looping, so the flag is read from the calls themselves: 0 is
    // the music, 2 and 3 are the two effects.
    EXPECT_TRUE(audio.calls()[0].loop);
    EXPECT_FALSE(audio.calls()[2].loop);
    EXPECT_TRUE(audio.calls()[3].loop);
}

TEST(RecordingAudio, SimulatesMusicStateThroughPauseResumeAndStop) {
    RecordingAudio audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic(); // nothing paused: stays stopped
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("a.mp3", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // After the stop there is no track to hold, so the pause and resume that follow must leave the
    // music silent.
    audio.stopBackgroundMusic();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic(); // a stopped track does not come back through pause/resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(RecordingAudio, SimulatesEffectsUntilStoppedAndUnknownStopsChangeNothing) {
    RecordingAudio audio;
    unsigned a = audio.playEffect("a.wav");
    unsigned b = audio.playEffect("b.wav");
    // Neither 9999 nor 0 was handed out here. Stopping them must not fall through to some other
    // effect.
    audio.stopEffect(9999);
    audio.stopEffect(0);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    // A paused effect counts as not playing but keeps its id, so it can be resumed and stopped
    // later.
    audio.pauseEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.resumeEffect(a);
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));
    // Brings back only what was paused: `a` has already been stopped by its id, and `b` is the one
    // effect left.
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));
}

TEST(RecordingAudio, IdsAreNeverReusedAndOldestSimulatedEffectEndsFirst) {
    RecordingAudio audio;
    std::set<unsigned> ids;
    // Mixes single stops, on every third play, with full stops at 0, 50, 100 and 150, since
    // freeing an effect is the moment when its id might be handed out again.
    for (int i = 0; i < 200; ++i) {
        unsigned id = audio.playEffect("x.wav");
        if (i % 3 == 0) audio.stopEffect(id);
        if (i % 50 == 0) audio.stopAllEffects();
        EXPECT_NE(id, 0u);
        // `second` is false when the id was already in the set, so one repeat among the 200 fails
        // here.
        EXPECT_TRUE(ids.insert(id).second) << id;
    }
    // Clears the simulated effects so that `first` is the oldest one when the limit is reached.
    audio.stopAllEffects();
    unsigned first = audio.playEffect("y.wav");
    unsigned last = 0;
    // Together with `first` this makes one effect more than the simulation holds, so exactly the
    // oldest drops out. The check of `first + 1` relies on ids being handed out one after another.
    for (size_t i = 0; i < RecordingAudio::kSimulatedChannels; ++i)
        last = audio.playEffect("y.wav");
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(first + 1));
    EXPECT_TRUE(audio.isEffectPlaying(last));
}

TEST(RecordingAudio, VolumesAreClampedAndRecordedClamped) {
    struct Case {
        float in, out;
    };
    // Values below 0 become 0 and those above 1 become 1. NaN compares false with everything, so a
    // plain range check could let it through; here it must end as 0.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{3, 1}, Case{NAN, 0}}) {
        RecordingAudio audio;
        audio.setBackgroundMusicVolume(c.in);
        audio.setEffectsVolume(c.in);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_EQ(audio.getEffectsVolume(), c.out) << c.in;
        // A fresh recorder for each case makes entry 0 the music volume call, which must hold the
        // clamped value and not the one passed in.
        EXPECT_EQ(audio.calls().at(0).volume, c.out) << c.in;
    }
}

TEST(RecordingAudio, ObserverSeesEachCallAfterItIsRecorded) {
    RecordingAudio audio;
    std::vector<std::string> seen;
    // The observer holds references to `audio` and `seen`, so both must live as long as calls are
    // made. Comparing with `back()` inside it proves that the call was recorded before the
    // observer ran.
    audio.setObserver([&](const AudioCall& call) {
        seen.push_back(formatAudioCall(call));
        EXPECT_EQ(audio.calls().back(), call);
    });
    unsigned id = audio.playEffect("TIC SOUND.mp3");
    audio.stopEffect(id);
    EXPECT_EQ(seen, (std::vector<std::string>{"effect play TIC SOUND.mp3 id=1", "effect stop id=1"}));
}

TEST(RecordingAudio, WithoutKeepingCallsTheObserverStillTraces) {
    RecordingAudio audio;
    int seen = 0;
    // Stops the record from growing, while each call is still announced to the observer.
    audio.setKeepCalls(false);
    audio.setObserver([&](const AudioCall&) { ++seen; });
    audio.playBackgroundMusic("m.mp3", true);
    audio.stopBackgroundMusic();
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(seen, 2);
}

TEST(RecordingAudio, ForwardsToBackendAndAnswersFromIt) {
    auto inner = std::make_unique<RecordingAudio>();
    // Taken before the move, which hands over ownership but leaves the object where it is. The
    // pointer stays good only as long as `audio` lives.
    RecordingAudio* backend = inner.get();
    backend->playEffect("warm-up.wav"); // the backend's ids, not the recorder's, are handed out
    RecordingAudio audio(std::move(inner));

    unsigned id = audio.playEffect("tap button.mp3");
    audio.playBackgroundMusic("m.mp3", true);
    audio.pauseBackgroundMusic();
    audio.setEffectsVolume(0.5f);
    audio.preloadEffect("TIC SOUND.mp3");

    // The warm-up took id 1 in the backend, so the next is 2; a recorder counting for itself would
    // have given 1.
    EXPECT_EQ(id, 2u);
    EXPECT_TRUE(backend->isEffectPlaying(id));
    EXPECT_TRUE(audio.isEffectPlaying(id));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getEffectsVolume(), 0.5f);
    EXPECT_EQ(traceOf(audio),
              (std::vector<std::string>{"effect play tap button.mp3 id=2", "music play m.mp3", "music pause",
                                        "effect volume 0.5", "effect preload TIC SOUND.mp3"}));
    // The warm-up plus the five calls made through the recorder, each passed on once.
    EXPECT_EQ(backend->calls().size(), 6u);
    audio.stopEffect(id);
    EXPECT_FALSE(backend->isEffectPlaying(id));
}

TEST(AudioEngine, CurrentIsTheInstalledBorrowedEngine) {
    RecordingAudio audio;
    AudioEngine* before = AudioEngine::current();
    AudioEngine::setCurrent(&audio);
    EXPECT_EQ(AudioEngine::current(), &audio);
    // `audio` is a local that the engine pointer does not own, so it must be taken out before the
    // test ends or `current()` would be left pointing at a destroyed object.
    AudioEngine::setCurrent(before);
    EXPECT_EQ(AudioEngine::current(), before);
}
