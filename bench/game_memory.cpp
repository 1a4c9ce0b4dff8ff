// Memory of the whole game: peak resident size of a process playing the longest walkthrough (a
// whole-game script when there is one) drawing offscreen, against the decoded size of the pictures
// it holds at most (RGBA). Target: at most 1.5. Each way of loading (on demand, the before; loaded
// ahead, the after) plays in a process of its own, so that neither peak holds the other's. The
// resident size once the first frame is drawn (code, libraries, the output surface, the splash) is
// printed too, and the ratio of what the play adds above it. A script on the command line replaces
// the walkthrough.

#include "bench/GamePlay.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct Memory {
    double peakRss = 0, firstFrameRss = 0, pictures = 0, seconds = 0;
};

std::optional<Memory> measureInChild(const std::string& script, bool loadAhead) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(channel[0]);
        const gamebench::PlayResult r = gamebench::playScript(script, true, loadAhead);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const Memory m{static_cast<double>(usage.ru_maxrss) * 1024, // kilobytes on Linux
                       static_cast<double>(r.firstFrameRssBytes), static_cast<double>(r.peakTextureBytes),
                       static_cast<double>(r.frames) / 60};
        const bool sent = write(channel[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    Memory m;
    const bool got = read(channel[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return m;
}

} // namespace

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
    const std::optional<Memory> before = measureInChild(script, false), after = measureInChild(script, true);
    if (!before || !after) {
        std::fprintf(stderr, "game_memory_bench: a play did not finish\n");
        return 2;
    }
    constexpr double kMB = 1048576;
    std::printf("Memory of %s (%.0f s of game, drawn offscreen), each way in a process of its own\n",
                std::filesystem::path(script).filename().c_str(), after->seconds);
    for (const auto& [name, m] :
         {std::pair{"before (on demand)", *before}, std::pair{"after (loaded ahead)", *after}})
        std::printf("  %-21s peak RSS %.1f MB, decoded pictures held at most %.1f MB, RSS at the first frame "
                    "%.1f MB\n",
                    name, m.peakRss / kMB, m.pictures / kMB, m.firstFrameRss / kMB);
    const double ratio = after->pictures > 0 ? after->peakRss / after->pictures : 0;
    const double added = after->pictures > 0 ? (after->peakRss - after->firstFrameRss) / after->pictures : 0;
    std::printf("  peak RSS / decoded pictures: before %.2f, after %.2f (target <= 1.5): %s\n",
                before->pictures > 0 ? before->peakRss / before->pictures : 0, ratio,
                gamebench::verdict(after->pictures > 0 && ratio <= 1.5));
    std::printf("  of which fixed: %.1f MB resident at the first frame (code, libraries, the output surface, "
                "the splash); what the play adds above it / decoded pictures: %.2f (no target set)\n",
                after->firstFrameRss / kMB, added);
    return 0;
}
