#include "scenes/Phase2_Face.h"

engine::RefPtr<engine::Scene> Phase2_Face::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<Phase2_Face> Phase2_Face::create() {
    return engine::createWithInit<Phase2_Face>();
}

bool Phase2_Face::init() {
    return Layer::init();
}
