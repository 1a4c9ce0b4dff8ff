/*
 * Steps a particle emitter by a fixed 1/8 s and compares counts and particle states with values
 * worked out by hand. Tests start from steady(), change the fields they are about, and call run().
 * Emission comes before movement within a step, so a new particle is already moved and aged in the
 * step that creates it. Tests of a single particle use rate 8 and a maximum of 1: the first step
 * emits it and no other can join.
 */
#include "engine/particles/ParticleEmitter.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Steps of 1/8 s are exact in binary, so emission times do not drift.
constexpr float kStep = 0.125f;

// The second number of each pair is the variance; all are 0 here, so results are exact until a
// test sets one.
ParticleConfig steady(float rate, float life, int max = 1000) {
    ParticleConfig c;
    c.maxParticles = max;
    c.duration = ParticleConfig::kForever;
    c.emissionRate = rate;
    c.life = {life, 0};
    c.startSize = {16, 0};
    c.finishSize = {ParticleConfig::kSameAsStart, 0};
    c.startColor = {1, 1, 1, 1};
    c.finishColor = {1, 1, 1, 1};
    return c;
}

void run(ParticleEmitter& e, int steps, Vec2 reference = {}) {
    for (int i = 0; i < steps; ++i)
        e.update(kStep, reference);
}

struct CountCase {
    int steps;
    size_t alive;
};

void PrintTo(const CountCase& row, std::ostream* out) {
    *out << row.alive << " alive after " << row.steps << " steps";
}

class EmissionCount : public ::testing::TestWithParam<CountCase> {};

// Rate 4/s, 1/8 s steps: one particle every second step; a life of 1 s lasts 8 updates.
TEST_P(EmissionCount, FollowsRateAndLife) {
    ParticleEmitter e(steady(4, 1));
    run(e, GetParam().steps);
    EXPECT_EQ(e.particleCount(), GetParam().alive);
}

// Particles are born in steps 2, 4, 6 and 8, giving 4 alive. The first has its eighth update in
// step 9 and dies, leaving 3, and step 10 adds another. From then on births and deaths balance.
INSTANTIATE_TEST_SUITE_P(Steps, EmissionCount,
                         ::testing::Values(CountCase{1, 0}, CountCase{2, 1}, CountCase{3, 1}, CountCase{4, 2},
                                           CountCase{8, 4}, CountCase{9, 3}, CountCase{10, 4},
                                           CountCase{16, 4}, CountCase{80, 4}));

TEST(ParticleEmitter, NeverExceedsMaxParticles) {
    ParticleEmitter e(steady(100, 10, 5));
    // One second at 100/s would give 100 particles. Those over the maximum are not counted as
    // emitted.
    run(e, 8);
    EXPECT_EQ(e.particleCount(), 5u);
    EXPECT_EQ(e.totalEmitted(), 5u);
}

TEST(ParticleEmitter, FiniteDurationStopsEmission) {
    ParticleConfig c = steady(4, 10);
    c.duration = 1;
    ParticleEmitter e(c);
    run(e, 7);
    EXPECT_TRUE(e.isActive());
    run(e, 1);
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(e.totalEmitted(), 4u);
    run(e, 16);
    EXPECT_EQ(e.totalEmitted(), 4u);
    EXPECT_EQ(e.particleCount(), 4u); // they live out their lives
    EXPECT_FALSE(e.isFinished());
    // The last particle is born in step 8 and lives 80 updates, to step 87. This run goes on to
    // step 104.
    run(e, 80);
    EXPECT_TRUE(e.isFinished());
}

TEST(ParticleEmitter, DurationForeverKeepsEmitting) {
    ParticleEmitter e(steady(4, 1000, 100000));
    run(e, 800); // 100 s
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.totalEmitted(), 400u);
}

