#include "scenes/PS_File_2.h"

engine::RefPtr<engine::Scene> PS_File_2::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<PS_File_2> PS_File_2::create() {
    return engine::createWithInit<PS_File_2>();
}

bool PS_File_2::init() {
    return Layer::init();
}
