// libvelmora.so: the native entry points the Java side calls. The Java class names are part of the
// app's contract: the engine's renderer com.Corvane.velmora.engine.GameRenderer (surface created,
// frames, pause/resume, input) and the host's bridge com.Corvane.velmora.HostJniBridge (callbacks).
//
// JNI entry points have no context argument, so the one game instance lives in this file. All calls
// but ScaleMyView are expected on the GL thread (the game thread); ScaleMyView may come from any.

#include "app/GameServices.h"
#include "app/HostJniBridge.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/WritableFolder.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/JniSupport.h"
#include "engine/render/NullRenderer.h"
#include "hosts/android/AndroidHostShell.h"
#include "hosts/android/AndroidMessageBox.h"

#include <jni.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<GameServices> game;
std::string writableFolder;

GameServices& services(int width, int height) {
    if (!game) {
        GameServicesConfig config;
        config.dataDir =
            writableFolder.empty() ? engine::defaultWritableFolder() : std::filesystem::path(writableFolder);
        if (const char* assets = std::getenv("VELMORA_ASSETS"); assets && *assets)
            config.assetFolders.push_back(assets);
        // No GL here yet: the null renderer keeps sizes, layout and hit tests exact.
        config.renderer = std::make_unique<engine::NullRenderer>(
            engine::Size(static_cast<float>(width), static_cast<float>(height)));
        config.audio = std::make_unique<engine::RecordingAudio>();
        config.messageBox = std::make_unique<android_host::AndroidMessageBox>();
        config.hostShell = std::make_unique<android_host::AndroidHostShell>();
        game = std::make_unique<GameServices>(std::move(config));
    }
    return *game;
}

engine::Vec2 viewPoint(jfloat x, jfloat y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// ---- The engine's renderer -------------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeSetWritableFolder(JNIEnv* env,
                                                                                            jclass,
                                                                                            jstring folder) {
    writableFolder = engine::jni::toStdString(env, folder);
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                               jint height) {
    if (width <= 0 || height <= 0) {
        engine::log("nativeInit ignored: surface %dx%d", static_cast<int>(width), static_cast<int>(height));
        return;
    }
    GameServices& s = services(width, height);
    if (s.launched())
        s.replaceRenderer(std::make_unique<engine::NullRenderer>(
            engine::Size(static_cast<float>(width), static_cast<float>(height))));
    s.nativeInit(width, height);
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeRender(JNIEnv*, jclass,
                                                                                 jdouble seconds) {
    if (game) game->frame(seconds);
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (game) game->enterBackground();
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (game) game->enterForeground();
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                       jint id, jfloat x,
                                                                                       jfloat y) {
    if (game) game->director().handleTouchBegan(id, viewPoint(x, y));
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeTouchesMove(JNIEnv*, jclass,
                                                                                      jint id, jfloat x,
                                                                                      jfloat y) {
    if (game) game->director().handleTouchMoved(id, viewPoint(x, y));
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                                     jfloat x, jfloat y) {
    if (game) game->director().handleTouchEnded(id, viewPoint(x, y));
}

JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeKeyBack(JNIEnv*, jclass) {
    if (game) game->director().handleKeyBackClicked();
}

// Ends the game (settings flushed); the activity calls it when it is destroyed.
JNIEXPORT void JNICALL Java_com_Corvane_velmora_engine_GameRenderer_nativeShutdown(JNIEnv*, jclass) {
    game.reset();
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

} // extern "C"
