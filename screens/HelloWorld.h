#pragma once
// The title screen: the winter scene with the game's title, the doctor and the patient as skeletal
// characters, falling snow, the play button and the two sound switches (music; voices and effects).
// Play leads to the level screen. Touch comes on at 4 s, the back key at 2 s.

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <vector>

class HelloWorld : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HelloWorld> create();
    bool init() override;

    // Scheduled callbacks (their names are the scheduler keys).
    void All_Title_Effects();
    void OtherGamePopup();
    void Start_Sound();
    void Set_Touch_On();
    void Set_KeyPad_On();
    void Call_Sea_Ambience();
    void IdelAnimation();
    void ButtonIdelEffect();
    void GoTo_Level_Screen();
    void ScaleMyView();

    void Play_Action();
    void Bg_Sound_Action();
    void Vocal_Sound_Action();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

    static constexpr float kButtonsSlideDelay = 1.5f;
    static constexpr float kButtonsSlideSeconds = 0.5f;
    static constexpr float kKeypadDelay = 2.0f;
    static constexpr float kTouchDelay = 2.0f; // after Start_Sound or a title tap
    static constexpr int kPlayBurstZ = 100;
    static constexpr int kSnowZ = 20;
    // In front of the waving characters (the doctor's cap reaches the music button), behind the snow.
    static constexpr int kButtonsZ = 10;

    // Borrowed views for tests.
    engine::Sprite* title() const { return title_.get(); }
    engine::Sprite* playButton() const { return playButton_.get(); }
    engine::Sprite* musicButton() const { return musicButton_.get(); }
    engine::Sprite* voiceButton() const { return voiceButton_.get(); }
    engine::SkeletonAnimation* doctor() const { return doctor_.get(); }
    engine::SkeletonAnimation* patient() const { return patient_.get(); }
    engine::Vec2 touchPoint() const { return touchPoint_; }

private:
    void recordTouch(const std::vector<engine::Touch*>& touches);
    void titleTapped();

    engine::RefPtr<engine::SkeletonAnimation> doctor_, patient_;
    engine::RefPtr<engine::Sprite> sky_, home_, snowPicture_;
    engine::RefPtr<engine::Sprite> title_;
    engine::RefPtr<engine::Sprite> playButton_, musicButton_, voiceButton_;
    engine::RefPtr<engine::Node> playParticles_;
    engine::Vec2 touchPoint_;
};
