#pragma once
// Audio through the engine's Java side on Android: static methods of GameSound (effects, SoundPool)
// and GameMusic (background music, MediaPlayer), called over JNI on the game thread.
//
// Ids are the engine's own, as with the mixer: fresh for every playEffect, never reused. Each maps
// to the stream id the Java side returned; the map keeps the most recent kRememberedEffects, since
// the Java side plays far fewer at once, so an id that has ended or fallen out of it stops nothing,
// least of all a later effect. A missing class or method is logged once and its calls are silent;
// so is a file the resolver cannot find (effects: once per file, as the mixer does).

#include "engine/audio/AudioEngine.h"

#include <jni.h>

#include <deque>
#include <set>
#include <string>
#include <utility>

namespace engine::jni {

class JniAudio final : public AudioEngine {
public:
    static constexpr const char* kSoundClass = "com/Corvane/velmora/engine/GameSound";
    static constexpr const char* kMusicClass = "com/Corvane/velmora/engine/GameMusic";
    static constexpr size_t kRememberedEffects = 64;

    // `resolver` gives the file for a name, or "" when there is none. Other class names serve tests.
    explicit JniAudio(PathResolver resolver, const char* soundClass = kSoundClass,
                      const char* musicClass = kMusicClass);
    ~JniAudio() override;
    JniAudio(const JniAudio&) = delete;
    JniAudio& operator=(const JniAudio&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;

    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    // The Java side does not say when an effect ends: started, not stopped and not paused.
    bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;
    void preloadEffect(const std::string& file) override;
    // Frees what preloadEffect loaded (GameSound.unloadEffect).
    void unloadEffect(const std::string& file);

private:
    // One static method, looked up on first use; `id` stays null when it is missing.
    struct Method {
        const char* name;
        const char* signature;
        jmethodID id = nullptr;
        bool looked = false;
    };
    // A Java class and its methods, found once (a global reference, released at destruction).
    struct JavaClass {
        const char* name;
        jclass cls = nullptr;
        bool looked = false;
    };

    // The class and the method, or null (logged once each).
    JNIEnv* ready(JavaClass& c, Method& m) const;
    // Clears a Java exception from the last call, logged once per method; true when there was one.
    bool threw(JNIEnv* env, Method& m) const;
    void callVoid(JavaClass& c, Method& m) const;
    void callVoidInt(JavaClass& c, Method& m, jint value) const;
    void callVoidFloat(JavaClass& c, Method& m, jfloat value) const;
    void callVoidString(JavaClass& c, Method& m, const std::string& path) const;
    // The file for `name`, or "" (effects: logged once per name).
    std::string effectPath(const std::string& name);
    int streamOf(unsigned id) const;

    PathResolver resolver_;
    mutable JavaClass sound_;
    mutable JavaClass music_;
    struct SoundMethods {
        Method play{"playEffect", "(Ljava/lang/String;Z)I"};
        Method stop{"stopEffect", "(I)V"};
        Method pause{"pauseEffect", "(I)V"};
        Method resume{"resumeEffect", "(I)V"};
        Method pauseAll{"pauseAllEffects", "()V"};
        Method resumeAll{"resumeAllEffects", "()V"};
        Method stopAll{"stopAllEffects", "()V"};
        Method volume{"setEffectsVolume", "(F)V"};
        Method preload{"preloadEffect", "(Ljava/lang/String;)V"};
        Method unload{"unloadEffect", "(Ljava/lang/String;)V"};
    };
    struct MusicMethods {
        Method play{"play", "(Ljava/lang/String;Z)V"};
        Method stop{"stop", "()V"};
        Method pause{"pause", "()V"};
        Method resume{"resume", "()V"};
        Method volume{"setVolume", "(F)V"};
        Method isPlaying{"isPlaying", "()Z"};
    };
    mutable SoundMethods soundMethods_;
    mutable MusicMethods musicMethods_;
    mutable std::set<std::string> reported_; // methods whose exceptions were logged
    std::set<std::string> missingFiles_;
    std::deque<std::pair<unsigned, int>> effects_; // engine id → Java stream id, newest last
    std::set<unsigned> pausedEffects_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace engine::jni