TEST(ParticleEmitter, StopKeepsLiveParticlesAndResetStartsAgain) {
    ParticleEmitter e(steady(4, 10));
    run(e, 8);
    e.stop();
    run(e, 8);
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(e.particleCount(), 4u);
    e.reset();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_DOUBLE_EQ(e.elapsed(), 0);
    run(e, 2);
    EXPECT_EQ(e.particleCount(), 1u);
}

TEST(ParticleEmitter, GravityModeMotion) {
    ParticleConfig c = steady(8, 10, 1);
    c.speed = {10, 0};
    c.angle = {0, 0};
    c.gravity = {0, -20};
    ParticleEmitter e(c);
    run(e, 4); // emitted in the first step, then moved 4 times: v += g·dt, p += v·dt
    ASSERT_EQ(e.particleCount(), 1u);
    const Particle& p = e.particles()[0];
    EXPECT_FLOAT_EQ(p.pos.x, 10 * kStep * 4);
    // Velocity grows before each move, so the moves are 1, 2, 3 and 4 times g·dt²: -20 / 64 * 10 =
    // -3.125.
    EXPECT_FLOAT_EQ(p.pos.y, -20 * kStep * kStep * (1 + 2 + 3 + 4));
}

TEST(ParticleEmitter, YCoordFlippedMirrorsMotion) {
    ParticleConfig c = steady(8, 10, 1);
    c.speed = {10, 0};
    c.angle = {90, 0};
    c.yCoordFlipped = true;
    ParticleEmitter e(c);
    run(e, 2);
    EXPECT_FLOAT_EQ(e.particles()[0].pos.y, -10 * kStep * 2);
}

TEST(ParticleEmitter, RadialAccelerationPushesOutward) {
    ParticleConfig c = steady(8, 10, 1);
    c.sourcePositionVariance = {0, 0};
    c.speed = {8, 0};
    c.angle = {0, 0};
    c.radialAccel = {16, 0};
    ParticleEmitter e(c);
    run(e, 1); // at the centre there is no radial direction yet
    EXPECT_FLOAT_EQ(e.particles()[0].pos.x, 8 * kStep);
    run(e, 1);
    // The particle is now at x = 1, so outward means +x: 8 + 16 / 8 = 10.
    EXPECT_FLOAT_EQ(e.particles()[0].dir.x, 8 + 16 * kStep);
}

TEST(ParticleEmitter, RadiusModeCirclesInward) {
    ParticleConfig c = steady(8, 1, 1);
    c.mode = EmitterMode::Radius;
    c.startRadius = {100, 0};
    c.endRadius = {0, 0};
    c.rotatePerSecond = {90, 0};
    ParticleEmitter e(c);
    // The life is 8 updates, so after 4 the radius has gone from 100 to 50.
    run(e, 4); // 0.5 s: 45° turned, half-way in
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.pos.x, 50 * std::cos(degToRad(45)), 1e-3);
    EXPECT_NEAR(p.pos.y, 50 * std::sin(degToRad(45)), 1e-3);
}

TEST(ParticleEmitter, ColourSizeAndSpinMoveFromStartToFinish) {
    ParticleConfig c = steady(8, 1, 1);
    c.startColor = {1, 0.5f, 0.25f, 1};
    c.finishColor = {0, 0, 1, 0};
    c.finishSize = {32, 0};
    c.rotationStart = {0, 0};
    c.rotationEnd = {180, 0};
    ParticleEmitter e(c);
    // Half of the life has passed, so each value is the mean of its ends: blue is (0.25 + 1) / 2 =
    // 0.625 and size (16 + 32) / 2 = 24.
    run(e, 4);
    const Particle& p = e.particles()[0];
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.g, 0.25f);
    EXPECT_FLOAT_EQ(p.color.b, 0.625f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.size, 24);
    EXPECT_FLOAT_EQ(p.rotation, 90);
}

TEST(ParticleEmitter, FinishSizeMinusOneKeepsStartSize) {
    ParticleConfig c = steady(8, 1, 1);
    c.startSize = {20, 0};
    ParticleEmitter e(c);
    // The finish size is still steady()'s kSameAsStart. Six of eight updates in, a size moving
    // towards any other value would have left 20.
    run(e, 6);
    EXPECT_FLOAT_EQ(e.particles()[0].size, 20);
}

