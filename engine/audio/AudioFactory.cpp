/*
 * Tries the mixer first and falls back to a recorder without a backend, which needs no device and
 * no path resolver.
 */
#include "engine/audio/AudioFactory.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AudioEngine> createAudioEngine(AudioEngine::PathResolver resolver) {
    if (auto mixer = SdlMixerAudio::open(std::move(resolver))) return mixer;
    log("audio: no sound device; sounds are only recorded");
    return std::make_unique<RecordingAudio>();
}

} // namespace engine
