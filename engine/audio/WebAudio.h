#pragma once
// The browser's audio service: Web Audio through our JavaScript glue (WebAudio.js, linked into the
// web host with --pre-js). Files are read from the page's file system and decoded once each
// (decodeAudioData); ids, loops, pauses and volumes behave as the mixer backend's: every play
// returns a fresh id, a finished or stopped id matches nothing, at most kMaxChannels effects sound
// at once. Browsers start sound only after the player's first touch: until then music is kept
// and starts with that touch, looping effects too; a one-shot effect asked for earlier stays silent.

#include "engine/audio/AudioEngine.h"

#include <string>

namespace engine {

class WebAudio final : public AudioEngine {
public:
    explicit WebAudio(PathResolver resolver = {});
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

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
    bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;
    void preloadEffect(const std::string& file) override;

    // As the mixer's most channels.
    static constexpr int kMaxChannels = 64;

private:
    std::string resolve(const std::string& file) const;

    PathResolver resolver_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace engine
