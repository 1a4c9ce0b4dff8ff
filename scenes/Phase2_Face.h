#pragma once
// PLACEHOLDER: an empty Phase2_Face so that navigation compiles and runs until the real class replaces
// this file's body (same name, same scene()/create() signatures).

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class Phase2_Face : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<Phase2_Face> create();
    bool init() override;
};
