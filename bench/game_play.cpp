// Whole-game speed in one run: the walkthrough scripts played headless on the null renderer (game
// seconds per wall-clock second, target at least 300), then again drawing every frame offscreen at
// 768 × 1024, to find the heaviest scene's frame (update and software draw) as a share of the
// 16.7 ms frame budget (target at most 25 %; drawn are the phase walkthroughs, which pass every
// screen). Scripts on the command line replace the walkthroughs in both parts.

#include "bench/GamePlay.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::string> scripts(argv + 1, argv + argc);
    const bool onlyGiven = !scripts.empty();
    if (scripts.empty()) scripts = gamebench::walkthroughScripts();
    if (scripts.empty()) {
        std::fprintf(stderr, "game_play_bench: no walkthrough scripts found\n");
        return 2;
    }
    constexpr double kBudget = 1.0 / 60;

    std::printf("Headless play, null renderer\n");
    double virtualSeconds = 0, wallSeconds = 0;
    for (const auto& path : scripts) {
        const gamebench::PlayResult r = gamebench::playScript(path, false);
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

    std::printf("\nFrames drawn offscreen at 768 x 1024 (update and software draw), by scene\n");
    std::map<std::string, gamebench::SceneFrames> byScene;
    for (const auto& path : scripts) {
        int width = 0, height = 0;
        gamebench::scriptDevice(path, width, height);
        if (width != 768 || height != 1024) continue;
        // The phase walkthroughs start at the launch, so they pass every screen too; the screens'
        // own flows would only add drawing time.
        if (std::filesystem::path(path).filename().string().starts_with("screens-") && !onlyGiven) continue;
        const gamebench::PlayResult r = gamebench::playScript(path, true);
        for (auto& [name, frames] : r.byScene)
            byScene[name].seconds.insert(byScene[name].seconds.end(), frames.seconds.begin(),
                                         frames.seconds.end());
    }
    std::string heaviest;
    double heaviestMean = 0;
    for (const auto& [name, frames] : byScene) {
        const double mean = frames.mean();
        std::printf("  %-22s %6zu frames: mean %6.2f ms, 95th %6.2f ms, max %6.2f ms\n", name.c_str(),
                    frames.seconds.size(), mean * 1e3, frames.percentile(0.95) * 1e3,
                    frames.percentile(1.0) * 1e3);
        // A scene seen for a moment only (a frame between transitions) says little.
        if (frames.seconds.size() >= 30 && mean > heaviestMean) {
            heaviest = name;
            heaviestMean = mean;
        }
    }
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
