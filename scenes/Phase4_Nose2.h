#pragma once
// PLACEHOLDER: an empty Phase4_Nose2 so that navigation compiles and runs until the real class replaces
// this file's body (same name, same scene()/create() signatures).

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class Phase4_Nose2 : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<Phase4_Nose2> create();
    bool init() override;
};
