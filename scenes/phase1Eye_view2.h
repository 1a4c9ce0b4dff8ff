#pragma once
// Eye phase, view 2: the close-up of the eye under the cloth, with the line marked in view 1.
// Cotton along the line, the laser along it, the cream over it, the scissors on the lashes and the
// new lashes; then the eye phase ends with the completion board.

#include "engine/particles/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/TreatmentScene.h"

class phase1Eye_view2 : public TreatmentScene<engine::Layer> {
public:
    phase1Eye_view2() : TreatmentScene(treatment::SceneId::Eye2) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<phase1Eye_view2>(); }
    static engine::RefPtr<phase1Eye_view2> create() { return engine::createWithInit<phase1Eye_view2>(); }
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    void scissor_animation();
    // Once-scheduled steps, keyed by their names.
    void viewPanelScissor();
    void stopSound();
    void game_complete();

    // Read-only views (tests).
    engine::Sprite* getCottonIcon() const { return cottonIcon.get(); }
    engine::Sprite* getLaserIcon() const { return laserIcon.get(); }
    engine::Sprite* getLaserSprite() const { return laserSprite.get(); }
    engine::Sprite* getCreamIcon() const { return creamIcon.get(); }
    bool isCreamOnLine() const { return creamOnLine; }
    engine::Sprite* getScissorsIcon() const { return scissorsIcon.get(); }
    engine::Sprite* getLashBox() const { return lashBox.get(); }
    engine::Sprite* getCleanLine() const { return cleanLine.get(); }
    engine::ProgressTimer* getLaserTimer() const { return laserTimer.get(); }
    engine::ProgressTimer* getCreamTimer() const { return creamTimer.get(); }

private:
    void buildLayout();
    // Hides the hand and plays "tap button.mp3".
    void pickUpSound();
    // 16:9 phones hold the scissors and the lashes a little above the finger.
    engine::Vec2 tallRaise() const;

    void beganCotton();
    void beganLaser();
    void beganCream();
    void beganScissors();
    void beganLashes();
    void movedCotton();
    void movedLaser();
    void movedCream();
    void movedScissors();
    void movedLashes();
    void endedTouch();

    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Sprite> shelf;
    engine::RefPtr<engine::Sprite> cottonIcon;
    engine::RefPtr<engine::Sprite> laserIcon;
    engine::RefPtr<engine::Sprite> laserSprite;
    engine::RefPtr<engine::Sprite> laserTip;
    engine::RefPtr<engine::Sprite> creamIcon;
    engine::RefPtr<engine::Sprite> scissorsIcon;
    engine::RefPtr<engine::Sprite> scissorsSprite;
    engine::RefPtr<engine::Sprite> scissorsTarget;
    engine::RefPtr<engine::ParticleSystem> fallParticles;
    engine::RefPtr<engine::Sprite> lashBox;
    engine::RefPtr<engine::Sprite> lashIcon;
    engine::RefPtr<engine::Sprite> newLashes;
    engine::RefPtr<engine::Sprite> eyeLashes;
    engine::RefPtr<engine::Sprite> lineStart;
    engine::RefPtr<engine::Sprite> cleanLine;
    engine::RefPtr<engine::Sprite> markedLine;
    engine::RefPtr<engine::ProgressTimer> laserTimer;
    engine::RefPtr<engine::ProgressTimer> creamTimer;
    float laserX = 0;
    float creamX = 0;

    bool cottonHeld = false;
    bool laserHeld = false;
    bool creamHeld = false;
    bool scissorsHeld = false;
    bool lashesHeld = false;
    bool laserOnLine = false;
    bool creamOnLine = false;
    bool scissorsDone = false;
    bool wowVoicePlayed = false; // "WOW MY EYES LOOK BEAUTIFUL .mp3" plays once
};
