#include "scenes/Phase4_Nose4.h"

engine::RefPtr<engine::Scene> Phase4_Nose4::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<Phase4_Nose4> Phase4_Nose4::create() {
    return engine::createWithInit<Phase4_Nose4>();
}

bool Phase4_Nose4::init() {
    return Layer::init();
}
