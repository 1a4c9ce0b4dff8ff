#pragma once
// SDL2_mixer backend (WAV, MP3, OGG). Owns the process's one mixer device while it lives.
// A channel remembers the id of the effect last started on it, so a stale id (its effect ended
// and the channel was reused) matches nothing and stopping it leaves the newer effect alone.

#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlMixerAudio final : public AudioEngine {
public:
    // Opens the device; if the configured driver cannot, retries with SDL's dummy driver.
    // Null when even that fails or another mixer is already open.
    static std::unique_ptr<SdlMixerAudio> open(PathResolver resolver = {});
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    std::string driverName() const;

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

    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 64;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct MusicFree {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };

    explicit SdlMixerAudio(PathResolver resolver);
    std::string resolve(const std::string& file) const;
    // Null when the file is missing or undecodable (logged once per file).
    Mix_Chunk* chunkFor(const std::string& file);
    // Channel on which `id` was the last effect started, or -1.
    int channelOf(unsigned id) const;
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);

    PathResolver resolver_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    std::unique_ptr<Mix_Music, MusicFree> music_;
    std::string musicFile_;
    std::vector<unsigned> channelOwner_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace engine
