/*
 * Wraps an optional audio backend and keeps a log of the calls made. A call that changes something
 * goes to the backend first, then updates the local state, and is then passed to record(), which
 * feeds the list and the observer. Queries are answered by the backend when there is one, else
 * from the local state. loadAhead() is forwarded but not logged; its names only serve to tell
 * which sounds were first used without notice.
 */
#include "engine/audio/RecordingAudio.h"

namespace engine {

RecordingAudio::RecordingAudio(std::unique_ptr<AudioEngine> forwardTo) : backend_(std::move(forwardTo)) {}

void RecordingAudio::record(AudioCall call) {
    // The list gets its own copy, so the observer's reference stays valid even if the observer
    // calls clearCalls(). The observer runs whether or not the list is kept.
    if (keepCalls_) calls_.push_back(call);
    if (observer_) observer_(call);
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    noteLoaded(file);
    if (backend_) backend_->playBackgroundMusic(file, loop);
    music_ = MusicState::Playing;
    record(AudioCall::withFile(AudioOp::MusicPlay, file, 0, loop));
}

void RecordingAudio::stopBackgroundMusic() {
    if (backend_) backend_->stopBackgroundMusic();
    music_ = MusicState::Stopped;
    record(AudioCall::simple(AudioOp::MusicStop));
}

void RecordingAudio::pauseBackgroundMusic() {
    if (backend_) backend_->pauseBackgroundMusic();
    // Only playing music can become paused. Pausing stopped music leaves it stopped, so a later
    // resume does not start it.
    if (music_ == MusicState::Playing) music_ = MusicState::Paused;
    record(AudioCall::simple(AudioOp::MusicPause));
}

void RecordingAudio::resumeBackgroundMusic() {
    if (backend_) backend_->resumeBackgroundMusic();
    if (music_ == MusicState::Paused) music_ = MusicState::Playing;
    record(AudioCall::simple(AudioOp::MusicResume));
}

bool RecordingAudio::isBackgroundMusicPlaying() const {
    return backend_ ? backend_->isBackgroundMusicPlaying() : music_ == MusicState::Playing;
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    if (backend_) backend_->setBackgroundMusicVolume(volume);
    // The clamped value is what gets logged: a request for 1.5 is recorded as 1.
    musicVolume_ = clampVolume(volume);
    record(AudioCall::withVolume(AudioOp::MusicVolume, musicVolume_));
}

float RecordingAudio::getBackgroundMusicVolume() const {
    return backend_ ? backend_->getBackgroundMusicVolume() : musicVolume_;
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop) {
    noteLoaded(file);
    unsigned id = 0;
    if (backend_) {
        // The backend's own id is recorded and returned, so that later calls with this id mean the
        // same effect to the backend and in the trace.
        id = backend_->playEffect(file, loop);
    } else {
        id = nextId_++;
        // Ids only grow and the map is sorted by id, so the first entry is the oldest effect. With
        // ids 1 to 32 held, starting 33 drops 1, which from then on reads as not playing.
        if (effectPaused_.size() >= kSimulatedChannels) effectPaused_.erase(effectPaused_.begin());
        effectPaused_[id] = false;
    }
    record(AudioCall::withFile(AudioOp::EffectPlay, file, id, loop));
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    if (backend_) backend_->stopEffect(id);
    effectPaused_.erase(id);
    record(AudioCall::withId(AudioOp::EffectStop, id));
}

void RecordingAudio::stopAllEffects() {
    if (backend_) backend_->stopAllEffects();
    effectPaused_.clear();
    record(AudioCall::simple(AudioOp::EffectStopAll));
}

void RecordingAudio::pauseEffect(unsigned id) {
    if (backend_) backend_->pauseEffect(id);
    // An id that was stopped, dropped or never given out is left alone; using operator[] here
    // would bring it to life. The call is still recorded.
    if (auto it = effectPaused_.find(id); it != effectPaused_.end()) it->second = true;
    record(AudioCall::withId(AudioOp::EffectPause, id));
}

void RecordingAudio::resumeEffect(unsigned id) {
    if (backend_) backend_->resumeEffect(id);
    if (auto it = effectPaused_.find(id); it != effectPaused_.end()) it->second = false;
    record(AudioCall::withId(AudioOp::EffectResume, id));
}

void RecordingAudio::pauseAllEffects() {
    if (backend_) backend_->pauseAllEffects();
    for (auto& [id, paused] : effectPaused_)
        paused = true;
    record(AudioCall::simple(AudioOp::EffectPauseAll));
}

void RecordingAudio::resumeAllEffects() {
    if (backend_) backend_->resumeAllEffects();
    for (auto& [id, paused] : effectPaused_)
        paused = false;
    record(AudioCall::simple(AudioOp::EffectResumeAll));
}

bool RecordingAudio::isEffectPlaying(unsigned id) const {
    if (backend_) return backend_->isEffectPlaying(id);
    auto it = effectPaused_.find(id);
    // An id missing from the map has been stopped or dropped, or was never started.
    return it != effectPaused_.end() && !it->second;
}

void RecordingAudio::setEffectsVolume(float volume) {
    if (backend_) backend_->setEffectsVolume(volume);
    effectsVolume_ = clampVolume(volume);
    record(AudioCall::withVolume(AudioOp::EffectVolume, effectsVolume_));
}

float RecordingAudio::getEffectsVolume() const {
    return backend_ ? backend_->getEffectsVolume() : effectsVolume_;
}

void RecordingAudio::preloadEffect(const std::string& file) {
    noteLoaded(file);
    if (backend_) backend_->preloadEffect(file);
    record(AudioCall::withFile(AudioOp::EffectPreload, file));
}

void RecordingAudio::loadAhead(const std::vector<std::string>& effects,
                               const std::vector<std::string>& music) {
    if (backend_) backend_->loadAhead(effects, music);
    // Names add up over calls and are not removed, so a sound named once counts as announced from
    // then on.
    ahead_.insert(effects.begin(), effects.end());
    ahead_.insert(music.begin(), music.end());
}

void RecordingAudio::noteLoaded(const std::string& file) {
    // Only the first use of a file decides. Insertion fails for a repeated file, so a sound first
    // played unannounced is listed once, and announcing it later does not take it off the list.
    if (!loaded_.insert(file).second || ahead_.count(file)) return;
    notAhead_.push_back(file);
}

} // namespace engine
