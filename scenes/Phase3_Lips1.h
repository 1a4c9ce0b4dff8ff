#pragma once
// PLACEHOLDER: an empty Phase3_Lips1 so that navigation compiles and runs until the real class replaces
// this file's body (same name, same scene()/create() signatures).

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class Phase3_Lips1 : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<Phase3_Lips1> create();
    bool init() override;
};
