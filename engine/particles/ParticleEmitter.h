#pragma once
// The particle simulation as plain data: emission, ageing and motion, advanced by update(dt).
// Positions are in the emitter's own space; the node that owns it does the drawing.

#include "engine/particles/ParticleConfig.h"

#include <span>
#include <vector>

namespace engine {

struct Particle {
    Vec2 pos;      // emitter space
    Vec2 startRef; // the emitter reference point when this particle was born (free/relative modes)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0; // degrees, clockwise
    float timeToLive = 0;

    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;

    // Radius mode: pos circles `center`.
    Vec2 center;
    float angle = 0;            // radians
    float radiansPerSecond = 0; // turn rate
    float radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleConfig config);

    // `reference` is where the emitter is now, in the space the position type follows; it is only
    // recorded on new particles.
    void update(float dt, Vec2 reference = {});

    // Restart emission from the beginning: live particles go, the duration starts again.
    void reset();
    // Stop emitting; live particles finish their lives.
    void stop();

    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    std::span<const Particle> particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }
    double elapsed() const { return elapsed_; }
    uint64_t totalEmitted() const { return totalEmitted_; }

private:
    void emit(Vec2 reference);
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    double emitCounter_ = 0;
    double elapsed_ = 0;
    uint64_t totalEmitted_ = 0;
    bool active_ = false;
};

} // namespace engine
