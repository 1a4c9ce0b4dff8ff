#include "hosts/web/WebGame.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/audio/WebAudio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "hosts/common/DueFrameRenderer.h"
#include "hosts/common/Script.h"
#include "hosts/common/TraceHostShell.h"
#include "hosts/web/WebGlContext.h"
#include "shared/SceneName.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <system_error>

// The page's hooks (velmora-page.js).
// clang-format off
EM_JS(void, velmora_page_persist, (), { if (Module.velmoraPersist) Module.velmoraPersist(); });
EM_JS(void, velmora_page_scene, (const char* name), {
    if (Module.velmoraScene) Module.velmoraScene(UTF8ToString(name));
});
// clang-format on

namespace web {
namespace {

namespace fs = std::filesystem;

// Scripts draw only the frames a screenshot saves, as the headless host does; live play draws all.
std::unique_ptr<engine::Renderer> makeRenderer(int width, int height, bool& drawsPixels) {
    if (auto gles = createCanvasRenderer(width, height)) {
        drawsPixels = true;
        auto gate = std::make_unique<host::DueFrameRenderer>(std::move(gles));
        gate->setDrawing(true);
        return gate;
    }
    drawsPixels = false;
    return std::make_unique<engine::NullRenderer>(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

host::DueFrameRenderer* gateOf(GameServices& services) {
    return dynamic_cast<host::DueFrameRenderer*>(&services.renderer());
}

} // namespace

WebGame::WebGame(const WebGameConfig& config) : config_(config) {
    std::error_code ec;
    fs::create_directories(config_.trace.parent_path(), ec);
    fs::create_directories(config_.screenshots, ec);
    traceFile_ = std::fopen(config_.trace.c_str(), "w");
    trace_ = std::make_unique<host::Trace>(traceFile_);

    engine::seedRandom(1);
    GameServicesConfig sc;
    sc.dataDir = config_.data;
    sc.assetFolders.push_back(config_.assets);
    sc.deviceLanguage = config_.language.empty() ? "en" : config_.language;
    if (!config_.analyticsUrl.empty()) sc.analytics.endpoint = config_.analyticsUrl;
    sc.renderer = makeRenderer(config_.deviceWidth, config_.deviceHeight, drawsPixels_);
    // The page runs one thread (no pthreads in this build): pictures are read from the loaded
    // package in memory, on demand.
    sc.loadAhead = false;
    const fs::path assets = config_.assets;
    // Recorded for the trace, played through Web Audio.
    auto audio = std::make_unique<engine::RecordingAudio>(std::make_unique<engine::WebAudio>(
        [assets](const std::string& name) { return (assets / name).string(); }));
    audio->setKeepCalls(false);
    engine::RecordingAudio* recording = audio.get();
    sc.audio = std::move(audio);
    host::Trace* trace = trace_.get();
    sc.messageBox = std::make_unique<engine::RecordingMessageBox>(
        [trace](const engine::RecordingMessageBox::Shown& m) { trace->write("messagebox", m.title); });
    sc.hostShell = std::make_unique<host::TraceHostShell>(*trace_);

    services_ = std::make_unique<GameServices>(std::move(sc));
    tracer_ = std::make_unique<host::GameTracer>(*services_, *trace_, recording, false);
    services_->nativeInit(config_.deviceWidth, config_.deviceHeight);
    tracer_->writeDeviceLine(config_.deviceWidth, config_.deviceHeight);
    tracer_->poll();
    afterFrame();
}

WebGame::~WebGame() {
    tracer_.reset();
    services_.reset();
    trace_.reset();
    if (traceFile_) std::fclose(traceFile_);
}

void WebGame::liveFrame(double dt) {
    if (!visible_) return;
    liveMillis_ += dt * 1000;
    trace_->setTimeMillis(static_cast<int64_t>(liveMillis_));
    if (auto* gate = gateOf(*services_)) gate->setDrawing(true);
    services_->frame(dt);
    tracer_->poll();
    afterFrame();
}

int WebGame::runScript(const std::string& text) {
    const host::Script script = host::parseScript(text);
    if (script.error) {
        engine::log("script line %d: %s", script.error->line, script.error->message.c_str());
        return 2;
    }
    auto* gate = gateOf(*services_);
    if (gate) gate->setDrawing(false);
    host::ScriptRunner runner(*services_, *this, trace_.get(), tracer_.get(), 600,
                              config_.screenshots.string());
    runner.setReporter([](const std::string& line) { engine::logLine(line); });
    const host::RunOutcome outcome = runner.run(script);
    // Live play goes on from where the script left the game.
    liveMillis_ = static_cast<double>(trace_->timeMillis());
    if (gate) gate->setDrawing(true);
    afterFrame();
    return outcome.exitCode;
}

void WebGame::frame() {
    services_->frame(host::ScriptRunner::kFrameSeconds);
    persistSettingsWhenWritten();
}

bool WebGame::screenshot(const std::string& path) {
    if (!drawsPixels_) return false;
    auto* gate = gateOf(*services_);
    if (gate) gate->setDrawing(true);
    services_->director().drawScene();
    auto image = services_->renderer().readPixels();
    if (gate) gate->setDrawing(false);
    if (!image) return false;
    std::error_code ec;
    if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
    return image->savePng(path);
}

void WebGame::surface(int width, int height) {
    // The canvas keeps its context; a new renderer on it stands for the re-created surface.
    services_->replaceRenderer(makeRenderer(width, height, drawsPixels_));
    services_->nativeInit(width, height);
}

// The WebGL context object stays the canvas's; only what it held is gone. The renderer makes its
// objects again and the reload branch uploads every picture and render texture anew.
void WebGame::contextRestored() {
    auto* gate = gateOf(*services_);
    const engine::Size size = services_->renderer().outputSize();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    if (!gate || !restoreCanvasRenderer(gate->inner(), width, height)) {
        surface(width, height);
        return;
    }
    services_->nativeInit(width, height);
}

void WebGame::touch(int phase, int id, float x, float y) {
    engine::Director& d = services_->director();
    const engine::Vec2 p(x, y);
    if (phase == 0)
        d.handleTouchBegan(id, p);
    else if (phase == 1)
        d.handleTouchMoved(id, p);
    else if (phase == 2)
        d.handleTouchEnded(id, p);
    else
        d.handleTouchesCancelled({id}, {p});
    tracer_->poll();
}

void WebGame::back() {
    services_->director().handleKeyBackClicked();
    tracer_->poll();
}

void WebGame::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible)
        services_->enterForeground();
    else
        services_->enterBackground();
    tracer_->poll();
    afterFrame();
}

void WebGame::afterFrame() {
    persistSettingsWhenWritten();
    reportScene();
}

// The store writes its file on flush, as on the desktop; the page then copies the folder to
// IndexedDB (an asynchronous step the page runs). The file is small and in memory, and its time
// stamps have only whole seconds, so its text tells a new flush.
void WebGame::persistSettingsWhenWritten() {
    std::ifstream in(engine::SettingsStore::fileIn(services_->dataDir()), std::ios::binary);
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text == settingsWritten_) return;
    settingsWritten_ = std::move(text);
    velmora_page_persist();
}

void WebGame::reportScene() {
    const std::string scene = runningSceneName();
    if (scene == lastScene_) return;
    lastScene_ = scene;
    velmora_page_scene(scene.c_str());
}

} // namespace web
