#pragma once
// SDL2_mixer backend (WAV, MP3, OGG). Owns the process's one mixer device while it lives.
// A channel remembers the id of the effect last started on it, so a stale id (its effect ended
// and the channel was reused) matches nothing and stopping it leaves the newer effect alone.
// Sounds named by loadAhead() are made ready by a worker thread: effects decoded, music read into
// memory (it is decoded as it plays). One asked for before its worker is done is finished at once.

#include "engine/audio/AudioEngine.h"
#include "engine/base/WorkerPool.h"

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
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
    void loadAhead(const std::vector<std::string>& effects, const std::vector<std::string>& music) override;
    // Sounds asked for while their worker was not done yet.
    size_t missesAhead() const { return misses_; }

    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 64;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct MusicFree {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };

    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
    // What a worker makes ready; `done` is raised last.
    struct AheadSound {
        std::string path;
        ChunkPtr chunk;             // an effect, decoded
        std::vector<uint8_t> bytes; // music, the file's bytes
        std::string error;
        std::atomic<bool> done{false};
    };
    struct Ahead {
        WorkerPool::Ticket ticket = 0;
        std::shared_ptr<AheadSound> sound;
    };

    explicit SdlMixerAudio(PathResolver resolver);
    // Takes the sound made ready ahead for `file` out of `from`, finished at once when its worker
    // is not done; null when none was named ahead.
    std::shared_ptr<AheadSound> takeAhead(std::unordered_map<std::string, Ahead>& from,
                                          const std::string& file);
    Ahead startAhead(const std::string& file, bool music);
    std::string resolve(const std::string& file) const;
    // Null when the file is missing or undecodable (logged once per file).
    Mix_Chunk* chunkFor(const std::string& file);
    // Channel on which `id` was the last effect started, or -1.
    int channelOf(unsigned id) const;
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);

    PathResolver resolver_;
    std::unordered_map<std::string, ChunkPtr> chunks_;
    std::vector<uint8_t> musicBytes_; // what music_ streams from, when read ahead
    std::unique_ptr<Mix_Music, MusicFree> music_;
    std::string musicFile_;
    std::vector<unsigned> channelOwner_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::unordered_map<std::string, Ahead> aheadEffects_, aheadMusic_;
    size_t misses_ = 0;
    std::unique_ptr<WorkerPool> workers_;
};

} // namespace engine
