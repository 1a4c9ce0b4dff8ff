// Particle update of 10 systems × 500 live particles: cost per 60 Hz frame, for the simulation alone
// and for the nodes (simulation plus building the quads, drawn into the null renderer). The share of
// a 16.7 ms frame is printed beside each (budget_share).

#include "engine/base/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int kSystems = 10;
constexpr int kParticles = 500;
constexpr float kFrame = 1.0f / 60;

// Shaped like a celebration burst that never ends: every gravity-mode term and variance in use;
// emission keeps the count near the maximum.
engine::ParticleConfig burst() {
    engine::ParticleConfig c;
    c.maxParticles = kParticles;
    c.duration = engine::ParticleConfig::kForever;
    c.life = {4, 0.5f};
    c.emissionRate = kParticles / 3.5f; // as fast as the shortest lives die: about full
    c.angle = {90, 180};
    c.speed = {120, 40};
    c.gravity = {0, -60};
    c.radialAccel = {10, 5};
    c.tangentialAccel = {20, 10};
    c.startSize = {24, 8};
    c.finishSize = {4, 2};
    c.rotationStart = {0, 180};
    c.rotationEnd = {360, 180};
    c.startColor = {1, 0.8f, 0.2f, 1};
    c.startColorVariance = {0, 0.2f, 0.2f, 0};
    c.finishColor = {1, 0.2f, 0, 0};
    c.sourcePositionVariance = {30, 10};
    c.blend = engine::BlendFunc::additive();
    return c;
}

// Runs `frame` once per iteration and reports the live particles and the mean frame's share of the
// 60 Hz frame budget.
template <class Frame>
void measure(benchmark::State& state, Frame frame, const std::function<size_t()>& live) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = static_cast<double>(live());
    if (state.iterations() > 0)
        state.counters["budget_share"] = seconds / static_cast<double>(state.iterations()) / kFrame;
}

void BM_EmitterUpdate(benchmark::State& state) {
    engine::seedRandom(1);
    std::vector<engine::ParticleEmitter> systems(kSystems, engine::ParticleEmitter(burst()));
    for (int warm = 0; warm < 300; ++warm)
        for (auto& s : systems)
            s.update(kFrame);
    measure(
        state,
        [&] {
            for (auto& s : systems)
                s.update(kFrame);
        },
        [&] {
            size_t live = 0;
            for (auto& s : systems)
                live += s.particleCount();
            return live;
        });
}
BENCHMARK(BM_EmitterUpdate)->Unit(benchmark::kMicrosecond);

void BM_NodeUpdateAndDraw(benchmark::State& state) {
    engine::seedRandom(1);
    engine::NullRenderer renderer({768, 1024});
    auto picture = engine::makeRef<engine::Texture>("dot", 16, 16);
    std::vector<engine::RefPtr<engine::ParticleSystem>> systems;
    for (int i = 0; i < kSystems; ++i) {
        systems.push_back(engine::ParticleSystem::createWithConfig(burst(), picture));
        systems.back()->setPosition(70.0f * static_cast<float>(i), 512);
    }
    const engine::AffineTransform toTarget{1, 0, 0, -1, 0, 1024};
    for (int warm = 0; warm < 300; ++warm)
        for (auto& s : systems)
            s->update(kFrame);
    measure(
        state,
        [&] {
            for (auto& s : systems) {
                s->update(kFrame);
                s->draw(renderer, toTarget * s->nodeToParentTransform());
            }
        },
        [&] {
            size_t live = 0;
            for (auto& s : systems)
                live += s->getParticleCount();
            return live;
        });
}
BENCHMARK(BM_NodeUpdateAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
