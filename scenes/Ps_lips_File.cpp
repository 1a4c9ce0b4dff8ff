#include "scenes/Ps_lips_File.h"

engine::RefPtr<engine::Scene> Ps_lips_File::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<Ps_lips_File> Ps_lips_File::create() {
    return engine::createWithInit<Ps_lips_File>();
}

bool Ps_lips_File::init() {
    return Layer::init();
}
