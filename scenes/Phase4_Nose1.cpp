#include "scenes/Phase4_Nose1.h"

engine::RefPtr<engine::Scene> Phase4_Nose1::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<Phase4_Nose1> Phase4_Nose1::create() {
    return engine::createWithInit<Phase4_Nose1>();
}

bool Phase4_Nose1::init() {
    return Layer::init();
}
