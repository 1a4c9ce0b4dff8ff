#pragma once
// PLACEHOLDER: an empty Ps_lips_File so that navigation compiles and runs until the real class replaces
// this file's body (same name, same scene()/create() signatures).

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class Ps_lips_File : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<Ps_lips_File> create();
    bool init() override;
};
