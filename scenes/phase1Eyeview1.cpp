#include "scenes/phase1Eyeview1.h"

engine::RefPtr<engine::Scene> phase1Eyeview1::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<phase1Eyeview1> phase1Eyeview1::create() {
    return engine::createWithInit<phase1Eyeview1>();
}

bool phase1Eyeview1::init() {
    return Layer::init();
}
