#pragma once
// Small helpers for the component galleries: a scene holding one full-window layer, a plain backdrop
// so that the component shows on a screenshot, and the phase a gallery pretends to be in.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "shared/GameState.h"

#include <functional>

namespace gallery {

// A scene with one layer on a grey backdrop; `fill` adds the component to the layer.
inline engine::RefPtr<engine::Scene> sceneWith(int phase, const std::function<void(engine::Layer&)>& fill) {
    Runnnig_View = phase;
    auto scene = engine::Scene::create();
    auto backdrop = engine::LayerColor::create({70, 90, 120, 255});
    scene->addChild(backdrop, -1);
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    fill(*layer);
    return scene;
}

} // namespace gallery
