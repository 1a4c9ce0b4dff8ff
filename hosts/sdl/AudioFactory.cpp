/*
 * Tries the mixer first and, when that gives null, logs one line and returns a recorder, so
 * callers get an engine either way.
 */
#include "hosts/sdl/AudioFactory.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/base/Log.h"

namespace host {

std::unique_ptr<engine::AudioEngine> createAudioEngine(engine::AudioEngine::PathResolver resolver) {
    if (auto mixer = engine::SdlMixerAudio::open(std::move(resolver))) return mixer;
    engine::log("audio: no sound device; sounds are only recorded");
    return std::make_unique<engine::RecordingAudio>();
}

} // namespace host
