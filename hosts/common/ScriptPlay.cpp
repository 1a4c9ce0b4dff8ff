/*
 * Plays a script file on a full set of game services inside the calling process, and answers
 * questions about scripts without running them. playScriptInProcess reads the file, takes out the
 * screenshot lines, parses the rest, builds the services on a temporary folder and lets a
 * ScriptRunner step them through HookedDriver. The hooks run in a fixed order: beforeLaunch ahead
 * of nativeInit, afterFrame after each step, and atEnd while the services still exist. The
 * renderer hook is asked at the start and again for each `surface` command.
 */
#include "hosts/common/ScriptPlay.h"

#include "app/GameServices.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/LargeBuffers.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/NullRenderer.h"
#include "hosts/common/Script.h"
#include "hosts/common/ScriptRunner.h"
#include "shared/GameState.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace host {
namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 11 compared characters include the blank after the word, and leading blanks are skipped
// first.
std::string withoutScreenshots(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 11, "screenshot ") == 0) continue;
        out += line + "\n";
    }
    return out;
}

// Looks at the first five lines only and leaves width and height alone when none matches, so
// callers set their defaults beforehand. `# device: 1024x768` gives 1024 and 768; if several lines
// match, the last one wins.
void deviceOf(const std::string& text, int& width, int& height) {
    std::istringstream in(text);
    std::string line;
    const std::regex device("# device: ([0-9]+)x([0-9]+).*");
    for (int n = 0; n < 5 && std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_match(line, m, device)) {
            width = std::stoi(m[1]);
            height = std::stoi(m[2]);
        }
    }
}

// A hook that is unset or returns null falls back to the null renderer, so the result is never
// null.
std::unique_ptr<engine::Renderer> rendererFor(const PlayHooks& hooks, int width, int height) {
    if (hooks.makeRenderer)
        if (auto r = hooks.makeRenderer(width, height)) return r;
    return std::make_unique<engine::NullRenderer>(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

// Holds references to the services and hooks, so both must outlive it. Screenshots report failure
// because nothing is drawn to a file here.
class HookedDriver : public FrameDriver {
public:
    HookedDriver(GameServices& services, const PlayHooks& hooks) : services_(services), hooks_(hooks) {}
    void frame() override {
        services_.frame(ScriptRunner::kFrameSeconds);
        if (hooks_.afterFrame) hooks_.afterFrame(services_);
    }
    bool screenshot(const std::string&) override { return false; }
    void surface(int width, int height) override {
        // The new renderer has to be in place before nativeInit runs for the new size.
        services_.replaceRenderer(rendererFor(hooks_, width, height));
        services_.nativeInit(width, height);
    }

private:
    GameServices& services_;
    const PlayHooks& hooks_;
};

} // namespace

void scriptDevice(const std::string& path, int& width, int& height) {
    width = 768;
    height = 1024;
    deviceOf(readText(path), width, height);
}

// Uses the same 60 frames a second as the runner, rounded to the nearest: `wait 0.51` is 30.6 and
// counts as 31. `http wait` is left out, since its frames depend on real time.
int64_t scriptFrames(const std::string& path) {
    const Script script = parseScript(withoutScreenshots(readText(path)));
    int64_t frames = 0;
    for (const Command& c : script.commands) {
        if (c.kind == CommandKind::Wait || c.kind == CommandKind::Drag)
            frames += static_cast<int64_t>(c.seconds * 60 + 0.5);
        else if (c.kind == CommandKind::Frames)
            frames += c.frames;
    }
    return frames;
}

// A folder that cannot be opened gives an empty list instead of an exception. The sort is needed
// because directory iteration has no defined order.
std::vector<std::string> walkthroughScripts(const std::string& e2eFolder) {
    std::vector<std::string> out;
    std::error_code ec;
    const std::regex name("(screens-.*|eye.*|face.*|lips.*|nose.*|whole-game.*)\\.script");
    for (const auto& entry : fs::directory_iterator(e2eFolder, ec))
        if (std::regex_match(entry.path().filename().string(), name)) out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// `ran` turns true only at the end, so a parse error or a missing temporary folder leaves it false
// with `error` set. Failed expectations do not affect it; they are just counted.
PlayOutcome playScriptInProcess(const std::string& path, const PlayOptions& options, const PlayHooks& hooks) {
    engine::takeLargeBuffersFromTheSystem(); // as the hosts do first
    PlayOutcome outcome;
    const std::string text = readText(path);
    const Script script = parseScript(withoutScreenshots(text));
    if (script.error) {
        outcome.error = path + ":" + std::to_string(script.error->line) + ": " + script.error->message;
        return outcome;
    }
    int width = 768, height = 1024;
    deviceOf(text, width, height);

    engine::setLogToStderr(false);
    std::string folder = (fs::temp_directory_path() / "velmora-play-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, so `folder` holds the created
    // path from here on.
    if (mkdtemp(folder.data()) == nullptr) {
        outcome.error = "cannot make a temporary folder";
        return outcome;
    }
    const auto start = WallClock::now();
    {
        // Both calls come before the services are made, because globals such as the finish flags
        // outlast a single play. The inner block makes the services end before the clock is read
        // and before their data folder is deleted.
        resetGameState();
        engine::seedRandom(options.seed);
        GameServicesConfig config;
        config.dataDir = folder;
        for (const auto& f : options.assetFolders)
            config.assetFolders.push_back(f);
        config.deviceLanguage = "en";
        config.analytics.endpoint.clear();
        config.renderer = rendererFor(hooks, width, height);
        config.loadAhead = options.loadAhead;
        auto audio = std::make_unique<engine::RecordingAudio>();
        audio->setKeepCalls(options.keepAudioCalls);
        // Taken before the move: ownership passes to the config, but the object stays at its
        // address, so the hooks can still reach it while its owner lives.
        engine::RecordingAudio& recording = *audio;
        config.audio = std::move(audio);
        GameServices services(std::move(config));
        if (hooks.beforeLaunch) hooks.beforeLaunch(services, recording);
        services.nativeInit(width, height);
        HookedDriver driver(services, hooks);
        // No trace, no tracer, no time limit and no screenshot folder. The empty reporter below
        // silences messages, leaving the count as the only sign of a failed expectation.
        ScriptRunner runner(services, driver, nullptr, nullptr, 0, "");
        runner.setReporter([](const std::string&) {});
        outcome.failedExpectations = runner.run(script).failedExpectations;
        outcome.frames = runner.frames();
        if (hooks.atEnd) hooks.atEnd(services, recording);
    }
    outcome.wallSeconds = std::chrono::duration<double>(WallClock::now() - start).count();
    outcome.ran = true;
    std::error_code ec;
    // The error code overload keeps a failed clean-up from throwing away a finished outcome.
    fs::remove_all(folder, ec);
    return outcome;
}

} // namespace host
