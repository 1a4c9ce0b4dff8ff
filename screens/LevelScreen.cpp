#include "screens/LevelScreen.h"

engine::RefPtr<engine::Scene> LevelScreen::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<LevelScreen> LevelScreen::create() {
    return engine::createWithInit<LevelScreen>();
}

bool LevelScreen::init() {
    return Layer::init();
}
