// The OpenGL ES 2 renderer on the whole game: the phase walkthroughs drawn every frame at 768 × 1024,
// once by the software renderer and once by the GLES renderer in an EGL context without a display
// (Mesa's llvmpipe here), in turn, in one run. A frame's time is its update and draw (for GLES up to
// glFinish, so the GPU's part is in it) and the script's input before it. Per scene on show: mean
// frame time both ways, and GLES draw calls per frame beside its changes of texture or blend.
// Targets, for the heaviest scene (the highest GLES mean): at most one draw call per texture or blend
// change, and a GLES frame of at most 25 % of the 16.7 ms budget; over the whole game, on each
// renderer, the worst frame at most 16.7 ms and the 99th percentile at most 8 ms. Then the scene that
// holds the most pictures is played again and its context lost in the middle, as a phone loses it: the
// time to make the renderer's objects and render targets again and to bring back every picture of the
// cache (read, decoded, uploaded).
// BENCH_REPEATS (default 3) runs each way; each figure is the median. Scripts on the command line
// replace the walkthroughs.

#include "bench/GamePlay.h"

#include "app/GameServices.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles/GlesRenderer.h"
#include "hosts/common/ScriptPlay.h"
#include "hosts/egl/EglContext.h"
#include "shared/SceneName.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef VELMORA_BUILT_ASSETS
#define VELMORA_BUILT_ASSETS ""
#endif

namespace {

using gamebench::Clock;
constexpr double kBudget = 1.0 / 60;
constexpr int kWidth = 768, kHeight = 1024;
constexpr auto kFrame = std::chrono::microseconds(16667);

enum class Backend { Software, Gles };

struct SceneFigures {
    gamebench::SceneFrames frames;
    long drawCalls = 0, changes = 0; // GLES: summed over the frames
    size_t heldMost = 0;             // GLES: the most pictures and render targets held at once
    double drawCallsPerFrame() const { return static_cast<double>(drawCalls) / frameCount(); }
    double changesPerFrame() const { return static_cast<double>(changes) / frameCount(); }
    double frameCount() const { return std::max<double>(1, static_cast<double>(frames.seconds.size())); }
};

// A context lost in a scene, and what it took to draw it all again.
struct Rebuild {
    std::string scene;
    bool done = false;
    int framesInScene = 0;
    double contextMs = 0; // the new EGL context (the platform's part)
    double restoreMs = 0; // GlesRenderer::restoreContext: its own objects and the render targets
    double reloadMs = 0;  // the reload branch of native initialisation: every cached picture again
    size_t texturesBefore = 0, targetsBefore = 0, texturesAfter = 0, targetsAfter = 0;
    int drawCallsAfter = -1; // the first frame drawn in the new context
    bool restored = false;
};

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Loses the context and brings everything back, as the headless host's `surface` does with GLES.
void loseContext(GameServices& services, std::unique_ptr<host::EglContext>& egl, engine::GlesRenderer& gles,
                 Rebuild& r) {
    glFinish();
    r.texturesBefore = gles.liveTextures();
    r.targetsBefore = gles.liveTargets();
    const auto start = Clock::now();
    egl.reset();
    egl = host::EglContext::create(kWidth, kHeight);
    const auto made = Clock::now();
    r.restored = egl && gles.restoreContext(kWidth, kHeight);
    const auto restored = Clock::now();
    services.nativeInit(kWidth, kHeight);
    glFinish();
    const auto reloaded = Clock::now();
    r.contextMs = msBetween(start, made);
    r.restoreMs = msBetween(made, restored);
    r.reloadMs = msBetween(restored, reloaded);
    r.texturesAfter = gles.liveTextures();
    r.targetsAfter = gles.liveTargets();
    r.done = true;
}

// Plays `path` drawn by `backend`; with `rebuild`, loses the GLES context once its scene has been on
// show for a second with every picture in.
std::map<std::string, SceneFigures> play(const std::string& path, Backend backend,
                                         Rebuild* rebuild = nullptr) {
    std::map<std::string, SceneFigures> byScene;
    std::unique_ptr<host::EglContext> egl;
    engine::GlesRenderer* gles = nullptr;
    if (backend == Backend::Gles) {
        egl = host::EglContext::create(kWidth, kHeight);
        if (!egl) {
            std::fprintf(stderr, "no EGL context: no GLES figures\n");
            std::exit(1);
        }
    }
    host::PlayOptions options;
    if (*VELMORA_BUILT_ASSETS) options.assetFolders.push_back(VELMORA_BUILT_ASSETS);
    host::PlayHooks hooks;
    hooks.makeRenderer = [&](int width, int height) -> std::unique_ptr<engine::Renderer> {
        if (backend == Backend::Software) return engine::SdlRenderer::createOffscreen(width, height);
        auto made = engine::GlesRenderer::create(width, height);
        gles = made.get();
        return made;
    };
    auto last = Clock::now();
    int64_t frames = 0;
    bool firstAfterLoss = false;
    hooks.beforeLaunch = [&](GameServices&, engine::RecordingAudio&) { last = Clock::now(); };
    hooks.afterFrame = [&](GameServices& services) {
        if (gles) glFinish();
        const auto now = Clock::now();
        const double took = std::chrono::duration<double>(now - last).count();
        engine::Scene* scene = sceneOnShow(services.director().getRunningScene());
        const std::string name = scene ? sceneName(scene) : "";
        if (firstAfterLoss) {
            rebuild->drawCallsAfter = gles->stats().drawCalls;
            firstAfterLoss = false;
        } else if (frames++ > 0 && scene) {
            SceneFigures& f = byScene[name];
            f.frames.seconds.push_back(took);
            if (gles) {
                f.drawCalls += gles->stats().drawCalls;
                f.changes += gles->stats().stateChanges;
                f.heldMost = std::max(f.heldMost, gles->liveTextures() + gles->liveTargets());
            }
        }
        if (rebuild && gles && !rebuild->done && name == rebuild->scene && ++rebuild->framesInScene >= 60 &&
            services.textures().onTheirWay() == 0) {
            loseContext(services, egl, *gles, *rebuild);
            firstAfterLoss = true;
        }
        // While pictures are on their way a frame lasts 1/60 s, as on a device's display (not counted).
        if (services.textures().onTheirWay() > 0) std::this_thread::sleep_until(last + kFrame);
        last = Clock::now();
    };
    const host::PlayOutcome outcome = host::playScriptInProcess(path, options, hooks);
    if (!outcome.ran) {
        std::fprintf(stderr, "%s\n", outcome.error.c_str());
        std::exit(2);
    }
    return byScene;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i)
        scripts.emplace_back(argv[i]);
    if (scripts.empty())
        for (const auto& path : gamebench::walkthroughScripts()) {
            int width = 0, height = 0;
            gamebench::scriptDevice(path, width, height);
            // The phase walkthroughs start at the launch, so they pass every screen too.
            const std::string file = std::filesystem::path(path).filename().string();
            if (width == kWidth && height == kHeight && !file.starts_with("screens-") &&
                !file.starts_with("whole-game"))
                scripts.push_back(path);
        }
    const char* repeatsText = std::getenv("BENCH_REPEATS");
    const int repeats = std::max(1, repeatsText ? std::atoi(repeatsText) : 3);

