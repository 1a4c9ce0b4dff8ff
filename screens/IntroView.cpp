#include "screens/IntroView.h"

engine::RefPtr<engine::Scene> IntroView::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<IntroView> IntroView::create() {
    return engine::createWithInit<IntroView>();
}

bool IntroView::init() {
    return Layer::init();
}
