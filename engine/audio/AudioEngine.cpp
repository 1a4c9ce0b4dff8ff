/*
 * Holds the one process-wide pointer to the installed audio service, and the volume clamp.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

namespace engine {
namespace {
AudioEngine*& currentSlot() {
    static AudioEngine* slot = nullptr;
    return slot;
}
} // namespace

AudioEngine* AudioEngine::current() {
    return currentSlot();
}
void AudioEngine::setCurrent(AudioEngine* engine) {
    currentSlot() = engine;
}

float clampVolume(float volume) {
    // Written as a negation so that NaN, for which every comparison is false, also ends up as 0.
    if (!(volume > 0)) return 0;
    return std::min(volume, 1.0f);
}

} // namespace engine
