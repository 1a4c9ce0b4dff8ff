/*
 * Builds a layer holding one picture, scaled by the design factors, that replaces its own scene
 * after a delay. scene() wraps the layer from create(), and init() arms the timer that leads to
 * RunMyScene(), which asks the navigation table for the next view.
 */
#include "app/SplashScreen.h"

#include "components/DesignSpace.h"
#include "engine/director/Director.h"
#include "shared/GameState.h"
#include "shared/Navigation.h"
#include "shared/demoClass.h"

engine::RefPtr<engine::Scene> SplashScreen::scene() {
    return engine::Scene::createWith(create());
}

engine::RefPtr<SplashScreen> SplashScreen::create() {
    return engine::createWithInit<SplashScreen>();
}

bool SplashScreen::init() {
    if (!engine::Layer::init()) return false;
    demoClass::NUVPromotion_HideMoreButton();
    setTouchEnabled(true);
    const engine::Size size = My_ScreenSize;
    splash_ = engine::Sprite::create("splash_Corvane.png");
    splash_->setPosition(size.width / 2, size.height / 2);
    splash_->setScale(design::sx(), design::sy());
    addChild(splash_);
    scheduleOnce(
        "RunMyScene", [this](float) { RunMyScene(); }, 1.5f);
    return true;
}

void SplashScreen::RunMyScene() {
    // With no current director nothing happens, and as the timer fires once, the splash stays.
    if (engine::Director* director = engine::Director::current())
        director->replaceScene(navigation::view(navigation::nextViewOf("SplashScreen")));
}
