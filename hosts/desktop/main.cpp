// velmora: the game in a desktop window (see docs/headless.md for the options).

#include "app/GameServices.h"
#include "engine/base/LargeBuffers.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlMessageBox.h"
#include "engine/platform/WritableFolder.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/Script.h"
#include "hosts/common/ScriptRecorder.h"
#include "hosts/common/ScriptRunner.h"
#include "hosts/desktop/DesktopHostShell.h"
#include "hosts/desktop/EarlyLeakCheck.h"
#include "hosts/sdl/AudioFactory.h"
#include "hosts/sdl/DesktopWindow.h"
#include "hosts/sdl/GlesWindow.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef VELMORA_BUILT_ASSETS
// Empty when the build names no asset folder; run() then adds none to the search list.
#define VELMORA_BUILT_ASSETS ""
#endif

namespace {

namespace fs = std::filesystem;

// A window that fits the display: the device size, scaled down (aspect kept) when it is larger.
void fittedWindowSize(int deviceW, int deviceH, int& w, int& h) {
    // The full device size stands as the answer when the display's bounds cannot be read.
    w = deviceW;
    h = deviceH;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The 1.0 stops a small device from being enlarged. A 768x1024 device on a usable area of
    // 1920x1040 gives factors 2.375 and about 0.934, so the smaller one wins and the window is
    // 717x956.
    const double k = std::min({1.0, 0.95 * usable.w / deviceW, 0.92 * usable.h / deviceH});
    w = std::max(1, static_cast<int>(deviceW * k));
    h = std::max(1, static_cast<int>(deviceH * k));
}

// Lets a script drive the real window. A frame handles the window's events first and then advances
// the game by the runner's fixed step, not by measured time. The services, window and renderer are
// borrowed; gles_ is null when SDL's renderer draws.
class WindowDriver : public host::FrameDriver {
public:
    WindowDriver(GameServices& services, desktop::DesktopWindow& window, desktop::GlesWindowRenderer* gles)
        : services_(services), window_(window), gles_(gles) {}
    void frame() override {
        window_.pumpEvents();
        services_.frame(host::ScriptRunner::kFrameSeconds);
    }
    bool screenshot(const std::string& path) override {
        // Has to come before drawScene, since it concerns the frame about to be drawn, which
        // readPixels then reads back.
        if (gles_) gles_->keepNextFrame();
        services_.director().drawScene();
        auto image = services_.renderer().readPixels();
        std::error_code ec;
        // The error code keeps create_directories from throwing; the result then rests on savePng.
        if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
        return image && image->savePng(path);
    }
    // A window's surface is not re-created on the desktop; the reload branch still runs.
    void surface(int width, int height) override { services_.nativeInit(width, height); }
    bool alive() override { return !window_.closed(); }

private:
    GameServices& services_;
    desktop::DesktopWindow& window_;
    desktop::GlesWindowRenderer* gles_;
};

// The window's drawing: OpenGL ES 2 when asked for and the system gives it, else SDL's renderer.
struct WindowDrawing {
    std::unique_ptr<desktop::GlesWindowContext> glesContext; // outlives the services' textures
    desktop::GlesWindowRenderer* gles = nullptr;             // owned by the services

