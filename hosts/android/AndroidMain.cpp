// libvelmora.so: the native entry points the Java side calls. The Java class names are part of the
// app's contract: the engine's renderer com.Corvane.velmora.engine.GameRenderer (folders, language,
// surface created, frames, pause/resume, input) and the host's bridge com.Corvane.velmora.HostJniBridge
// (callbacks). See docs/android.md for the order of the calls and their threads.
//
// JNI entry points have no context argument, so the one game instance lives in this file. All calls
// but ScaleMyView are expected on the GL thread (the game thread); ScaleMyView may come from any.

#include "app/GameServices.h"
#include "app/HostJniBridge.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WritableFolder.h"
#include "engine/platform/jni/JniAudio.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/JniSupport.h"
#include "hosts/android/AndroidHostShell.h"
#include "hosts/android/AndroidMessageBox.h"
#include "hosts/android/SurfaceRenderer.h"
#include "shared/GameState.h"

#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

// What the Java side set before the first native initialisation, and the game it started.
struct AndroidApp {
    std::string writableFolder;
    std::string assetFolder;
    std::string language; // the host's code as given ("pt-BR"); "" reads as English
    std::unique_ptr<GameServices> game;
    bool toldRenderBeforeInit = false;
};

AndroidApp& app() {
    static AndroidApp state;
    return state;
}

// One line when the folder cannot give the game anything; the game still starts (empty sprites,
// silence).
void checkAssetFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (folder.empty())
        engine::log("assets: no asset folder given (nativeSetAssetFolder); pictures and sounds are missing");
    else if (!fs::is_directory(folder, ec))
        engine::log("assets: folder \"%s\" not found; pictures and sounds are missing", folder.c_str());
    else if (fs::directory_iterator(folder, ec) == fs::directory_iterator())
        engine::log("assets: folder \"%s\" is empty; pictures and sounds are missing", folder.c_str());
}

GameServices& services(int width, int height) {
    AndroidApp& a = app();
    if (!a.game) {
        GameServicesConfig config;
        config.dataDir = a.writableFolder.empty() ? engine::defaultWritableFolder()
                                                  : std::filesystem::path(a.writableFolder);
        checkAssetFolder(a.assetFolder);
        if (!a.assetFolder.empty()) config.assetFolders.push_back(a.assetFolder);
        // The host's language, never the process environment (an app process has no LANG).
        config.deviceLanguage = engine::languageFromLocale(a.language);
        config.renderer = android_host::surfaceRenderer(width, height);
        engine::FileUtils files;
        files.setSearchFolders(config.assetFolders);
        config.audio = std::make_unique<engine::jni::JniAudio>([files](const std::string& name) {
            const auto path = files.fullPathFor(name);
            return path ? path->string() : std::string();
        });
        config.messageBox = std::make_unique<android_host::AndroidMessageBox>();
        config.hostShell = std::make_unique<android_host::AndroidHostShell>();
        a.game = std::make_unique<GameServices>(std::move(config));
    }
    return *a.game;
}

