/*
 * Simulates particles held in one dense array. An update first emits what the elapsed time is due,
 * then ends emission if the duration is over, then ages and moves the live particles, including
 * those just born. emit() turns the config's ranges into one particle's start values and
 * per-second rates, and advance() only applies those rates, so random picks happen at birth alone.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float pick(const Ranged& r) {
    return r.value + r.variance * randomMinus1To1();
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Channels are picked independently, so variance can shift the hue; 0.9 with variance 0.3 may
// reach 1.2 and is held at 1.
Color4F pickColor(const Color4F& base, const Color4F& var) {
    return {clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
            clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1())};
}

} // namespace

ParticleEmitter::ParticleEmitter(ParticleConfig config) : config_(std::move(config)), active_(true) {}

void ParticleEmitter::reset() {
    particles_.clear();
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleEmitter::update(float dt, Vec2 reference) {
    // Written so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    if (active_ && config_.emissionRate > 0) {
        const double interval = 1.0 / config_.emissionRate;
        // Time is not saved up while the array is full, so freed places don't set off a burst. At
        // 10 per second, a step of 0.25 from zero emits two and carries 0.05 over.
        if (particles_.size() < static_cast<size_t>(config_.maxParticles)) emitCounter_ += dt;
        while (particles_.size() < static_cast<size_t>(config_.maxParticles) && emitCounter_ >= interval) {
            emit(reference);
            emitCounter_ -= interval;
        }
    }
    if (active_) {
        elapsed_ += dt;
        // A negative duration never ends; a duration of 0 stops in the first step, after that
        // step's emission.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stop();
    }
    // Swap-remove keeps the array dense; the order of particles carries no meaning.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // The index stays put, since the particle moved in from the back still needs its turn
            // this step.
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
}

void ParticleEmitter::emit(Vec2 reference) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, pick(c.life));
    // The configured source position is left out here, because the particle system node takes it
    // as its own position.
    p.pos = {c.sourcePositionVariance.x * randomMinus1To1(), c.sourcePositionVariance.y * randomMinus1To1()};
    p.startRef = reference;

    Color4F start = pickColor(c.startColor, c.startColorVariance);
    Color4F finish = pickColor(c.finishColor, c.finishColorVariance);
    p.color = start;

    float startSize = std::max(0.0f, pick(c.startSize));
    float finishSize = startSize;
    // The marker copies the size already picked, variance included, so the particle keeps one size
    // for life.
    if (c.finishSize.value != ParticleConfig::kSameAsStart) finishSize = std::max(0.0f, pick(c.finishSize));
    p.size = startSize;

    float startRotation = pick(c.rotationStart);
    float endRotation = pick(c.rotationEnd);
    p.rotation = startRotation;

    const float life = p.timeToLive;
    if (life > 0) {
        p.deltaColor = {(finish.r - start.r) / life, (finish.g - start.g) / life, (finish.b - start.b) / life,
                        (finish.a - start.a) / life};
        p.deltaSize = (finishSize - startSize) / life;
        p.deltaRotation = (endRotation - startRotation) / life;
    } else {
        p.deltaColor = {0, 0, 0, 0};
    }

    const float angle = degToRad(pick(c.angle));
    if (c.mode == EmitterMode::Gravity) {
        const float speed = pick(c.speed);
        p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = pick(c.radialAccel);
        p.tangentialAccel = pick(c.tangentialAccel);
        // Directions turn counter-clockwise and rotation clockwise, hence the minus: a particle
        // heading along +y gets -90 degrees. This replaces the picked start rotation, while
        // deltaRotation stays in force.
        if (c.rotationIsDir) p.rotation = -radToDeg(std::atan2(p.dir.y, p.dir.x));
    } else {
        p.radius = pick(c.startRadius);
        const float endRadius = pick(c.endRadius);
        p.deltaRadius = life > 0 ? (endRadius - p.radius) / life : 0;
        p.angle = angle;
        p.radiansPerSecond = degToRad(pick(c.rotatePerSecond));
        p.center = p.pos;
        p.pos = p.center + Vec2{std::cos(angle), std::sin(angle)} * p.radius;
    }
    particles_.push_back(p);
    ++totalEmitted_;
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    const ParticleConfig& c = config_;
    if (c.mode == EmitterMode::Gravity) {
        Vec2 radial;
        const float len = p.pos.length();
        // At the origin there is no outward direction, and dividing by the length would give NaN.
        if (len > 0) radial = p.pos / len;
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
        p.dir += accel * dt;
        Vec2 step = p.dir * dt;
        if (c.yCoordFlipped) step.y = -step.y;
        p.pos += step;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        Vec2 offset = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        if (c.yCoordFlipped) offset.y = -offset.y;
        p.pos = p.center + offset;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

} // namespace engine
