#pragma once
// The two celebration bursts, each with its sound: a small one where a tool has just done its work
// (tool complete) and a large one at the middle of the top edge (phase complete).

#include "engine/base/Math.h"
#include "engine/scene/Layer.h"

class ParticleSetup : public engine::Layer {
public:
    static engine::RefPtr<ParticleSetup> create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Remembers the kind and the position and makes the burst `delay` seconds later. A call while a
    // burst is pending replaces the kind and position but keeps the first call's time.
    void ResetParticle(bool phaseComplete, engine::Vec2 position, float delay);
    // The scheduled burst.
    void ResetTimer();

    static constexpr int kToolCompleteZ = 10000;
    static constexpr int kPhaseCompleteZ = 9990;

private:
    void recordTouch(const std::vector<engine::Touch*>& touches);

    engine::Vec2 touchPoint_;
    bool phaseComplete_ = false;
    engine::Vec2 burstPosition_;
};
