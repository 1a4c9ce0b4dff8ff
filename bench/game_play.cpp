// Whole-game speed and smoothness in one run. First the walkthrough scripts played headless on the
// null renderer (game seconds per wall-clock second, target at least 300). Then the phase
// walkthroughs drawn every frame offscreen at 768 × 1024 (update and software draw), before (every
// picture loaded when first asked for) and after (loaded ahead by workers), head to head: each
// script is played both ways in turn, BENCH_REPEATS times (default 3), and each figure is the median
// over the repeats. Every frame counts, scene entries and transitions included, under the scene on
// show. Targets (after): worst frame at most 16.7 ms in every scene, 99th percentile at most 8 ms,
// the heaviest scene's mean at most 25 % of the 16.7 ms budget, no picture missed. Scripts on the
// command line replace the walkthroughs in both parts.

#include "bench/GamePlay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kBudget = 1.0 / 60;

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One way of loading, over the repeats: each repeat's frames by scene and in all.
struct Way {
    const char* name;
    bool loadAhead;
    std::vector<std::map<std::string, gamebench::SceneFrames>> byScene; // one per repeat
    std::vector<gamebench::SceneFrames> all;                            // one per repeat
    std::vector<double> firstTitleFrame;
    std::map<std::string, std::vector<double>> missesByScript;
    std::vector<double> onDemand;

    double sceneFigure(const std::string& scene, double (*figure)(const gamebench::SceneFrames&)) const {
        std::vector<double> values;
        for (const auto& run : byScene)
            if (auto it = run.find(scene); it != run.end()) values.push_back(figure(it->second));
        return median(values);
    }
    double allFigure(double (*figure)(const gamebench::SceneFrames&)) const {
        std::vector<double> values;
        for (const auto& run : all)
            values.push_back(figure(run));
        return median(values);
    }
};

