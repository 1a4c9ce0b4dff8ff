/*
 * Runs the launch steps in a fixed order, and pauses or resumes the director and the audio
 * together when the app leaves or regains the foreground. The launch puts its settings keys back
 * to their starting values, classifies the device from the window's pixel size, fits the design
 * space, settles the language and only then runs the splash scene. Results land in state outside
 * the class, such as isIphone, LanguageID and My_ScreenSize, so they are filled before the first
 * scene is built.
 */
#include "app/AppDelegate.h"

#include "app/SceneScaleRule.h"
#include "app/ScreenFit.h"
#include "app/SkeletalCacheReset.h"
#include "app/SplashScreen.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "shared/DeviceClass.h"
#include "shared/GameState.h"
#include "shared/LanguageTable.h"
#include "shared/demoClass.h"

namespace {

void resetLaunchKeys(engine::SettingsStore& store) {
    store.setFloatForKey("AdScaleRatio", 1.0f);
    store.flush();
    store.setFloatForKey(kSceneScaleKey, 1.0f);
    store.flush();
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.flush();
    resetSkeletalCacheMarks(store);
}

// The stored ID counts only while its flag is true, and reads as 0 if it was never written. A null
// store falls through to the device's code.
int settledLanguage(const engine::SettingsStore* store, const std::string& deviceLanguage) {
    if (store && store->getBoolForKey("IsLocalAppLanguage", false))
        return store->getIntegerForKey("MyMultiLanguageID", 0);
    return languageIndexForCode(deviceLanguage);
}

} // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::current();
    if (director == nullptr) return false;
    // The view is the director's frame; at launch the window size is the surface's pixel size.
    const engine::Size window = director->getWinSizeInPixels();

    engine::SettingsStore* store = engine::SettingsStore::current();
    if (store) {
        // The reset comes first, so the rule reads 1.0 here and not a scale left by an earlier
        // run.
        resetLaunchKeys(*store);
        applySceneScaleRule(*director, *store);
    }

    const DeviceClass device =
        classifyDevice(static_cast<int>(window.width), static_cast<int>(window.height));
    isIphone = device.isIphone;
    isIphone5 = device.isIphone5;
    // Written for the 16:9 class only; on other devices I5_Height keeps the value it had.
    if (device.isIphone5) I5_Height = device.i5Height;

    My_ScreenSize = engine::Size(kDesignWidth, kDesignHeight);
    fitDesignToFrame(*director);

    LanguageID = settledLanguage(store, deviceLanguage_);
    demoClass::My_LanguageCodeIs(10);

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    director->runWithScene(SplashScreen::scene());

    demoClass::Initialize_AdmobBanner();
    demoClass::LoadNUVPromotion();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (engine::Director* director = engine::Director::current()) director->pause();
    if (engine::AudioEngine* audio = engine::AudioEngine::current()) {
        audio->pauseBackgroundMusic();
        audio->pauseAllEffects();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    if (engine::Director* director = engine::Director::current()) director->resume();
    if (engine::AudioEngine* audio = engine::AudioEngine::current()) {
        audio->resumeBackgroundMusic();
        audio->resumeAllEffects();
    }
}
