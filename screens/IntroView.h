#pragma once
// The phase intro: the chosen phase's intro picture, shown until 5 s have passed or the first touch;
// then a burst and a sound, and half a second later the phase's first treatment scene. The back
// key (from 3.5 s) returns to the level screen.

#include "components/XTLayer.h"
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "screens/BannerLayer.h"

class IntroView : public BannerLayer<XTLayer> {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<IntroView> create();
    bool init() override;

    void callPlay();
    void callLevel();

    using XTLayer::xtDoubleTapGesture;
    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    void xtTouchesBegan(const XTTouchSet& touches) override;
    void xtTouchesMoved(const XTTouchSet& touches) override;
    void xtTouchesEnded(const XTTouchSet& touches) override;
    void xtDoubleTapGesture(engine::Vec2) override {}
    void onKeyBackClicked() override;

    static constexpr float kPlayDelay = 5.0f;
    static constexpr float kLevelDelay = 0.5f;
    static constexpr int kPhaseBurstZ = 9990;

    // Borrowed views for tests.
    engine::Sprite* background() const { return background_.get(); }
    engine::Sprite* introPicture() const { return intro_.get(); }
    engine::Vec2 touchPoint() const { return touchPoint_; }

private:
    void recordTouch(const XTTouchSet& touches);
    // callPlay's steps from the sound on; `restartBurst` restarts the burst right after adding it.
    void leave(bool restartBurst);

    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::Sprite> intro_;
    engine::Vec2 touchPoint_;
};
