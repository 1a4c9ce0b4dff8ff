// The Java side's audio over JNI, against stand-ins of GameSound and GameMusic in a real VM: the
// engine's ids and their stale-id rule, the resolved paths, and what a missing class, method or
// file or a Java exception does (logged once, silent, the game goes on).

#include "engine/platform/jni/JniAudio.h"
#include "engine/platform/jni/tests/JvmFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace engine::jni {
namespace {

using testsupport::LogCapture;

// Every name is found as /assets/NAME but "missing.wav".
std::string resolve(const std::string& name) {
    return name == "missing.wav" ? std::string() : "/assets/" + name;
}

TEST_F(JniTest, AudioIdsAreTheEnginesAndStaleOnesStopNothing) {
    JniAudio audio(resolve);
    const unsigned a = audio.playEffect("a.wav", false), b = audio.playEffect("b.wav", true);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    audio.stopEffect(a);
    audio.stopEffect(a); // already stopped
    audio.pauseEffect(b);
    EXPECT_FALSE(audio.isEffectPlaying(b));
    audio.resumeEffect(b);
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.stopAllEffects();
    const unsigned c = audio.playEffect("c.wav", false);
    EXPECT_EQ(c, 3u);
    audio.stopEffect(b); // stale since stopAll: must leave c alone
    audio.pauseEffect(0);
    audio.stopEffect(99);
    EXPECT_EQ(calls(), "playEffect:/assets/a.wav:false;playEffect:/assets/b.wav:true;stopEffect:100;"
                       "pauseEffect:101;resumeEffect:101;stopAllEffects;playEffect:/assets/c.wav:false;");
}

TEST_F(JniTest, AudioForgetsTheOldestEffectsBeyondWhatItRemembers) {
    JniAudio audio(resolve);
    const unsigned first = audio.playEffect("a.wav", false);
    for (size_t i = 0; i < JniAudio::kRememberedEffects; ++i)
        audio.playEffect("a.wav", false);
    setCalls("");
    audio.stopEffect(first);
    audio.stopEffect(first + 1);
    EXPECT_EQ(calls().find("stopEffect:"), 0u) << calls();
    EXPECT_EQ(calls().rfind("stopEffect:"), 0u) << "the forgotten id stopped something: " << calls();
}

TEST_F(JniTest, AudioMusicVolumesAndPreloadReachTheJavaSide) {
    LogCapture log;
    JniAudio audio(resolve);
    audio.playBackgroundMusic("song.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(2.0f); // the stand-in has no setVolume: logged once, silent
    audio.setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.setEffectsVolume(-1.0f);
    audio.preloadEffect("tick.wav");
    audio.unloadEffect("tick.wav");
    EXPECT_EQ(calls(), "play:/assets/song.mp3:true;pause;resume;stop;setEffectsVolume:0.0;"
                       "preloadEffect:/assets/tick.wav;unloadEffect:/assets/tick.wav;");
    EXPECT_EQ(log.count("GameMusic.setVolume(F)V not found"), 1);
}

TEST_F(JniTest, AudioWithoutItsJavaClassesOrFilesIsSilentAndSaysSoOnce) {
    LogCapture log;
    {
        JniAudio audio(resolve, "velmoratest/NoSuchSound", "velmoratest/NoSuchMusic");
        EXPECT_EQ(audio.playEffect("a.wav", false), 1u);
        EXPECT_EQ(audio.playEffect("a.wav", false), 2u);
        audio.stopAllEffects();
        audio.playBackgroundMusic("song.mp3", true);
        audio.pauseBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
    EXPECT_EQ(log.count("velmoratest/NoSuchSound not found"), 1);
    EXPECT_EQ(log.count("velmoratest/NoSuchMusic not found"), 1);

    JniAudio audio(resolve);
    EXPECT_EQ(audio.playEffect("missing.wav", false), 1u);
    EXPECT_EQ(audio.playEffect("missing.wav", true), 2u);
    EXPECT_EQ(log.count("cannot play effect \"missing.wav\""), 1);
    // A Java exception is cleared (the next JNI call would abort the VM otherwise), logged once.
    EXPECT_EQ(audio.playEffect("throw.wav", false), 3u);
    EXPECT_EQ(audio.playEffect("throw.wav", false), 4u);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(log.count("playEffect threw"), 1);
    audio.playBackgroundMusic("missing.wav", false);
    EXPECT_EQ(log.count("cannot play music \"missing.wav\""), 1);
    EXPECT_EQ(calls(), "stop;") << "a missing music file stops the music, as the mixer does";
    EXPECT_EQ(takeVmOutput().find("WARNING"), std::string::npos);
}

} // namespace
} // namespace engine::jni
