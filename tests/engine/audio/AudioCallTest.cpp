/*
 * Checks the text form of audio calls by building one value for each kind of call and comparing it
 * with its expected trace line. The recorder's tests compare whole traces in this format, so a
 * change of wording here breaks them too.
 */
#include "engine/audio/AudioCall.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AudioCall, FormatsEveryCallAsItsTraceLine) {
    struct Case {
        AudioCall call;
        const char* text;
    };
    // Only effect calls aimed at a single sound show an id, which is what separates "effect pause
    // id=3" from the "effect pause" that holds them all. Looping leaves no mark in the text, as
    // the first row shows, and whole volumes print without decimals: 1, not 1.0.
    const Case cases[] = {
        {AudioCall::withFile(AudioOp::MusicPlay, "Plastic Surgery_Screen 1.mp3", 0, true),
         "music play Plastic Surgery_Screen 1.mp3"},
        {AudioCall::simple(AudioOp::MusicStop), "music stop"},
        {AudioCall::simple(AudioOp::MusicPause), "music pause"},
        {AudioCall::simple(AudioOp::MusicResume), "music resume"},
        {AudioCall::withVolume(AudioOp::MusicVolume, 0.1f), "music volume 0.1"},
        {AudioCall::withVolume(AudioOp::MusicVolume, 0), "music volume 0"},
        {AudioCall::withVolume(AudioOp::MusicVolume, 1), "music volume 1"},
        {AudioCall::withFile(AudioOp::EffectPlay, "TIC SOUND.mp3", 7), "effect play TIC SOUND.mp3 id=7"},
        {AudioCall::withId(AudioOp::EffectStop, 12), "effect stop id=12"},
        {AudioCall::simple(AudioOp::EffectStopAll), "effect stopall"},
        {AudioCall::simple(AudioOp::EffectPauseAll), "effect pause"},
        {AudioCall::simple(AudioOp::EffectResumeAll), "effect resume"},
        {AudioCall::withId(AudioOp::EffectPause, 3), "effect pause id=3"},
        {AudioCall::withId(AudioOp::EffectResume, 3), "effect resume id=3"},
        {AudioCall::withVolume(AudioOp::EffectVolume, 0.5f), "effect volume 0.5"},
        {AudioCall::withFile(AudioOp::EffectPreload, "tap button.mp3"), "effect preload tap button.mp3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAudioCall(c.call), c.text);
}
