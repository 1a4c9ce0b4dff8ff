// PLACEHOLDER: see HelloWorld.h.
#include "screens/HelloWorld.h"

#include "app/GameState.h"
#include "app/GoogleAnalytics.h"
#include "app/demoClass.h"

engine::RefPtr<engine::Scene> HelloWorld::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<HelloWorld> HelloWorld::create() {
    return engine::createWithInit<HelloWorld>();
}

bool HelloWorld::init() {
    if (!engine::Layer::init()) return false;
    demoClass::NUVPromotion_ShowMoreButton();
    Runnnig_View = 0;
    auto analytics = engine::makeRef<GoogleAnalytics>();
    addChild(analytics);
    analytics->call_google_analytics("CPS_HelloWorld");
    return true;
}
