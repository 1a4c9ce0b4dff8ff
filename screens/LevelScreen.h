#pragma once
// PLACEHOLDER: an empty LevelScreen so that navigation compiles and runs until the real class replaces
// this file's body (same name, same scene()/create() signatures).

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class LevelScreen : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<LevelScreen> create();
    bool init() override;
};
