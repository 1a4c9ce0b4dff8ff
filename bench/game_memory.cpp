// Memory of the whole game: peak resident size of one process playing the longest walkthrough
// (a whole-game script when there is one) drawing offscreen, against the decoded size of the
// pictures it holds at most (RGBA). Target: at most 1.5. A script on the command line replaces it.

#include "bench/GamePlay.h"

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string script = argc > 1 ? argv[1] : "";
    if (script.empty()) {
        int64_t longest = -1;
        for (const auto& path : gamebench::walkthroughScripts()) {
            const bool wholeGame = std::filesystem::path(path).filename().string().starts_with("whole-game");
            const int64_t frames = gamebench::scriptFrames(path) + (wholeGame ? (int64_t{1} << 40) : 0);
            if (frames > longest) {
                longest = frames;
                script = path;
            }
        }
    }
    if (script.empty()) {
        std::fprintf(stderr, "game_memory_bench: no walkthrough scripts found\n");
        return 2;
    }
    const gamebench::PlayResult r = gamebench::playScript(script, true, true);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double rss = static_cast<double>(usage.ru_maxrss) * 1024; // kilobytes on Linux
    const double pictures = static_cast<double>(r.peakTextureBytes);
    const double ratio = pictures > 0 ? rss / pictures : 0;
    std::printf("Memory of %s (%.0f s of game, drawn offscreen)\n",
                std::filesystem::path(script).filename().c_str(), static_cast<double>(r.frames) / 60);
    std::printf("  peak RSS %.1f MB, decoded pictures held at most %.1f MB\n", rss / 1048576,
                pictures / 1048576);
    std::printf("  peak RSS / decoded pictures: %.2f (target <= 1.5): %s\n", ratio,
                gamebench::verdict(pictures > 0 && ratio <= 1.5));
    return 0;
}
