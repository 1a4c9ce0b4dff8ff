#pragma once
// The audio service the SDL hosts install: the mixer when any device (or SDL's dummy driver)
// opens, else the recording backend, so the game always starts.

#include "engine/audio/AudioEngine.h"

#include <memory>

namespace host {

std::unique_ptr<engine::AudioEngine> createAudioEngine(engine::AudioEngine::PathResolver resolver = {});

} // namespace host
