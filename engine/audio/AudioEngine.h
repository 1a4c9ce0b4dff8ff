#pragma once
// The engine's audio service: one background music track and any number of short effects.
// Main-thread only. Effect ids start at 1 (0 means "none") and are never reused by an engine.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    // Maps the bare names the game passes ("tap button.mp3") to file paths. Backends that load
    // ahead call it from a worker thread too.
    using PathResolver = std::function<std::string(const std::string& name)>;

    virtual ~AudioEngine() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Volumes are clamped to 0..1.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // Always returns a fresh id, even when the file cannot be played (then the id is silent).
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Sounding now: started, not stopped, not ended and not paused.
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void preloadEffect(const std::string& file) = 0;

    // The sounds wanted next, most urgent first: a backend that decodes files decodes these on a
    // worker, so that their first play does not. Not one of the game's calls: recorders forward it
    // without recording it. Default: nothing.
    virtual void loadAhead(const std::vector<std::string>& effects, const std::vector<std::string>& music) {}

    // Borrowed pointer installed by the host or a test; null when none is installed.
    static AudioEngine* current();
    static void setCurrent(AudioEngine* engine);
};

// 0..1; NaN counts as silence.
float clampVolume(float volume);

} // namespace engine
