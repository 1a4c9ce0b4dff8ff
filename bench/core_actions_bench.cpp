// Update cost of the engine core: running actions (mixed move / scale / fade sequences on nodes) and
// scheduled callbacks, per frame. Prints the per-action cost and the 100k / 10k ratio against the
// targets (10,000 actions in at most 1 ms per frame in release; ratio at most 11, i.e. linear).

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// A director with a running scene and n nodes, each running one looping sequence.
struct ActionWorld {
    // Declared before the scene so that it is destroyed after it: the scene reference is released
    // while the director still exists.
    Director director;
    RefPtr<Scene> scene;
    explicit ActionWorld(int n) {
        Director::setCurrent(&director);
        director.setFrameSize(768, 1024);
        director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        scene = Scene::create();
        director.runWithScene(scene);
        for (int i = 0; i < n; ++i) {
            auto node = Node::create();
            node->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1024));
            scene->addChild(node);
            // Durations run from 0.3 to 0.9 s; node 8 gets 0.4 s. As 3 and 7 share no factor, each
            // kind of sequence meets each duration, and the steps don't all end in the same frame.
            float d = 0.3f + 0.1f * static_cast<float>(i % 7);
            RefPtr<FiniteTimeAction> body;
            // Each body ends where its loop began (20 up and 20 down, scale back to 1, fade back
            // in), so endless repeats don't drift.
            switch (i % 3) {
            case 0: body = Sequence::create(MoveBy::create(d, {0, -20}), MoveBy::create(d, {0, 20})); break;
            case 1: body = Sequence::create(ScaleTo::create(d, 1.15f), EaseSineOut::create(ScaleTo::create(d, 1.0f))); break;
            default: body = Sequence::create(FadeTo::create(d, 100), DelayTime::create(0.1f), FadeIn::create(d)); break;
            }
            node->runAction(RepeatForever::create(body));
        }
        // Warm up: every sequence has started, buffers have their size.
        for (int f = 0; f < 10; ++f) director.getActionManager()->update(kFrame);
    }
    // Clears the global pointer before the members go, so it never refers to a destroyed director.
    ~ActionWorld() { Director::setCurrent(nullptr); }
};

void BM_ActionsUpdate(benchmark::State& state) {
    setLogToStderr(false);
    const int n = static_cast<int>(state.range(0));
    // Built outside the timed loop. The library may call this function several times while it
    // looks for an iteration count, and each call gets a fresh world.
    ActionWorld world(n);
    ActionManager* am = world.director.getActionManager();
    for (auto _ : state) am->update(kFrame);
    state.counters["actions"] = static_cast<double>(am->getNumberOfRunningActions());
    // The rate is n times the iterations over the CPU time; inverted, it is seconds per action.
    // 10,000 actions at 500 us per update show as 50 ns.
    state.counters["per_action"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
// The argument and the minimum time become part of the run's name, which main looks up as exact
// text: change them here and the lookups there must follow.
BENCHMARK(BM_ActionsUpdate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_SchedulerUpdate(benchmark::State& state) {
    setLogToStderr(false);
    const int n = static_cast<int>(state.range(0));
    Director director;
    Director::setCurrent(&director);
    auto scene = Scene::create();
    director.runWithScene(scene);
    long long calls = 0;
    for (int i = 0; i < n; ++i) {
        auto node = Node::create();
        scene->addChild(node);
        // Half every frame, half on an interval, as the game mixes them.
        node->schedule("tick", [&calls](float) { ++calls; }, (i % 2) ? 0.0f : 0.05f);
    }
    Scheduler* s = director.getScheduler();
    for (auto _ : state) s->update(kFrame);
    // Keeps the count observable, so the compiler can't drop the increments as unused.
    benchmark::DoNotOptimize(calls);
    state.counters["callbacks"] = static_cast<double>(s->scheduledCount());
    // Divides by all n scheduled callbacks, fired or not. A 0.05 s interval is due about every
    // third frame, so of 10,000 roughly 6,700 run in an average update.
    state.counters["per_callback"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    // Must come before the local director goes out of scope.
    Director::setCurrent(nullptr);
}
BENCHMARK(BM_SchedulerUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Keeps the time per iteration (ns) of each run for the summary.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerFrame;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Aggregate rows such as means are not single runs, and zero iterations would divide
            // by zero.
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            // The accumulated time is in seconds over all iterations: 0.6 s over 1,200 iterations
            // gives 500,000 ns. This is wall time, while the per-action counter uses CPU time.
            nsPerFrame[r.benchmark_name()] = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations);
        }
        // Hands the runs on, so the usual console table still appears.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows; whatever is left stops the program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto get = [&](const char* name) {
        auto it = reporter.nsPerFrame.find(name);
        // A run left out by a filter gives -1, and the checks for values above 0 below then skip
        // its lines.
        return it == reporter.nsPerFrame.end() ? -1.0 : it->second;
    };
    const double a10k = get("BM_ActionsUpdate/10000/min_time:0.500");
    const double a100k = get("BM_ActionsUpdate/100000/min_time:0.500");
    const double s10k = get("BM_SchedulerUpdate/10000/min_time:0.500");
    std::printf("\nEngine core update cost per frame\n");
    if (a10k > 0) {
        // The value is in nanoseconds per frame: 500,000 prints as 500 us per frame and, over
        // 10,000 actions, 50 ns each. The 1 ms target is therefore 1e6.
        std::printf("  10,000 actions:   %9.1f us per frame, %6.1f ns per action  (target <= 1000 us: %s)\n",
                    a10k / 1e3, a10k / 1e4, a10k <= 1e6 ? "met" : "NOT met");
    }
    if (a100k > 0) std::printf("  100,000 actions:  %9.1f us per frame, %6.1f ns per action\n", a100k / 1e3, a100k / 1e5);
    if (a10k > 0 && a100k > 0) {
        // Ten times the actions at exactly linear cost gives 10, so the limit of 11 leaves a tenth
        // for overhead.
        double ratio = a100k / a10k;
        std::printf("  100k / 10k ratio: %9.2f                                 (target <= 11: %s)\n", ratio,
                    ratio <= 11 ? "met" : "NOT met");
    }
    if (s10k > 0)
        std::printf("  10,000 callbacks: %9.1f us per frame, %6.1f ns per callback\n", s10k / 1e3, s10k / 1e4);
#ifndef NDEBUG
    std::printf("  (debug build: the targets apply to the release build)\n");
#endif
    benchmark::Shutdown();
    // A missed target is only printed; the exit status stays 0.
    return 0;
}
