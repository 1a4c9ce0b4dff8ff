#pragma once
// Plays a headless script on the whole game in this process, with hooks around the frames: what the
// whole-game benchmarks, the load-list recorder and the load-list check share. Screenshot commands
// are left out (they need pictures; these runs are about play).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameServices;

namespace engine {
class RecordingAudio;
class Renderer;
} // namespace engine

namespace host {

struct PlayHooks {
    // The renderer for a surface of that size; unset: the null renderer.
    std::function<std::unique_ptr<engine::Renderer>(int width, int height)> makeRenderer;
    // Services made, game not launched yet.
    std::function<void(GameServices&, engine::RecordingAudio&)> beforeLaunch;
    // After each frame stepped.
    std::function<void(GameServices&)> afterFrame;
    // The script has ended; the services still run.
    std::function<void(GameServices&, engine::RecordingAudio&)> atEnd;
};

struct PlayOptions {
    std::vector<std::string> assetFolders;
    bool loadAhead = true;
    bool keepAudioCalls = false;
    uint32_t seed = 1; // the engine's random source, as the headless host seeds it by default
};

struct PlayOutcome {
    bool ran = false; // false: the script did not parse (`error` says why)
    std::string error;
    int64_t frames = 0;
    int failedExpectations = 0;
    double wallSeconds = 0; // services made and torn down included
};

PlayOutcome playScriptInProcess(const std::string& path, const PlayOptions& options, const PlayHooks& hooks);

// The device a script is written for ("# device: WxH" among its first lines; default 768 × 1024).
void scriptDevice(const std::string& path, int& width, int& height);
// Game time the script asks for (waits, frames, drags), in frames.
int64_t scriptFrames(const std::string& path);
// The walkthrough scripts of `e2eFolder` (the screens' flows and the phases), in name order.
std::vector<std::string> walkthroughScripts(const std::string& e2eFolder);

} // namespace host
