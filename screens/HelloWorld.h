#pragma once
// PLACEHOLDER title screen, until the real one replaces this file's body: a scene whose main layer
// is a HelloWorld that does only the first set-up step (more button, Runnnig_View, analytics hit),
// so that start-up, the trace and the analytics tests have their title.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class HelloWorld : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HelloWorld> create();
    bool init() override;
};
