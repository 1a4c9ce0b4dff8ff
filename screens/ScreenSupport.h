#pragma once
// Small helpers the front-end screens share: design points, effects and the round fade.

#include "components/DesignSpace.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Math.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"

namespace screens {

// The design point (x, y) scaled by the factors (sx·x, sy·y).
inline engine::Vec2 at(float x, float y) {
    return {design::sx() * x, design::sy() * y};
}

inline void playEffect(const char* file) {
    if (auto* audio = engine::AudioEngine::current()) audio->playEffect(file);
}

inline void stopAllEffects() {
    if (auto* audio = engine::AudioEngine::current()) audio->stopAllEffects();
}

inline void replaceWithRoundFade(float seconds, const engine::RefPtr<engine::Scene>& next) {
    if (auto* director = engine::Director::current())
        director->replaceScene(engine::TransitionRoundFade::create(seconds, next));
}

} // namespace screens