TEST(ParticleEmitter, RotationIsDirFacesTheDirection) {
    ParticleConfig c = steady(8, 1, 1);
    c.speed = {10, 0};
    c.angle = {90, 0};
    c.rotationIsDir = true;
    ParticleEmitter e(c);
    run(e, 1);
    EXPECT_FLOAT_EQ(e.particles()[0].rotation, -90); // up, in clockwise degrees
}

TEST(ParticleEmitter, VariancesPickWithinRange) {
    seedRandom(11);
    ParticleConfig c = steady(800, 10, 300);
    c.startSize = {16, 4};
    c.life = {2, 1};
    c.sourcePositionVariance = {3, 0};
    ParticleEmitter e(c);
    // 100 particles are due per step, so the maximum of 300 is reached in the third. The shortest
    // life, 1 s, outlasts the 0.5 s run, so none is lost.
    run(e, 4);
    ASSERT_EQ(e.particleCount(), 300u);
    float minSize = 1e9f, maxSize = -1e9f;
    for (const Particle& p : e.particles()) {
        minSize = std::min(minSize, p.size);
        maxSize = std::max(maxSize, p.size);
        EXPECT_LE(std::abs(p.pos.x), 3.0f);
        EXPECT_EQ(p.pos.y, 0);
        // Lives start between 1 and 3 s, and a particle has aged by at most the four steps.
        EXPECT_GE(p.timeToLive, 1 - 4 * kStep);
        EXPECT_LE(p.timeToLive, 3.0f);
    }
    EXPECT_GE(minSize, 12);
    EXPECT_LE(maxSize, 20);
    EXPECT_GT(maxSize - minSize, 6); // spread over the range, not one value
}

TEST(ParticleEmitter, SeededRandomRepeatsExactly) {
    ParticleConfig c = steady(40, 1, 100);
    c.speed = {50, 20};
    c.angle = {90, 45};
    c.startSize = {10, 5};
    auto positions = [&](uint32_t seed) {
        // The random source is shared, so it is seeded again for each emitter; otherwise the
        // second run would continue the first one's sequence.
        seedRandom(seed);
        ParticleEmitter e(c);
        run(e, 10);
        std::vector<float> out;
        for (const Particle& p : e.particles()) {
            out.push_back(p.pos.x);
            out.push_back(p.pos.y);
            out.push_back(p.size);
        }
        return out;
    };
    EXPECT_EQ(positions(5), positions(5));
    EXPECT_NE(positions(5), positions(6));
}

TEST(ParticleEmitter, RecordsTheReferenceAtBirth) {
    ParticleEmitter e(steady(4, 10));
    // Two steps emit one particle, so each call gives one birth with its own reference. The second
    // call must not change what the first particle recorded.
    run(e, 2, {10, 20});
    run(e, 2, {30, 40});
    ASSERT_EQ(e.particleCount(), 2u);
    std::vector<Vec2> refs{e.particles()[0].startRef, e.particles()[1].startRef};
    EXPECT_EQ(refs[0], (Vec2{10, 20}));
    EXPECT_EQ(refs[1], (Vec2{30, 40}));
}

TEST(ParticleEmitter, ZeroRateOrNonPositiveStepEmitsNothing) {
    ParticleEmitter none(steady(0, 1));
    run(none, 20);
    EXPECT_EQ(none.totalEmitted(), 0u);
    ParticleEmitter e(steady(4, 1));
    e.update(0);
    e.update(-1);
    // NaN compares false with everything, so a plain `dt <= 0` test would let it through and
    // elapsed() would stay NaN.
    e.update(std::nanf(""));
    EXPECT_EQ(e.totalEmitted(), 0u);
    EXPECT_DOUBLE_EQ(e.elapsed(), 0);
}

} // namespace
} // namespace engine
