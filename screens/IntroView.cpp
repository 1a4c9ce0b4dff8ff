/*
 * Shows the intro picture for the phase in `Runnnig_View` and then moves on to that phase's first
 * scene. The timer (`callPlay`) and the first touch both end in `leave`, which plays the burst and
 * schedules `callLevel`. The back key skips `leave` and fades to the previous view. Each way out
 * first cancels the keypad and timer steps that could still fire.
 */
#include "screens/IntroView.h"

#include "components/DesignSpace.h"
#include "components/TouchPoint.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/ScreenSupport.h"
#include "shared/GameState.h"
#include "shared/GoogleAnalytics.h"
#include "shared/Navigation.h"
#include "shared/demoClass.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Null for a phase outside 1 to 4; `init` then shows the background alone and `intro_` stays
// empty.
const char* introPictureFor(int phase) {
    switch (phase) {
    case 1:
        return "Intro_eye.png";
    case 2:
        return "Intro_face.png";
    case 3:
        return "Intro_lips.png";
    case 4:
        return "Intro_nose.png";
    default:
        return nullptr;
    }
}

} // namespace

RefPtr<engine::Scene> IntroView::scene() {
    return engine::Scene::createWith(create());
}

RefPtr<IntroView> IntroView::create() {
    return engine::createWithInit<IntroView>();
}

bool IntroView::init() {
    if (!XTLayer::init()) return false;
    setTouchEnabled(true);
    demoClass::NUVPromotion_ShowHomeScreenPopup(false);
    auto analytics = engine::makeRef<GoogleAnalytics>();
    addChild(analytics);
    analytics->call_google_analytics("CPS_IntroView");

    const float sx = design::sx(), sy = design::sy();
    const Vec2 centre{sx * 384, sy * 512};
    if (isIphone5) {
        background_ = engine::Sprite::create("Intro_bg-iphone5.png");
    } else {
        background_ = engine::Sprite::create("Intro_bg_ipad.png");
        background_->setScale(sx, sy);
    }
    background_->setPosition(centre);
    addChild(background_, 1);

    if (const char* picture = introPictureFor(Runnnig_View)) {
        intro_ = engine::Sprite::create(picture);
        intro_->setScale(sx, sy);
        intro_->setPosition(centre);
        addChild(intro_, 1);
    }

    if (isIphone5) setPositionY(getPositionY() + 44);

    scheduleOnce(
        "callPlay", [this](float) { callPlay(); }, kPlayDelay);
    // Applies the squeeze at once to the layer as it stands here, already raised and filled.
    startSqueeze();
    scheduleKeypadOn();
    return true;
}

void IntroView::callPlay() {
    keypadOff();
    leave(false);
}

void IntroView::leave(bool restartBurst) {
    engine::AudioEngine* audio = engine::AudioEngine::current();
    if (audio) {
        // Has to come before the two sounds below, which it would otherwise cut off.
        audio->stopAllEffects();
        audio->playEffect("particle 2.mp3");
    }
    auto burst = engine::ParticleSystem::create("PhaseCompleteParticle.plist");
    burst->setPosition({My_ScreenSize.width / 2, My_ScreenSize.height});
    burst->setScale(design::sx(), design::sy());
    addChild(burst, kPhaseBurstZ);
    if (restartBurst) burst->resetSystem();
    if (audio) audio->playEffect("other button.mp3");
    // Keeps a second touch from adding another burst and scheduling the change again during the
    // half second before `callLevel`.
    setTouchEnabled(false);
    scheduleOnce(
        "callLevel", [this](float) { callLevel(); }, kLevelDelay);
}

void IntroView::callLevel() {
    // The phase is read from the shared variable again here, so it must not change while the intro
    // is showing. With no scene for it, the intro simply stays.
    auto next = navigation::view(navigation::firstSceneOf(Runnnig_View));
    if (!next) return;
    if (auto* director = engine::Director::current()) director->replaceScene(next);
}

void IntroView::recordTouch(const XTTouchSet& touches) {
    recordFirstTouch(*this, touches, touchPoint_);
}

void IntroView::xtTouchesBegan(const XTTouchSet& touches) {
    recordTouch(touches);
    // Also cancels a `Set_Keypad_On` still to come. With a touch at 3.2 s the key would otherwise
    // come on at 3.5 s, before `callLevel` runs at 3.7 s.
    keypadOff();
    // Otherwise a touch at 4.8 s would be followed by `callPlay` at 5 s, and `leave` would run
    // twice before the scene changes at 5.3 s.
    unschedule("callPlay");
    leave(true);
}

void IntroView::xtTouchesMoved(const XTTouchSet& touches) {
    recordTouch(touches);
}

void IntroView::xtTouchesEnded(const XTTouchSet& touches) {
    recordTouch(touches);
    engine::logDebug("x=%f y=%f", static_cast<double>(touchPoint_.x), static_cast<double>(touchPoint_.y));
}

void IntroView::onKeyBackClicked() {
    keypadOff();
    // Stops the timer from starting `leave` during the one-second fade back.
    unschedule("callPlay");
    screens::stopAllEffects();
    screens::replaceWithRoundFade(1.0f, navigation::view(navigation::backViewOf(navigation::kIntro)));
}
