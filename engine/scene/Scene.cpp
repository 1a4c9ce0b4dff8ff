/*
 * Builds a scene by two-phase set-up and sizes it from the current director; when there is none,
 * the content size stays as the Node set-up left it.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    return createWithInit<Scene>();
}

RefPtr<Scene> Scene::createWith(const RefPtr<Node>& layer) {
    auto scene = create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* d = Director::current()) setContentSize(d->getWinSize());
    return true;
}

} // namespace engine
