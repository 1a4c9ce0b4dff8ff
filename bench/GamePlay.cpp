#include "bench/GamePlay.h"

#include "app/GameServices.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "hosts/common/Script.h"
#include "hosts/common/ScriptRunner.h"
#include "shared/GameState.h"
#include "shared/SceneName.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>
#include <sstream>

#ifndef VELMORA_BUILT_ASSETS
#define VELMORA_BUILT_ASSETS ""
#endif
#ifndef VELMORA_SOURCE_DIR
#define VELMORA_SOURCE_DIR ""
#endif

namespace gamebench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::unique_ptr<engine::Renderer> makeRenderer(bool offscreen, int width, int height) {
    if (offscreen)
        if (auto r = engine::SdlRenderer::createOffscreen(width, height)) return r;
    if (offscreen)
        std::fprintf(stderr, "offscreen renderer unavailable; the frame figures are of nothing drawn\n");
    return std::make_unique<engine::NullRenderer>(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

class TimedDriver : public host::FrameDriver {
public:
    TimedDriver(GameServices& services, bool offscreen, PlayResult& result)
        : services_(services), offscreen_(offscreen), result_(result) {}
    void frame() override {
        const auto start = Clock::now();
        services_.frame(host::ScriptRunner::kFrameSeconds);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        result_.peakTextureBytes = std::max(result_.peakTextureBytes, services_.textures().decodedBytes());
        if (!offscreen_) return; // the null run is about speed: no bookkeeping beside it
        engine::Scene* scene = services_.director().getRunningScene();
        if (scene == nullptr || dynamic_cast<engine::TransitionScene*>(scene) != nullptr) return;
        result_.byScene[sceneName(scene)].seconds.push_back(took);
    }
    bool screenshot(const std::string&) override { return false; }
    void surface(int width, int height) override {
        services_.replaceRenderer(makeRenderer(offscreen_, width, height));
        services_.nativeInit(width, height);
    }

private:
    GameServices& services_;
    bool offscreen_;
    PlayResult& result_;
};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Screenshots need pictures; the figures are of play, so they are dropped.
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

// A "# device: WxH" line among the first lines names the device the script is written for.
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

} // namespace

void scriptDevice(const std::string& path, int& width, int& height) {
    width = 768;
    height = 1024;
    deviceOf(readText(path), width, height);
}

int64_t scriptFrames(const std::string& path) {
    const host::Script script = host::parseScript(withoutScreenshots(readText(path)));
    int64_t frames = 0;
    for (const host::Command& c : script.commands) {
        if (c.kind == host::CommandKind::Wait || c.kind == host::CommandKind::Drag)
            frames += static_cast<int64_t>(c.seconds * 60 + 0.5);
        else if (c.kind == host::CommandKind::Frames)
            frames += c.frames;
    }
    return frames;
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
    return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
}

PlayResult playScript(const std::string& path, bool offscreen) {
    PlayResult result;
    const std::string text = readText(path);
    const host::Script script = host::parseScript(withoutScreenshots(text));
    if (script.error) {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), script.error->line, script.error->message.c_str());
        std::exit(2);
    }
    int width = 768, height = 1024;
    deviceOf(text, width, height);

    engine::setLogToStderr(false);
    std::string folder = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) std::exit(2);
    const auto start = Clock::now();
    {
        resetGameState();
        GameServicesConfig config;
        config.dataDir = folder;
        if (*VELMORA_BUILT_ASSETS) config.assetFolders.push_back(VELMORA_BUILT_ASSETS);
        config.deviceLanguage = "en";
        config.analytics.endpoint.clear();
        config.renderer = makeRenderer(offscreen, width, height);
        auto audio = std::make_unique<engine::RecordingAudio>();
        audio->setKeepCalls(false);
        config.audio = std::move(audio);
        GameServices services(std::move(config));
        services.nativeInit(width, height);
        TimedDriver driver(services, offscreen, result);
        host::ScriptRunner runner(services, driver, nullptr, nullptr, 0, "");
        runner.setReporter([](const std::string&) {});
        result.failedExpectations = runner.run(script).failedExpectations;
        result.frames = runner.frames();
    }
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::error_code ec;
    fs::remove_all(folder, ec);
    return result;
}

std::vector<std::string> walkthroughScripts() {
    std::vector<std::string> out;
    const fs::path dir = fs::path(VELMORA_SOURCE_DIR) / "tests/e2e";
    std::error_code ec;
    const std::regex name("(screens-.*|eye.*|face.*|lips.*|nose.*|whole-game.*)\\.script");
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (std::regex_match(entry.path().filename().string(), name)) out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

const char* verdict(bool holds) {
    return holds ? "holds" : "MISSED";
}

} // namespace gamebench
