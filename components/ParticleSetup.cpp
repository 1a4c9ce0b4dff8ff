/*
 * Plays a celebration sound and starts a particle burst on this layer after a delay.
 * ResetParticle() stores the kind and position in members, and ResetTimer() reads them when the
 * timer fires, so the latest call decides what appears. The touch handlers only record a point and
 * do not affect the bursts.
 */
#include "components/ParticleSetup.h"

#include "components/DesignSpace.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "shared/GameState.h"

using namespace engine;

RefPtr<ParticleSetup> ParticleSetup::create() {
    return createWithInit<ParticleSetup>();
}

bool ParticleSetup::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void ParticleSetup::recordTouch(const std::vector<Touch*>& touches) {
    // Only the first touch counts; an empty list or a null entry keeps the previous point.
    if (!touches.empty() && touches.front()) touchPoint_ = convertTouchToNodeSpace(touches.front());
}
void ParticleSetup::onTouchesBegan(const std::vector<Touch*>& touches) {
    recordTouch(touches);
}
void ParticleSetup::onTouchesMoved(const std::vector<Touch*>& touches) {
    recordTouch(touches);
}
void ParticleSetup::onTouchesEnded(const std::vector<Touch*>& touches) {
    recordTouch(touches);
}

void ParticleSetup::ResetParticle(bool phaseComplete, Vec2 position, float delay) {
    phaseComplete_ = phaseComplete;
    burstPosition_ = position;
    // Scheduling a pending key keeps its time: one burst, at the first call's time.
    scheduleOnce(
        "ResetTimer", [this](float) { ResetTimer(); }, delay);
}

void ParticleSetup::ResetTimer() {
    const char* sound = phaseComplete_ ? "particle 2.mp3" : "particle 1.mp3";
    const char* plist = phaseComplete_ ? "PhaseCompleteParticle.plist" : "ToolCompleteParticle.plist";
    // Played before the particles are created, so the sound is heard even if that fails.
    if (AudioEngine* audio = AudioEngine::current()) audio->playEffect(sound, false);
    RefPtr<ParticleSystem> burst = ParticleSystem::create(plist);
    if (!burst) return;
    burst->setScale(design::sx(), design::sy());
    // The large burst ignores the stored position: on a 768 by 1024 My_ScreenSize it sits at (384,
    // 1024).
    burst->setPosition(phaseComplete_ ? Vec2{My_ScreenSize.width * 0.5f, My_ScreenSize.height}
                                      : burstPosition_);
    addChild(burst, phaseComplete_ ? kPhaseCompleteZ : kToolCompleteZ);
    burst->resetSystem();
}