    {
        auto egl = host::EglContext::create(kWidth, kHeight);
        if (!egl) return 1;
        std::printf("GLES driver: %s\n", egl->rendererName().c_str());
    }
    // Per repeat, per scene: each way's figures.
    std::vector<std::map<std::string, SceneFigures>> software(static_cast<size_t>(repeats)),
        gles(static_cast<size_t>(repeats));
    std::map<std::string, std::string> scriptOf; // a script that shows the scene
    for (int repeat = 0; repeat < repeats; ++repeat)
        for (const auto& path : scripts)
            // Alternating which goes first, so that neither always runs on a warmer machine.
            for (Backend backend : repeat % 2 == 0 ? std::vector{Backend::Software, Backend::Gles}
                                                   : std::vector{Backend::Gles, Backend::Software}) {
                auto& into = (backend == Backend::Gles ? gles : software)[static_cast<size_t>(repeat)];
                for (auto& [name, f] : play(path, backend)) {
                    SceneFigures& sum = into[name];
                    sum.frames.seconds.insert(sum.frames.seconds.end(), f.frames.seconds.begin(),
                                              f.frames.seconds.end());
                    sum.drawCalls += f.drawCalls;
                    sum.changes += f.changes;
                    sum.heldMost = std::max(sum.heldMost, f.heldMost);
                    scriptOf.emplace(name, path);
                }
            }
    auto figure = [&](const std::vector<std::map<std::string, SceneFigures>>& runs, const std::string& scene,
                      double (*of)(const SceneFigures&)) {
        std::vector<double> values;
        for (const auto& run : runs)
            if (auto it = run.find(scene); it != run.end()) values.push_back(of(it->second));
        return median(values);
    };
    auto meanMs = [](const SceneFigures& f) { return f.frames.mean() * 1e3; };
    auto calls = [](const SceneFigures& f) { return f.drawCallsPerFrame(); };
    auto changes = [](const SceneFigures& f) { return f.changesPerFrame(); };

