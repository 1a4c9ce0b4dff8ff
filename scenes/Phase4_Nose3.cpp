#include "scenes/Phase4_Nose3.h"

engine::RefPtr<engine::Scene> Phase4_Nose3::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<Phase4_Nose3> Phase4_Nose3::create() {
    return engine::createWithInit<Phase4_Nose3>();
}

bool Phase4_Nose3::init() {
    return Layer::init();
}
