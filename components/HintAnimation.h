#pragma once
// The scenes' guidance layer: a pointing hand that strokes or blinks, a round marker that pulses on
// the target of the held tool, and the pulse / stop / squash animations of the scenes' own icons.

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

class HintAnimation : public engine::Layer {
public:
    static engine::RefPtr<HintAnimation> create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // The hand strokes from one point to the other `count` times (taken as unsigned, so −1 repeats
    // practically for ever); its x is offset by +50·sx. Points are screen points.
    void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int count,
                             int duration);
    // Back and forth, without the offset.
    void TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int count,
                             int duration);
    void BlinkHint(engine::Vec2 point);
    void HideHint();

    void RoundHint(engine::Vec2 point, float delay);
    void HideRoundHint();

    // Each stops every action of the node first.
    void setScalingEffect(engine::Node* node);
    void StopScalingEffect(engine::Node* node);
    void ToolPut(engine::Node* node);

    engine::Sprite* getHintHand() const { return hintHand_.get(); }
    engine::Sprite* getRoundHint() const { return roundMarker_.get(); }
    engine::Vec2 getTouchPoint() const { return touchPoint_; }
    void setHintRotation(int degrees) { hintRotation_ = degrees; }
    int getHintRotation() const { return hintRotation_; }

    // Where hidden hints are parked.
    static constexpr engine::Vec2 kParked{10000, 100000};

private:
    void recordTouch(const std::vector<engine::Touch*>& touches);
    void resetHand();

    engine::RefPtr<engine::Sprite> hintHand_;
    engine::RefPtr<engine::Sprite> roundMarker_;
    engine::Vec2 touchPoint_;
    int hintRotation_ = 0;
};
