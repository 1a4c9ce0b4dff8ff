#pragma once
// The splash: one centred picture for 1.5 s, then the title without a transition.

#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class SplashScreen : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<SplashScreen> create();
    bool init() override;

    void RunMyScene();

private:
    engine::RefPtr<engine::Sprite> splash_;
};
