#pragma once
// The engine services a host runs the game on, created and installed in one place so that the three
// hosts stay thin: director, renderer, texture cache, file search folders and writable folder, audio,
// settings store, HTTP client, message box, host shell, parental gate keeper and analytics settings. While it
// lives, every X::current() points into it; the destructor uninstalls them and flushes the settings.
//
// It also carries the two native entry branches (first surface: create the delegate and launch; a
// re-created surface: reload) and the per-frame step.

#include "app/AppDelegate.h"
#include "components/ParentalGateKeeper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Renderer.h"
#include "shared/AnalyticsSettings.h"
#include "shared/HostShell.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Director;
class FileUtils;
class HttpClient;
class SettingsStore;
class TextureCache;
} // namespace engine

struct GameServicesConfig {
    std::filesystem::path dataDir;                   // settings file and writable folder (created)
    std::vector<std::filesystem::path> assetFolders; // searched in order (override folder first)
    std::string deviceLanguage;                      // two-letter code; empty: from the locale
    AnalyticsSettings analytics = AnalyticsSettings::fromBuildAndEnvironment();
    // All optional: a null renderer of the surface size, recording audio, a recording message box and
    // no host shell are used where none is given.
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::AudioEngine> audio;
    std::unique_ptr<engine::MessageBox> messageBox;
    std::unique_ptr<HostShell> hostShell;
    // The host's switch for the parental gate (`--no-parental-gate`); the settings key also counts.
    bool parentalGate = true;
    // Pictures and sounds of the screen on show loaded ahead by worker threads (LoadAhead); false
    // loads each when first asked for, on the game thread.
    bool loadAhead = true;
};

class LoadAhead;

class GameServices {
public:
    explicit GameServices(GameServicesConfig config);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Native initialisation with the surface size in pixels. First call: frame size, delegate,
    // launch. Later calls (a re-created surface): textures reloaded through the cache for the current
    // renderer, "event_come_to_foreground" posted, clear colour opaque black.
    void nativeInit(int width, int height);
    bool launched() const { return delegate_ != nullptr; }
    // The surface took another size (a resized window, a rotated or re-created surface): the design
    // space is fitted to it again from the next frame; the device class stays the launch's.
    void resizeSurface(int width, int height);

    // A new drawing surface (call nativeInit next, as the platform does).
    void replaceRenderer(std::unique_ptr<engine::Renderer> renderer);

    // One frame of `dt` seconds: the scene-scale rule, the director's main loop, then the HTTP
    // answers that arrived (not while paused in the background).
    void frame(double dt);

    void enterBackground();
    void enterForeground();

    engine::Director& director() { return *director_; }
    engine::SettingsStore& settings() { return *settings_; }
    engine::TextureCache& textures() { return *textures_; }
    engine::HttpClient& http() { return *http_; }
    engine::AudioEngine& audio() { return *audio_; }
    engine::Renderer& renderer() { return *renderer_; }
    engine::MessageBox& messageBox() { return *messageBox_; }
    engine::FileUtils& files() { return *files_; }
    ParentalGateKeeper& parentalGates() { return *parentalGates_; }
    // Null when loading on demand.
    LoadAhead* loadAhead() { return loadAhead_.get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::string deviceLanguage_;
    AnalyticsSettings analytics_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::Renderer> retiredRenderer_; // kept until its textures are reloaded
    std::unique_ptr<engine::FileUtils> files_;
    std::unique_ptr<engine::TextureCache> textures_;
    std::unique_ptr<engine::AudioEngine> audio_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<engine::MessageBox> messageBox_;
    std::unique_ptr<HostShell> hostShell_;
    // Before the director: gates that the scenes' end closes still report to it.
    std::unique_ptr<ParentalGateKeeper> parentalGates_;
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<LoadAhead> loadAhead_;
    std::unique_ptr<AppDelegate> delegate_;
};
