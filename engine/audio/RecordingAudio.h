#pragma once
// Records every call in order. Alone it simulates enough state for the queries (music and effects
// play until stopped); given a backend it forwards each call to it and answers queries from it,
// so the desktop host can play sound and trace at the same time.

#include "engine/audio/AudioCall.h"
#include "engine/audio/AudioEngine.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class RecordingAudio final : public AudioEngine {
public:
    using Observer = std::function<void(const AudioCall& call)>;

    explicit RecordingAudio(std::unique_ptr<AudioEngine> forwardTo = nullptr);

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // A long traced run that only needs the observer can stop keeping the list.
    void setKeepCalls(bool keep) { keepCalls_ = keep; }
    // Called after each call has been recorded (and forwarded).
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    AudioEngine* backend() const { return backend_.get(); }
    // Sounds played (or preloaded) before any loadAhead() named them, once each, in that order.
    const std::vector<std::string>& soundsNotAhead() const { return notAhead_; }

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

    // Like a mixer's channels, the simulation holds a bounded number of effects; the oldest
    // one ends when a new one needs room.
    static constexpr size_t kSimulatedChannels = 32;

private:
    enum class MusicState { Stopped, Playing, Paused };

    void record(AudioCall call);
    void noteLoaded(const std::string& file);

    std::unique_ptr<AudioEngine> backend_;
    std::vector<AudioCall> calls_;
    bool keepCalls_ = true;
    Observer observer_;
    std::set<std::string> ahead_, loaded_;
    std::vector<std::string> notAhead_;

    // Simulation, used only without a backend.
    MusicState music_ = MusicState::Stopped;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::map<unsigned, bool> effectPaused_; // live effects by id
    unsigned nextId_ = 1;
};

} // namespace engine