    std::printf("\nFrames drawn at %d x %d by scene on show (update, draw, glFinish for GLES); median of %d "
                "runs each way\n",
                kWidth, kHeight, repeats);
    std::printf("  %-18s %6s  %12s  %12s  %16s  %18s  %6s\n", "", "frames", "software ms", "GLES ms",
                "GLES draw calls", "texture/blend chg", "held");
    std::string heaviest, fullest; // the highest GLES mean; the most pictures held (the longest rebuild)
    double heaviestMs = 0;
    size_t fullestHeld = 0;
    for (const auto& [name, f] : gles.front()) {
        const double glesMs = figure(gles, name, meanMs);
        std::printf("  %-18s %6zu  %12.2f  %12.2f  %16.1f  %18.1f  %6zu\n", name.c_str(),
                    f.frames.seconds.size(), figure(software, name, meanMs), glesMs,
                    figure(gles, name, calls), figure(gles, name, changes), f.heldMost);
        // A scene seen for a moment only (a frame between transitions) says little of its mean.
        if (f.frames.seconds.size() < 30) continue;
        if (glesMs > heaviestMs) {
            heaviest = name;
            heaviestMs = glesMs;
        }
        if (f.heldMost > fullestHeld) {
            fullest = name;
            fullestHeld = f.heldMost;
        }
    }
    // The worst frames over the whole game, scene entries and transitions included (median over the
    // runs of each run's figure): the loading-ahead targets, on each renderer.
    auto overall = [&](const std::vector<std::map<std::string, SceneFigures>>& runs, double p,
                       std::string* at) {
        std::vector<double> values;
        std::string worstScene;
        for (const auto& run : runs) {
            gamebench::SceneFrames all;
            double worst = -1;
            for (const auto& [name, f] : run) {
                all.seconds.insert(all.seconds.end(), f.frames.seconds.begin(), f.frames.seconds.end());
                if (f.frames.worst() > worst) worst = f.frames.worst(), worstScene = name;
            }
            values.push_back(p >= 1 ? all.worst() : all.percentile(p));
        }
        if (at) *at = worstScene;
        return median(values) * 1e3;
    };
    for (const auto& [backend, runs] : {std::pair{"GLES", &gles}, std::pair{"software", &software}}) {
        std::string at;
        const double worst = overall(*runs, 1, &at), p99 = overall(*runs, 0.99, nullptr);
        std::printf("  %s worst frame over the whole game: %.2f ms (%s) (target <= 16.7 ms): %s\n", backend,
                    worst, at.c_str(), gamebench::verdict(worst <= kBudget * 1e3));
        std::printf("  %s 99th percentile frame: %.2f ms (target <= 8 ms): %s\n", backend, p99,
                    gamebench::verdict(p99 <= 8));
    }
    if (heaviest.empty()) {
        std::printf("  heaviest scene: no scene ran long enough (target <= 25 %%): MISSED\n");
        return 0;
    }
    const double perFrameCalls = figure(gles, heaviest, calls),
                 perFrameChanges = figure(gles, heaviest, changes);
    std::printf(
        "  heaviest scene's GLES draw calls: %s, %.1f per frame against %.1f texture or blend changes "
        "(target <= 1 per change): %s\n",
        heaviest.c_str(), perFrameCalls, perFrameChanges,
        gamebench::verdict(perFrameCalls <= perFrameChanges));
    const double share = heaviestMs / (kBudget * 1e3) * 100;
    std::printf(
        "  heaviest scene's GLES frame: %s, %.2f ms = %.1f %% of the 16.7 ms budget, software %.2f ms "
        "(target <= 25 %%): %s\n",
        heaviest.c_str(), heaviestMs, share, figure(software, heaviest, meanMs),
        gamebench::verdict(share <= 25));

    // The lost context, in the scene that has the most to bring back.
    std::vector<double> contextMs, restoreMs, reloadMs;
    Rebuild last;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        Rebuild r;
        r.scene = fullest;
        play(scriptOf[fullest], Backend::Gles, &r);
        if (!r.done || !r.restored) {
            std::printf("  lost context in %s: %s\n", fullest.c_str(),
                        r.done ? "the renderer could not carry on in the new context" : "never lost");
            return 1;
        }
        contextMs.push_back(r.contextMs);
        restoreMs.push_back(r.restoreMs);
        reloadMs.push_back(r.reloadMs);
        last = r;
    }
    const double whole = median(restoreMs) + median(reloadMs);
    std::printf(
        "  lost context in %s: %zu pictures and %zu render targets before, %zu and %zu after, %d draw "
        "calls in the next frame\n",
        fullest.c_str(), last.texturesBefore, last.targetsBefore, last.texturesAfter, last.targetsAfter,
        last.drawCallsAfter);
    std::printf("  rebuild after a lost context in %s: %.1f ms (renderer and render targets %.1f ms, cached "
                "pictures read, decoded and uploaded %.1f ms; the new EGL context %.1f ms beside) (no target "
                "set)\n",
                fullest.c_str(), whole, median(restoreMs), median(reloadMs), median(contextMs));
#ifndef NDEBUG
    std::printf("  (debug build: the targets apply to the release build)\n");
#endif
    return 0;
}
