/*
 * Plays one script through the shared script host and turns its hooks into measurements.
 * playScript() picks the renderer, then times every frame from the end of the one before, filing
 * drawn frames under the scene on show. The hooks write into the result by reference while the
 * script runs; the host's outcome fills in the totals afterwards. SceneFrames reduces the stored
 * times to mean, percentile and worst, each 0 when there are no frames.
 */
#include "bench/GamePlay.h"

#include "app/GameServices.h"
#include "shared/SceneName.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "hosts/common/ScriptPlay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <thread>

#include <unistd.h>

#ifndef VELMORA_BUILT_ASSETS
#define VELMORA_BUILT_ASSETS ""
#endif
#ifndef VELMORA_SOURCE_DIR
#define VELMORA_SOURCE_DIR ""
#endif

namespace gamebench {

namespace {

constexpr auto kFrame = std::chrono::microseconds(16667);

// Falls back to the null renderer instead of failing. playScript still files the frames by scene
// in that case, so the warning on stderr is the one sign that nothing was drawn.
std::unique_ptr<engine::Renderer> makeRenderer(bool offscreen, int width, int height) {
    if (offscreen)
        if (auto r = engine::SdlRenderer::createOffscreen(width, height)) return r;
    if (offscreen)
        std::fprintf(stderr, "offscreen renderer unavailable; the frame figures are of nothing drawn\n");
    return std::make_unique<engine::NullRenderer>(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

size_t residentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    // The first two fields of statm are the total and the resident size in pages, so 2,000
    // resident pages of 4,096 bytes give 8,192,000.
    unsigned long pages = 0, resident = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace

void scriptDevice(const std::string& path, int& width, int& height) {
    host::scriptDevice(path, width, height);
}

int64_t scriptFrames(const std::string& path) {
    return host::scriptFrames(path);
}

double SceneFrames::mean() const {
    return seconds.empty()
               ? 0
               : std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
}

double SceneFrames::percentile(double p) const {
    if (seconds.empty()) return 0;
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    // The index is cut down, not rounded: with 10 frames and p = 0.99, 8.91 becomes 8, the second
    // slowest. It stays in range as long as p is within 0..1.
    return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
}

double SceneFrames::worst() const {
    return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
}

PlayResult playScript(const std::string& path, bool offscreen, bool loadAhead) {
    PlayResult result;
    host::PlayOptions options;
    if (*VELMORA_BUILT_ASSETS) options.assetFolders.push_back(VELMORA_BUILT_ASSETS);
    options.loadAhead = loadAhead;
    host::PlayHooks hooks;
    hooks.makeRenderer = [offscreen](int width, int height) {
        return makeRenderer(offscreen, width, height);
    };
    // The frame is timed from the end of the last one: the script's input between them is part of
    // it (a tap builds the next screen).
    auto last = Clock::now();
    // Restarts the clock, so the first frame's time begins at this hook and not at the setup
    // before it.
    hooks.beforeLaunch = [&](GameServices&, engine::RecordingAudio&) { last = Clock::now(); };
    hooks.afterFrame = [&](GameServices& services) {
        const auto now = Clock::now();
        const double took = std::chrono::duration<double>(now - last).count();
        result.peakTextureBytes = std::max(result.peakTextureBytes, services.textures().decodedBytes());
        engine::Scene* scene = sceneOnShow(services.director().getRunningScene());
        // Serves as the first-frame test during the play; the host's own count replaces it at the
        // end.
        if (result.frames++ == 0) {
            result.launchSeconds = took; // nothing was on screen before it: no hitch a player sees
            result.firstFrameRssBytes = residentBytes();
        } else if (offscreen && scene != nullptr) {
            // Every frame counts, transitions included, under the scene on show.
            result.byScene[sceneName(scene)].seconds.push_back(took);
        }
        // Zero means not seen yet. This is measured from the start of the play, so earlier waits
        // for pictures are included, unlike in the per-scene times.
        if (offscreen && result.firstTitleFrameSeconds == 0 && scene != nullptr &&
            sceneName(scene) == "HelloWorld")
            result.firstTitleFrameSeconds = std::chrono::duration<double>(now - result.start).count();
        // While pictures are on their way, a frame lasts 1/60 s as on a device's display, so the
        // workers get the time they would have there; otherwise the run goes as fast as it can.
        if (services.textures().onTheirWay() > 0) std::this_thread::sleep_until(last + kFrame);
        // Taken after the sleep, so the wait is not charged to the next frame.
        last = Clock::now();
    };
    hooks.atEnd = [&](GameServices& services, engine::RecordingAudio&) {
        const auto& counts = services.textures().loadCounts();
        result.misses = counts.misses;
        result.onDemand = counts.onDemand;
    };
    result.start = Clock::now();
    const host::PlayOutcome outcome = host::playScriptInProcess(path, options, hooks);
    if (!outcome.ran) {
        std::fprintf(stderr, "%s\n", outcome.error.c_str());
        // Ends the whole process. In the child that game_memory forks, the non-zero status makes
        // the parent drop the measurement.
        std::exit(2);
    }
    result.failedExpectations = outcome.failedExpectations;
    result.frames = outcome.frames;
    result.wallSeconds = outcome.wallSeconds;
    return result;
}

std::vector<std::string> walkthroughScripts() {
    return host::walkthroughScripts(std::string(VELMORA_SOURCE_DIR) + "/tests/e2e");
}

const char* verdict(bool holds) {
    return holds ? "holds" : "MISSED";
}

} // namespace gamebench
