#include "scenes/Phase3_Lips1.h"

engine::RefPtr<engine::Scene> Phase3_Lips1::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<Phase3_Lips1> Phase3_Lips1::create() {
    return engine::createWithInit<Phase3_Lips1>();
}

bool Phase3_Lips1::init() {
    return Layer::init();
}
