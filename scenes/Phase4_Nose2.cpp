#include "scenes/Phase4_Nose2.h"

engine::RefPtr<engine::Scene> Phase4_Nose2::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<Phase4_Nose2> Phase4_Nose2::create() {
    return engine::createWithInit<Phase4_Nose2>();
}

bool Phase4_Nose2::init() {
    return Layer::init();
}