engine::Vec2 viewPoint(jfloat x, jfloat y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Touches before the game exists have nowhere to go.
engine::Director* director() {
    return app().game ? &app().game->director() : nullptr;
}

// A folder or language given after the game started would change nothing: said, and ignored.
bool beforeLaunch(const char* what) {
    if (!app().game) return true;
    engine::log("%s ignored: call it before the first nativeInit", what);
    return false;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    // The log's debug lines are for a developer's run (VELMORA_LOG_LEVEL=debug), not a player's.
    if (const char* level = std::getenv("VELMORA_LOG_LEVEL"); level && std::string_view(level) == "debug")
        engine::setLogThreshold(engine::LogLevel::Debug);
    return JNI_VERSION_1_4;
}

// ---- The engine's renderer -------------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeSetWritableFolder(JNIEnv* env,
                                                                                            jclass,
                                                                                            jstring folder) {
    if (beforeLaunch("nativeSetWritableFolder")) app().writableFolder = engine::jni::toStdString(env, folder);
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeSetAssetFolder(JNIEnv* env, jclass,
                                                                                         jstring folder) {
    if (beforeLaunch("nativeSetAssetFolder")) app().assetFolder = engine::jni::toStdString(env, folder);
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeSetLanguage(JNIEnv* env, jclass,
                                                                                      jstring code) {
    if (beforeLaunch("nativeSetLanguage")) app().language = engine::jni::toStdString(env, code);
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                               jint height) {
    if (width <= 0 || height <= 0) {
        engine::log("nativeInit ignored: surface %dx%d", static_cast<int>(width), static_cast<int>(height));
        return;
    }
    const bool relaunch = app().game != nullptr;
    GameServices& s = services(width, height);
    if (!relaunch) {
        s.nativeInit(width, height);
        engine::log("nativeInit: launched at %dx%d, language \"%s\": LanguageID=%d", static_cast<int>(width),
                    static_cast<int>(height), app().language.c_str(), LanguageID);
        return;
    }
    // The reload branch: the old context is gone; the GL ES renderer is rebuilt in the new one and
    // nativeInit uploads every picture again, as many as before and none twice.
    android_host::logHeld(s.renderer(), "before the new surface");
    if (s.launched() && !android_host::restoreSurfaceRenderer(s.renderer(), width, height))
        s.replaceRenderer(android_host::surfaceRenderer(width, height));
    s.nativeInit(width, height);
    android_host::logHeld(s.renderer(), "after the new surface");
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeRender(JNIEnv*, jclass,
                                                                                 jdouble seconds) {
    AndroidApp& a = app();
    if (a.game) {
        a.game->frame(seconds);
    } else if (!a.toldRenderBeforeInit) {
        a.toldRenderBeforeInit = true;
        engine::log("nativeRender before nativeInit: nothing to draw");
    }
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (app().game) app().game->enterBackground();
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (app().game) app().game->enterForeground();
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                       jint id, jfloat x,
                                                                                       jfloat y) {
    if (auto* d = director()) d->handleTouchBegan(id, viewPoint(x, y));
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeTouchesMove(JNIEnv*, jclass,
                                                                                      jint id, jfloat x,
                                                                                      jfloat y) {
    if (auto* d = director()) d->handleTouchMoved(id, viewPoint(x, y));
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                                     jfloat x, jfloat y) {
    if (auto* d = director()) d->handleTouchEnded(id, viewPoint(x, y));
}

// The system took the gesture (a palm, a swipe from the edge): the finger ends without a lift.
JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeTouchesCancel(JNIEnv*, jclass,
                                                                                        jint id, jfloat x,
                                                                                        jfloat y) {
    if (auto* d = director()) d->handleTouchesCancelled({id}, {viewPoint(x, y)});
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeKeyBack(JNIEnv*, jclass) {
    if (auto* d = director()) d->handleKeyBackClicked();
}

// Ends the game (settings flushed); the activity calls it when it is destroyed. The folders and the
// language stay for a later nativeInit, which launches the game again.
JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeShutdown(JNIEnv*, jclass) {
    app().game.reset();
}

// ---- The host's callbacks --------------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_Corvane_velmora_HostJniBridge_ScaleMyView(JNIEnv* env, jclass,
                                                                          jstring percent) {
    if (percent == nullptr) {
        HostJniBridge::ScaleMyView(nullptr);
        return;
    }
    const std::string text = engine::jni::toStdString(env, percent);
    HostJniBridge::ScaleMyView(text.c_str());
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_HostJniBridge_isAdColonyAdAvailable(JNIEnv*, jclass) {
    HostJniBridge::isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_HostJniBridge_AdColonyVideoShown(JNIEnv*, jclass) {
    HostJniBridge::AdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_HostJniBridge_saveShareCallback(JNIEnv*, jclass) {
    HostJniBridge::saveShareCallback();
}

// Answered later through the static parentalGateResult(String, boolean) of HostJniBridge.
JNIEXPORT void JNICALL Java_com_Corvane_velmora_HostJniBridge_requestParentalGate(JNIEnv* env, jclass,
                                                                                  jstring purpose) {
    if (purpose == nullptr) {
        HostJniBridge::requestParentalGate(nullptr);
        return;
    }
    const std::string text = engine::jni::toStdString(env, purpose);
    HostJniBridge::requestParentalGate(text.c_str());
}

} // extern "C"
