/*
 * Builds the engine services, installs them for global access, and passes surface, frame and
 * background events on to them. Construction works up from files, textures and settings to the
 * director, and destruction ends the scenes first because they use the rest. nativeInit launches
 * the game on its first call and reloads textures on later ones, so a host that swaps the renderer
 * calls replaceRenderer and then nativeInit. Each frame applies the scene scale, runs the
 * director, moves loading ahead along and hands out HTTP answers.
 */
#include "app/GameServices.h"

#include "app/LoadAhead.h"
#include "app/SceneScaleRule.h"
#include "app/ScreenFit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/NotificationCenter.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/platform/WritableFolder.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RoundFadeIris.h"
#include "engine/render/ScreenBands.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"

#include <utility>

namespace {

std::filesystem::path writableFolderFor(const std::filesystem::path& requested) {
    if (auto folder = engine::prepareWritableFolder(requested)) return *folder;
    // Nowhere to write: the store keeps its values in memory (it logs that).
    return requested;
}

} // namespace

// The owning pointers are moved out of config, so the body must test the members and not config's
// fields, which are null by then. The asset folders and the loadAhead switch are not moved and can
// still be read from config below.
GameServices::GameServices(GameServicesConfig config)
    : dataDir_(writableFolderFor(config.dataDir)), deviceLanguage_(std::move(config.deviceLanguage)),
      analytics_(std::move(config.analytics)), renderer_(std::move(config.renderer)),
      audio_(std::move(config.audio)), messageBox_(std::move(config.messageBox)),
      hostShell_(std::move(config.hostShell)),
      parentalGates_(std::make_unique<ParentalGateKeeper>(config.parentalGate)) {
    if (deviceLanguage_.empty()) deviceLanguage_ = engine::deviceLanguage();
    if (!renderer_) renderer_ = std::make_unique<engine::NullRenderer>(engine::Size(768, 1024));
    if (!audio_) audio_ = std::make_unique<engine::RecordingAudio>();
    if (!messageBox_) messageBox_ = std::make_unique<engine::RecordingMessageBox>();

    files_ = std::make_unique<engine::FileUtils>();
    files_->setSearchFolders(config.assetFolders);
    files_->setWritableFolder(dataDir_);
    textures_ = std::make_unique<engine::TextureCache>(renderer_.get());
    std::vector<std::string> folders;
    for (const auto& f : config.assetFolders)
        folders.push_back(f.string());
    textures_->setSearchFolders(std::move(folders));
    settings_ = std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(dataDir_));
    http_ = std::make_unique<engine::HttpClient>();

    // These are borrowed pointers into this object, which is why the destructor has to clear them.
    // A host shell that was not given is installed as null, while the renderer, audio and message
    // box have been filled in above.
    engine::FileUtils::setCurrent(files_.get());
    engine::TextureCache::setCurrent(textures_.get());
    engine::AudioEngine::setCurrent(audio_.get());
    engine::SettingsStore::setCurrent(settings_.get());
    engine::HttpClient::setCurrent(http_.get());
    engine::MessageBox::setCurrent(messageBox_.get());
    HostShell::setCurrent(hostShell_.get());
    ParentalGateKeeper::setCurrent(parentalGates_.get());
    AnalyticsSettings::setCurrent(&analytics_);

    // Made last: nodes take their scheduler and action manager from the director current at birth.
    director_ = std::make_unique<engine::Director>();
    engine::Director::setCurrent(director_.get());
    director_->setRenderer(renderer_.get());
    engine::installRoundFadeIris(*director_);
    // The winter sky of the game's pictures, for bands beside a scene that has no backdrop.
    engine::installBackdropBands(*director_, engine::Color4B{191, 233, 255, 255});
    // Comes after the texture cache and audio engine exist, since LoadAhead borrows both. The
    // lists live in a function's static, so the reference it keeps outlasts this object.
    if (config.loadAhead) loadAhead_ = std::make_unique<LoadAhead>(gameLoadLists(), *textures_, *audio_);
}

