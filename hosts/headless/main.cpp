// velmora-headless: the real game on an offscreen or null renderer, in virtual time, driven by a
// script and writing an event trace (see docs/headless.md).

#include "app/GameServices.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/LargeBuffers.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/gles/GlesRenderer.h"
#include "hosts/common/DeadEndSearch.h"
#include "hosts/common/DueFrameRenderer.h"
#include "hosts/common/GameTracer.h"
#include "hosts/common/GuidedPlayer.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/Monkey.h"
#include "hosts/common/Script.h"
#include "hosts/common/ScriptRunner.h"
#include "hosts/common/Trace.h"
#include "hosts/common/TraceHostShell.h"
#include "hosts/egl/EglContext.h"
#include "hosts/headless/DemoTour.h"
#include "hosts/sdl/AudioFactory.h"
#include "shared/AnalyticsSettings.h"
#include "shared/GalleryRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <unistd.h>

#ifndef VELMORA_BUILT_ASSETS
// Empty when the build names no asset folder; run() then adds none.
#define VELMORA_BUILT_ASSETS ""
#endif

namespace {

namespace fs = std::filesystem;

// Exit code when the options, script, trace file, temporary folder or gallery scene cannot be
// used. Monkey, guided and dead-end runs that go wrong give 1 instead.
constexpr int kBadUsage = 2;
// Game time the guided player has for the rest of a phase (the nose's four views take a third).
constexpr double kGuidedSeconds = 420;

enum class Backend { Null, Software, Gles };

// What the pictures are drawn with. A GLES renderer draws into a pbuffer of an EGL context that
// lives here, beside the game's services, so that it outlives the renderer and its textures.
struct Drawing {
    // After makeRenderer this tells what is really in use: it drops to Null when the wanted
    // renderer could not be made.
    Backend backend = Backend::Null;
    bool everyFrame = false;
    std::unique_ptr<host::EglContext> egl;
    engine::GlesRenderer* gles = nullptr; // owned by the services