    // `glWindow`: the window was made for GL (SDL_WINDOW_OPENGL).
    std::unique_ptr<engine::Renderer> makeRenderer(SDL_Window* window, bool wantGles, bool glWindow) {
        // Both tests are needed: when no OpenGL window could be opened, run() passes a plain one,
        // and no context is tried on it.
        if (wantGles && glWindow) {
            glesContext = desktop::GlesWindowContext::create(window);
            auto renderer = glesContext ? desktop::GlesWindowRenderer::create(*glesContext) : nullptr;
            if (renderer) {
                // Taken before ownership moves to the caller, so that WindowDriver can still reach
                // the renderer. It is valid for as long as the services keep that renderer.
                gles = renderer.get();
                return renderer;
            }
            // What is left of the GLES attempt goes before SDL makes its own renderer for the same
            // window.
            glesContext.reset();
            desktop::forgetGlesContext();
        }
        if (wantGles) engine::log("GLES renderer unavailable; drawing with the SDL renderer");
        auto renderer = engine::SdlRenderer::createForWindow(window, SDL_RENDERER_PRESENTVSYNC);
        // A second try without vsync, for systems that cannot give it.
        if (!renderer) renderer = engine::SdlRenderer::createForWindow(window);
        return renderer;
    }
};

int run(const host::HostOptions& o) {
    host::Script replay;
    // The replay is read and parsed before SDL starts, so an unreadable file or a script error
    // ends with code 2 and no window appears.
    if (!o.replay.empty()) {
        std::ifstream in(o.replay, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "velmora: cannot read %s\n", o.replay.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        replay = host::parseScript(text.str());
        if (replay.error) {
            std::fprintf(stderr, "%s:%d: %s\n", o.replay.c_str(), replay.error->line,
                         replay.error->message.c_str());
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "velmora: no display (%s); try velmora-headless --demo\n", SDL_GetError());
        return 1;
    }
    // Has SDL send mouse events for touches too, so a touch screen can play like a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    int winW = 0, winH = 0;
    fittedWindowSize(o.deviceWidth, o.deviceHeight, winW, winH);
    const bool wantGles = o.renderer == "gles";
    // SDL applies GL attributes when it creates a window, so the request has to come before
    // openWindow.
    if (wantGles) desktop::requestGlesContext();
    auto openWindow = [&](uint32_t flags) {
        return SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | flags);
    };
    SDL_Window* window = openWindow(wantGles ? SDL_WINDOW_OPENGL : 0);
    // Settled before the retry below: a window from the retry lacks the OpenGL flag, and this
    // stays false for it.
    const bool glWindow = window != nullptr && wantGles;
    if (!window && wantGles) {
        // No GL library for SDL to load: the window comes without, drawn by the SDL renderer.
        engine::log("GLES: cannot open an OpenGL window: %s", SDL_GetError());
        desktop::forgetGlesContext();
        window = openWindow(0);
    }
    if (!window) {
        std::fprintf(stderr, "velmora: cannot open a window (%s)\n", SDL_GetError());
        return 1;
    }
    int exitCode = 0;
    WindowDrawing drawing;
    {
        // Seeded before the services exist, so that random choices during launch follow the seed
        // too. Without a given seed the clock supplies one, and plays differ.
        engine::seedRandom(o.seed.value_or(
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())));
        GameServicesConfig config;
        config.loadAhead = !o.loadOnDemand;
        config.dataDir = o.dataDir.empty() ? engine::defaultWritableFolder() : fs::path(o.dataDir);
        // Order matters: the folder from the options goes in before the built one, and the sound
        // lookup below takes the first folder that has the file.
        if (!o.assetsDir.empty()) config.assetFolders.push_back(o.assetsDir);
        if (*VELMORA_BUILT_ASSETS) config.assetFolders.push_back(VELMORA_BUILT_ASSETS);
        // An empty option leaves the config's own default in place.
        if (!o.analyticsUrl.empty()) config.analytics.endpoint = o.analyticsUrl;
        if (!o.analyticsAppName.empty()) config.analytics.appName = o.analyticsAppName;
        if (!o.analyticsTrackingId.empty()) config.analytics.trackingId = o.analyticsTrackingId;
        config.renderer = drawing.makeRenderer(window, wantGles, glWindow);
        // A copy for the lookup below, because config is moved into the services while the audio
        // engine may still need the folders.
        const auto folders = config.assetFolders;
        config.audio = host::createAudioEngine([folders](const std::string& name) {
            for (const auto& f : folders)
                if (fs::exists(f / name)) return (f / name).string();
            return name;
        });
        config.messageBox = std::make_unique<engine::SdlMessageBox>(false);
        // Shares the services' data folder, so the picture path it logs points into that folder.
        config.hostShell = std::make_unique<desktop::DesktopHostShell>(config.dataDir);
        config.parentalGate = !o.noParentalGate;

        GameServices services(std::move(config));
        // Declared before the input object that is handed its address, so it is destroyed after
        // it.
        host::ScriptRecorder recorder;
        desktop::DesktopWindow input(services, window, o.deviceWidth, o.deviceHeight,
                                     o.record.empty() ? nullptr : &recorder);
        services.nativeInit(o.deviceWidth, o.deviceHeight);

        if (!replay.commands.empty()) {
            WindowDriver driver(services, input, drawing.gles);
            // The null pointers mean no trace and no tracer, and a limit of 0 lets the replay run
            // to its end.
            host::ScriptRunner runner(services, driver, nullptr, nullptr, 0, {});
            exitCode = runner.run(replay).exitCode;
        }
        // Then the player has it, until the window closes (or the time limit of --max-seconds).
        auto last = std::chrono::steady_clock::now();
        double played = 0;
        // A failed replay skips play altogether, and its exit code becomes the program's.
        while (exitCode == 0 && input.pumpEvents()) {
            const auto now = std::chrono::steady_clock::now();
            // A stall counts as 0.1 s at most: after a 3 s pause the game moves on by 0.1 s. The
            // time limit adds up these capped steps, so it can last longer on the wall clock.
            const double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
            last = now;
            // Gets the same capped step as the game, so the recording's time follows game time.
            recorder.advance(dt);
            services.frame(dt);
            played += dt;
            if (o.maxSeconds > 0 && played >= o.maxSeconds) break;
            SDL_Delay(1); // vsync paces the frames; this only keeps an unpaced driver from spinning
        }
        // Reached after a failed replay as well. A file that cannot be opened gives a message and
        // leaves the exit code alone.
        if (!o.record.empty()) {
            std::ofstream out(o.record, std::ios::binary);
            out << recorder.text();
            if (!out) std::fprintf(stderr, "velmora: cannot write %s\n", o.record.c_str());
        }
    } // services flush the settings and release the textures before the context and the window go
    // The context was made for this window, so it goes first. With SDL's renderer it is null and
    // the reset does nothing.
    drawing.glesContext.reset();
    SDL_DestroyWindow(window);
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    engine::takeLargeBuffersFromTheSystem(); // before the first picture
    // Skips the program's own name in argv[0]. Bad options end with code 2, help with 0, and
    // otherwise run() decides.
    auto parsed =
        host::parseHostOptions(host::HostKind::Desktop, std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::fprintf(stderr, "velmora: %s\n%s", parsed.error->c_str(),
                     host::hostUsage(host::HostKind::Desktop).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(host::hostUsage(host::HostKind::Desktop).c_str(), stdout);
        return 0;
    }
    if (parsed.options.verbose) engine::setLogThreshold(engine::LogLevel::Debug);
    const int exitCode = run(parsed.options);
    // Out of run(): its stack is gone, so no stale pointer there hides a leak.
    desktop::checkLeaksBeforeDisplayCloses();
    // Also reached when run() gave up early, which is why its error paths do not shut SDL down
    // themselves.
    SDL_Quit();
    return exitCode;
}
