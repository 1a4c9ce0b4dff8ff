#pragma once
// PLACEHOLDER: an empty phase1Eye_view2 so that navigation compiles and runs until the real class replaces
// this file's body (same name, same scene()/create() signatures).

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class phase1Eye_view2 : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<phase1Eye_view2> create();
    bool init() override;
};
