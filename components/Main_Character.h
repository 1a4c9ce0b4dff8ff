#pragma once
// The patient: body and head assembled from the "ch%d_…" pictures, breathing, blinking, eyes that
// follow the finger, idle looks while she waits, boredom after 15 s without a touch, and the sad,
// normal and sleeping expressions the scenes trigger.
//
// Scheduled callbacks use the operation names as keys ("Clock", "Idle_Expression",
// "Normal_Expression", "Sad_Expression", "ResetToNormal", "Breathing"), so a scene can schedule or
// unschedule them on the character by name.

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

class Main_Character : public engine::Layer {
public:
    static engine::RefPtr<Main_Character> create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Triggered by the scenes.
    void Sleeping_Expression();
    void Sad_Expression();
    void Normal_Expression();
    // Timer callbacks and the expressions they start.
    void Idle_Expression();
    void Happy_Expression_Left();
    void Happy_Expression_Right();
    void Clock();
    void Breathing();
    void ResetToNormal();

    // Schedules one of the named callbacks once after `delay` seconds (a scene's
    // "Normal_Expression after 1 s").
    void scheduleExpressionOnce(const std::string& name, float delay);

    engine::Sprite* eyeCloseSprite() const { return eyeCloseSprite_.get(); }
    engine::Sprite* eyelashSprite() const { return eyelashSprite_.get(); }
    engine::Sprite* leftEyeball() const { return leftEyeball_.get(); }
    engine::Sprite* rightEyeball() const { return rightEyeball_.get(); }
    engine::Sprite* lipsSprite() const { return lips_.get(); }
    engine::Layer* bodyLayer() const { return bodyLayer_.get(); }
    engine::Layer* headLayer() const { return headLayer_.get(); }
    engine::Vec2 leftEyeballHome() const { return leftHome_; }
    engine::Vec2 rightEyeballHome() const { return rightHome_; }
    bool isSleeping() const { return sleeping_; }
    bool isIdleAllowed() const { return idleAllowed_; }
    int clockCount() const { return clockCount_; }
    engine::Vec2 touchPoint() const { return touchPoint_; }

private:
    void Character_Boy();
    void lookAt(engine::Vec2 touch, float factor);
    void recordTouch(const std::vector<engine::Touch*>& touches);
    void glance(float dx);
    void scheduleCallback(const std::string& name, float interval, unsigned repeat, float delay);

    engine::Vec2 touchPoint_;
    bool sleeping_ = false;
    bool idleAllowed_ = false;
    int clockCount_ = 0;
    engine::RefPtr<engine::Layer> bodyLayer_, headLayer_;
    engine::RefPtr<engine::Sprite> leftEyeball_, rightEyeball_, eyeCloseSprite_, eyelashSprite_, lips_;
    engine::Vec2 leftHome_, rightHome_;
};