    // Offscreen, frames are drawn only for screenshots unless `everyFrame`.
    std::unique_ptr<engine::Renderer> makeRenderer(int width, int height) {
        std::unique_ptr<engine::Renderer> made;
        // Cleared first because HeadlessDriver::surface calls this again later, and a pointer to
        // the earlier renderer must not survive that.
        gles = nullptr;
        if (backend == Backend::Software) {
            made = engine::SdlRenderer::createOffscreen(width, height);
            if (!made) engine::log("offscreen renderer unavailable; drawing nothing");
        } else if (backend == Backend::Gles) {
            // The renderer needs a current context to be created in, and EglContext::create leaves
            // the new one current.
            egl = host::EglContext::create(width, height);
            auto renderer = egl ? engine::GlesRenderer::create(width, height) : nullptr;
            gles = renderer.get();
            made = std::move(renderer);
            if (!made) engine::log("GLES renderer unavailable; drawing nothing");
        }
        // A failed renderer does not end the run: a null one of the same size takes its place, so
        // the script still plays and the trace is still written, without pictures.
        if (!made) {
            backend = Backend::Null;
            return std::make_unique<engine::NullRenderer>(
                engine::Size(static_cast<float>(width), static_cast<float>(height)));
        }
        if (everyFrame) return made;
        // The wrapper holds back drawing until HeadlessDriver::screenshot switches it on.
        return std::make_unique<host::DueFrameRenderer>(std::move(made));
    }
};

// Runs frames as fast as the machine can: each is worth kFrameSeconds of game time, and nothing
// here waits for the clock.
class HeadlessDriver : public host::FrameDriver {
public:
    HeadlessDriver(GameServices& services, Drawing& drawing) : services_(services), drawing_(drawing) {}
    void frame() override { services_.frame(host::ScriptRunner::kFrameSeconds); }
    bool screenshot(const std::string& path) override {
        if (drawing_.backend == Backend::Null) return false;
        // The cast gives null when everyFrame is set, since the renderer is then not wrapped and
        // needs no switching.
        auto* gate = dynamic_cast<host::DueFrameRenderer*>(&services_.renderer());
        if (gate) gate->setDrawing(true);
        // Draws the scene as it stands without calling the services' frame(), so a screenshot
        // takes no game time.
        services_.director().drawScene();
        auto image = services_.renderer().readPixels();
        // Switched off before the test for a missing image, so that a failed read does not leave
        // later frames being drawn.
        if (gate) gate->setDrawing(false);
        if (!image) return false;
        std::error_code ec;
        if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
        return image->savePng(path);
    }
    // Plays the loss of a phone's surface. With GLES the renderer stays and its context is
    // replaced; otherwise a whole new renderer is swapped in. Either way the game is then told the
    // new size.
    void surface(int width, int height) override {
        if (drawing_.backend == Backend::Gles && drawing_.gles) {
            // As on a phone: the context goes, a new one comes, the same renderer carries on in it.
            drawing_.egl.reset();
            drawing_.egl = host::EglContext::create(width, height);
            if (!drawing_.egl || !drawing_.gles->restoreContext(width, height)) {
                engine::log("GLES context lost for good; drawing nothing");
                // The renderer is told to give up its context while it can still be reached.
                // Setting the backend to Null then makes makeRenderer build a null renderer, and
                // the pointer is cleared because replaceRenderer takes the old renderer out of
                // use.
                drawing_.gles->abandonContext();
                drawing_.backend = Backend::Null;
                drawing_.gles = nullptr;
                services_.replaceRenderer(drawing_.makeRenderer(width, height));
            }
        } else {
            services_.replaceRenderer(drawing_.makeRenderer(width, height));
        }
        services_.nativeInit(width, height);
    }

private:
    GameServices& services_;
    Drawing& drawing_;
};

// No value means the file could not be opened; an empty file gives an empty string, which is a
// different case for the caller. The name "-" reads standard input to its end.
std::optional<std::string> readScript(const std::string& name) {
    if (name == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A temporary data folder that goes away with the run.
struct TempFolder {
    // Stays empty when the options name a data folder, so the destructor does not delete a folder
    // the user chose.
    fs::path path;
    ~TempFolder() {
        // Keeps remove_all from throwing out of a destructor when something cannot be removed.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

int run(const host::HostOptions& o) {
    // The script first: a bad one is reported before anything starts.
    host::Script script;
    // Used in front of the line number in script errors. The demo takes precedence over a given
    // script, and with neither the script stays empty, which still allows a gallery, monkey or
    // guided run.
    std::string scriptName = o.script;
    if (o.demo) {
        script = host::parseScript(headless::kDemoTourScript);
        scriptName = "demo";
    } else if (!o.script.empty()) {
        auto text = readScript(o.script);
        if (!text) {
            std::fprintf(stderr, "velmora-headless: cannot read script %s\n", o.script.c_str());
            return kBadUsage;
        }
        script = host::parseScript(*text);
    }
    if (script.error) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptName.c_str(), script.error->line,
                     script.error->message.c_str());
        return kBadUsage;
    }
    // Feeds the choice of renderer below: a screenshot folder or a single screenshot command is
    // enough to want real drawing.
    bool wantsPictures = !o.screenshots.empty();
    for (const auto& c : script.commands)
        wantsPictures |= c.kind == host::CommandKind::Screenshot;

    // The trace: a file, or standard output kept for it alone (stray prints go to standard error).
    std::FILE* traceFile = nullptr;
    if (!o.trace.empty()) {
        traceFile = std::fopen(o.trace.c_str(), "w");
        if (!traceFile) {
            std::fprintf(stderr, "velmora-headless: cannot write trace %s\n", o.trace.c_str());
            return kBadUsage;
        }
    } else {
        // The order matters. Pending text is flushed to the real standard output, dup keeps a
        // second descriptor to it for the trace, and then descriptor 1 is pointed at standard
        // error. With the last two swapped, the trace would go to standard error too.
        std::fflush(stdout);
        traceFile = fdopen(dup(STDOUT_FILENO), "w");
        dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    host::Trace trace(traceFile);

    // Declared outside the services' block, so the folder is removed after the services are gone,
    // and on early returns as well.
    TempFolder temp;
    fs::path dataDir = o.dataDir;
    if (dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "velmora-headless-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real folder's path
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "velmora-headless: cannot make a temporary folder\n");
            return kBadUsage;
        }
        dataDir = temp.path = pattern;
    }

    // The fixed default makes runs repeat unless another seed is asked for.
    engine::seedRandom(o.seed.value_or(1));

    GameServicesConfig config;
    config.loadAhead = !o.loadOnDemand;
    config.dataDir = dataDir;
    if (!o.assetsDir.empty()) config.assetFolders.push_back(o.assetsDir);
    // With assetsOnly the built folder is left out, so a file missing from the given folder is not
    // found there instead.
    if (*VELMORA_BUILT_ASSETS && !o.assetsOnly) config.assetFolders.push_back(VELMORA_BUILT_ASSETS);
    if (!o.analyticsUrl.empty()) config.analytics.endpoint = o.analyticsUrl;
    if (!o.analyticsAppName.empty()) config.analytics.appName = o.analyticsAppName;
    if (!o.analyticsTrackingId.empty()) config.analytics.trackingId = o.analyticsTrackingId;
    Drawing drawing;
    drawing.everyFrame = o.everyFrame;
    // A renderer named in the options wins over wantsPictures. With none named, a script holding
    // one screenshot command gets Software; with "null" named, the same script stays on Null and
    // its screenshot fails.
    drawing.backend = o.renderer == "gles"       ? Backend::Gles
                      : o.renderer == "software" ? Backend::Software
                      : o.renderer == "null"     ? Backend::Null
                      : wantsPictures            ? Backend::Software
                                                 : Backend::Null;
    config.renderer = drawing.makeRenderer(o.deviceWidth, o.deviceHeight);
    engine::RecordingAudio* audioPtr = nullptr;
    if (o.mixerAudio) {
        const auto folders = config.assetFolders;
        config.audio = host::createAudioEngine([folders](const std::string& name) {
            for (const auto& f : folders)
                if (fs::exists(f / name)) return (f / name).string();
            return name;
        });
        // Null when a real mixer was made; the tracer is then given no recording to read.
        audioPtr = dynamic_cast<engine::RecordingAudio*>(config.audio.get()); // no device: recorded after all
        if (audioPtr) audioPtr->setKeepCalls(false);
    } else {
        auto audio = std::make_unique<engine::RecordingAudio>();
        audio->setKeepCalls(false);
        // Taken before the move. The services own the object from then on, so the pointer must not
        // be used after their block ends.
        audioPtr = audio.get();
        config.audio = std::move(audio);
    }
    // Captures the trace by reference, which holds because trace is declared earlier in run() and
    // so outlives the services.
    config.messageBox = std::make_unique<engine::RecordingMessageBox>(
        [&trace](const engine::RecordingMessageBox::Shown& m) { trace.write("messagebox", m.title); });
    config.hostShell = std::make_unique<host::TraceHostShell>(trace);
    config.parentalGate = !o.noParentalGate;

    int exitCode = 0;
    {
        // The block ends the services and the tracer before the trace file is closed, so they can
        // still write while shutting down.
        GameServices services(std::move(config));
        // Made before nativeInit so that it is in place when the launch begins.
        host::GameTracer tracer(services, trace, audioPtr, o.traceLog);
        tracer.setTraceLoops(o.traceLoops);
        services.nativeInit(o.deviceWidth, o.deviceHeight);
        tracer.writeDeviceLine(o.deviceWidth, o.deviceHeight);
        tracer.poll();
        if (!o.gallery.empty()) {
            // The gallery scene replaces what the launch put up. An unknown name lists the known
            // ones and skips the script and the other runs.
            auto scene = GalleryRegistry::create(o.gallery);
            if (!scene) {
                std::string names;
                for (const auto& n : GalleryRegistry::names())
                    names += " " + n;
                std::fprintf(stderr, "velmora-headless: no gallery scene '%s'; known:%s\n", o.gallery.c_str(),
                             names.empty() ? " (none)" : names.c_str());
                exitCode = kBadUsage;
            } else {
                services.director().replaceScene(scene);
            }
        }
        if (exitCode == 0) {
            HeadlessDriver driver(services, drawing);
            // A monkey, guided or search run lasts as long as it takes, unless a limit is asked for.
            const bool open = o.monkeyEvents > 0 || o.guided || !o.deadEnds.empty();
            // A limit of 0 means none. A monkey run without a given limit gets 0, with 60 given it
            // gets 60, and a plain script uses maxSeconds even when that is just the default.
            const double limit = open && !o.maxSecondsGiven ? 0 : o.maxSeconds;
            host::ScriptRunner runner(services, driver, &trace, &tracer, limit, o.screenshots);
            const host::RunOutcome outcome = runner.run(script);
            exitCode = outcome.exitCode;
            // A script that failed does not stop the monkey, but one that ran out of time does.
            // The guided and dead-end runs below need an exit code of 0.
            if (o.monkeyEvents > 0 && !outcome.timedOut) {
                // Uses the same seed as the game's random numbers, so one seed option repeats the
                // whole run.
                const host::MonkeySummary summary = host::runMonkey(
                    runner, o.monkeyEvents, o.seed.value_or(1), o.deviceWidth, o.deviceHeight);
                std::fprintf(stderr, "%s\n", host::formatMonkeySummary(summary).c_str());
                std::fprintf(stderr, "%s\n", host::formatMonkeyGates(summary).c_str());
                if (summary.stopped) exitCode = 1;
            }
            if (o.guided && exitCode == 0) {
                // Carries on from wherever the script and the monkey left the game, through the
                // same runner.
                const host::GuidedOutcome guided = host::GuidedPlayer(runner, kGuidedSeconds, &trace).play();
                std::fprintf(stderr, "%s\n", host::formatGuidedOutcome(guided).c_str());
                if (!guided.finished) exitCode = 1;
            }
            if (!o.deadEnds.empty() && exitCode == 0) {
                const host::DeadEndSearch search{o.deadEnds,     o.seed.value_or(1), static_cast<int>(o.runs),
                                                 o.prefixEvents, o.deviceWidth,      o.deviceHeight};
                const host::DeadEndSummary found = host::searchDeadEnds(runner, search, &trace);
                std::fputs(host::formatDeadEnds(found).c_str(), stderr);
                // Finding a stuck state counts as failure, so a calling script can tell from the
                // exit code.
                if (found.stuck() > 0) exitCode = 1;
            }
        }
    }
    if (traceFile) std::fclose(traceFile);
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    engine::takeLargeBuffersFromTheSystem(); // before the first picture
    auto parsed =
        host::parseHostOptions(host::HostKind::Headless, std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::fprintf(stderr, "velmora-headless: %s\n%s", parsed.error->c_str(),
                     host::hostUsage(host::HostKind::Headless).c_str());
        return kBadUsage;
    }
    if (parsed.options.help) {
        std::fputs(host::hostUsage(host::HostKind::Headless).c_str(), stdout);
        return 0;
    }
    if (parsed.options.verbose) engine::setLogThreshold(engine::LogLevel::Debug);
    const auto& names = host::treatmentSceneNames();
    // Checked before run() so that a wrong scene name is reported, with the known ones, before the
    // trace or the game starts.
    if (!parsed.options.deadEnds.empty() &&
        std::find(names.begin(), names.end(), parsed.options.deadEnds) == names.end()) {
        std::string known;
        for (const auto& n : names)
            known += " " + n;
        std::fprintf(stderr, "velmora-headless: --dead-ends wants a treatment scene:%s\n", known.c_str());
        return kBadUsage;
    }
    return run(parsed.options);
}
