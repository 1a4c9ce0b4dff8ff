#include "scenes/phase1Eye_view2.h"

engine::RefPtr<engine::Scene> phase1Eye_view2::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<phase1Eye_view2> phase1Eye_view2::create() {
    return engine::createWithInit<phase1Eye_view2>();
}

bool phase1Eye_view2::init() {
    return Layer::init();
}
