#pragma once
// The audio service a host installs: the mixer when any device (or SDL's dummy driver) opens,
// else the recording backend, so the game always starts.

#include "engine/audio/AudioEngine.h"

#include <memory>

namespace engine {

std::unique_ptr<AudioEngine> createAudioEngine(AudioEngine::PathResolver resolver = {});

} // namespace engine