GameServices::~GameServices() {
    // Scenes first (they hold textures and requests), then the services they use.
    director_->end();
    loadAhead_.reset(); // holds the last running scene
    http_.reset();      // cancels pending requests without calling back
    // Flushed after the scenes have ended, so a value they store on their way out is still
    // written.
    settings_->flush();
    director_.reset();
    delegate_.reset();
    textures_->removeAll(); // textures before the renderer that made them
    AnalyticsSettings::setCurrent(nullptr);
    ParentalGateKeeper::setCurrent(nullptr);
    HostShell::setCurrent(nullptr);
    engine::MessageBox::setCurrent(nullptr);
    engine::HttpClient::setCurrent(nullptr);
    engine::SettingsStore::setCurrent(nullptr);
    engine::AudioEngine::setCurrent(nullptr);
    engine::TextureCache::setCurrent(nullptr);
    engine::FileUtils::setCurrent(nullptr);
}

// The director's frame size decides the branch, not the delegate: once a size has been set, a call
// counts as a re-created surface, even with the same width and height.
void GameServices::nativeInit(int width, int height) {
    if (!director_->hasFrameSize()) {
        director_->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        // Has to run before the delegate, whose launch handler builds the splash scene from
        // pictures that should already be in the cache.
        if (loadAhead_) loadAhead_->beforeLaunch();
        delegate_ = std::make_unique<AppDelegate>(deviceLanguage_);
        delegate_->applicationDidFinishLaunching();
        return;
    }
    // A re-created surface: what the renderer held is gone; everything else carries on.
    resizeSurface(width, height);
    // The cache must point at the present renderer before reloadAll, which makes the textures anew
    // with it.
    textures_->setRenderer(renderer_.get());
    if (int failed = textures_->reloadAll()) engine::log("%d textures could not be reloaded", failed);
    // Only now can the old renderer go, because until the reload the cache still held textures it
    // had made. Without a preceding replaceRenderer this is already null and nothing happens.
    retiredRenderer_.reset();
    if (loadAhead_) loadAhead_->renameOnShow();
    director_->getNotificationCenter()->postNotification("event_come_to_foreground");
    director_->setClearColor(engine::Color4B{0, 0, 0, 255});
}

void GameServices::resizeSurface(int width, int height) {
    const engine::Size size(static_cast<float>(width), static_cast<float>(height));
    // A zero or negative side, as well as an unchanged size, leaves the director as it is. A 768
    // by 1024 surface reported again as 768 by 1024 therefore stops here.
    if (!(width > 0 && height > 0) || size == director_->getFrameSize()) return;
    director_->setFrameSize(size.width, size.height);
    // Before the launch only the frame size is recorded; the launch handler does the first fit
    // itself.
    if (launched()) fitDesignToFrame(*director_);
}

// Null is ignored and the present renderer stays. The raw pointers handed out here remain good
// after the move, since moving a unique_ptr does not move the object it owns.
void GameServices::replaceRenderer(std::unique_ptr<engine::Renderer> renderer) {
    if (!renderer) return;
    director_->setRenderer(renderer.get());
    textures_->setRenderer(renderer.get());
    retiredRenderer_ = std::exchange(renderer_, std::move(renderer));
}

void GameServices::frame(double dt) {
    // Read before the main loop, so a scene change during this frame already gets the scale now in
    // the store.
    applySceneScaleRule(*director_, *settings_);
    director_->mainLoop(dt);
    // Runs after the main loop, so a scene that took over in this frame has its list named
    // straight away.
    if (loadAhead_) loadAhead_->afterFrame(director_->getRunningScene());
    // A paused game runs no game callbacks; answers wait for the foreground.
    if (!director_->isPaused()) http_->dispatchResponses();
}

// Does nothing until the first nativeInit has made the delegate.
void GameServices::enterBackground() {
    if (delegate_) delegate_->applicationDidEnterBackground();
}

void GameServices::enterForeground() {
    if (delegate_) delegate_->applicationWillEnterForeground();
}