double worstOf(const gamebench::SceneFrames& f) {
    return f.worst();
}
double meanOf(const gamebench::SceneFrames& f) {
    return f.mean();
}
double p99Of(const gamebench::SceneFrames& f) {
    return f.percentile(0.99);
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::string> scripts(argv + 1, argv + argc);
    const bool onlyGiven = !scripts.empty();
    if (scripts.empty()) scripts = gamebench::walkthroughScripts();
    if (scripts.empty()) {
        std::fprintf(stderr, "game_play_bench: no walkthrough scripts found\n");
        return 2;
    }
    const char* repeatsText = std::getenv("BENCH_REPEATS");
    const int repeats = std::max(1, repeatsText ? std::atoi(repeatsText) : 3);

    std::printf("Headless play, null renderer\n");
    double virtualSeconds = 0, wallSeconds = 0;
    for (const auto& path : scripts) {
        const gamebench::PlayResult r = gamebench::playScript(path, false, true);
        const double played = static_cast<double>(r.frames) / 60;
        virtualSeconds += played;
        wallSeconds += r.wallSeconds;
        std::printf("  %-28s %7.1f s of game in %6.3f s: %7.0fx%s\n",
                    std::filesystem::path(path).filename().c_str(), played, r.wallSeconds,
                    played / r.wallSeconds, r.failedExpectations ? "  (some expectations failed)" : "");
    }
    const double speed = virtualSeconds / wallSeconds;
    std::printf("  game seconds per wall second: %.0fx over %.0f s of game (target >= 300x): %s\n", speed,
                virtualSeconds, gamebench::verdict(speed >= 300));

    std::vector<std::string> drawn;
    for (const auto& path : scripts) {
        int width = 0, height = 0;
        gamebench::scriptDevice(path, width, height);
        if (width != 768 || height != 1024) continue;
        // The phase walkthroughs start at the launch, so they pass every screen too; the screens'
        // own flows would only add drawing time.
        if (std::filesystem::path(path).filename().string().starts_with("screens-") && !onlyGiven) continue;
        drawn.push_back(path);
    }
    Way before{"before (on demand)", false, {}, {}, {}, {}, {}};
    Way after{"after (loaded ahead)", true, {}, {}, {}, {}, {}};
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (Way* way : {&before, &after}) {
            way->byScene.emplace_back();
            way->all.emplace_back();
        }
        for (const auto& path : drawn)
            // Alternating which goes first, so that neither always runs on a warmer machine.
            for (Way* way : (repeat % 2 == 0) ? std::vector<Way*>{&before, &after}
                                              : std::vector<Way*>{&after, &before}) {
                const gamebench::PlayResult r = gamebench::playScript(path, true, way->loadAhead);
                for (auto& [name, frames] : r.byScene) {
                    auto& into = way->byScene.back()[name].seconds;
                    into.insert(into.end(), frames.seconds.begin(), frames.seconds.end());
                    way->all.back().seconds.insert(way->all.back().seconds.end(), frames.seconds.begin(),
                                                   frames.seconds.end());
                }
                if (r.firstTitleFrameSeconds > 0) way->firstTitleFrame.push_back(r.firstTitleFrameSeconds);
                way->missesByScript[std::filesystem::path(path).filename().string()].push_back(
                    static_cast<double>(r.misses));
                way->onDemand.push_back(static_cast<double>(r.onDemand));
            }
    }

    std::printf("\nFrames drawn offscreen at 768 x 1024 (update, software draw and the input before each),\n"
                "by scene on show, entries and transitions included; median of %d runs each way\n",
                repeats);
    std::printf("  %-18s %6s  %-23s  %-23s  %-23s\n", "", "frames", "mean ms before -> after",
                "99th ms before -> after", "worst ms before -> after");
    std::string heaviest, worstScene;
    double heaviestMean = 0, worstAfter = 0;
    for (const auto& [name, frames] : after.byScene.front()) {
        const double meanAfter = after.sceneFigure(name, meanOf), worst = after.sceneFigure(name, worstOf);
        std::printf("  %-18s %6zu  %9.2f -> %9.2f  %9.2f -> %9.2f  %9.2f -> %9.2f\n", name.c_str(),
                    frames.seconds.size(), before.sceneFigure(name, meanOf) * 1e3, meanAfter * 1e3,
                    before.sceneFigure(name, p99Of) * 1e3, after.sceneFigure(name, p99Of) * 1e3,
                    before.sceneFigure(name, worstOf) * 1e3, worst * 1e3);
        // A scene seen for a moment only (a frame between transitions) says little of its mean.
        if (frames.seconds.size() >= 30 && meanAfter > heaviestMean) {
            heaviest = name;
            heaviestMean = meanAfter;
        }
        if (worst > worstAfter) {
            worstAfter = worst;
            worstScene = name;
        }
    }
    const double worstBefore = before.allFigure(worstOf), p99Before = before.allFigure(p99Of),
                 p99After = after.allFigure(p99Of);
    std::printf("  worst frame over the whole game: before %.2f ms, after %.2f ms (%s) "
                "(target <= 16.7 ms): %s\n",
                worstBefore * 1e3, worstAfter * 1e3, worstScene.c_str(),
                gamebench::verdict(worstAfter <= kBudget));
    std::printf("  99th percentile frame: before %.2f ms, after %.2f ms (target <= 8 ms): %s\n",
                p99Before * 1e3, p99After * 1e3, gamebench::verdict(p99After <= 0.008));
    std::printf("  launch to the first title frame: before %.1f ms, after %.1f ms (no target set)\n",
                median(before.firstTitleFrame) * 1e3, median(after.firstTitleFrame) * 1e3);
    double worstMisses = 0;
    for (const auto& [script, misses] : after.missesByScript) {
        std::printf("  %-28s misses after: %s\n", script.c_str(),
                    [&] {
                        std::string s;
                        for (double m : misses)
                            s += (s.empty() ? "" : " ") + std::to_string(static_cast<int>(m));
                        return s;
                    }()
                        .c_str());
        worstMisses = std::max(worstMisses, *std::max_element(misses.begin(), misses.end()));
    }
    std::printf("  pictures missed per walkthrough: at most %.0f (target 0): %s\n", worstMisses,
                gamebench::verdict(worstMisses == 0));
    const double onDemand = *std::max_element(after.onDemand.begin(), after.onDemand.end());
    std::printf(
        "  pictures loaded on demand per walkthrough (no list named them): at most %.0f (target 0): %s\n",
        onDemand, gamebench::verdict(onDemand == 0));
    if (heaviest.empty()) {
        std::printf("  heaviest scene's frame: no scene ran long enough (target <= 25 %%): MISSED\n");
        return 0;
    }
    const double share = heaviestMean / kBudget * 100;
    std::printf(
        "  heaviest scene's frame: %s, %.2f ms = %.1f %% of the 16.7 ms budget (target <= 25 %%): %s\n",
        heaviest.c_str(), heaviestMean * 1e3, share, gamebench::verdict(share <= 25));
#ifndef NDEBUG
    std::printf("  (debug build: the targets apply to the release build)\n");
#endif
    return 0;
}
