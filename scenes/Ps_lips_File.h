#pragma once
// Lips, view 2: the mouth close-up under a surgery mask. Two wax strips take off two hair patches,
// the antiseptic cotton is rubbed on, the knife draws the cut, and the syringe is filled at a bottle
// and emptied into the cut; the lips swell and the scene cross-fades to the stitching view.

#include "engine/base/Math.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/TreatmentScene.h"

class Ps_lips_File : public TreatmentScene<engine::Layer> {
public:
    Ps_lips_File() : TreatmentScene(treatment::SceneId::Lips2) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<Ps_lips_File>(); }
    static engine::RefPtr<Ps_lips_File> create() { return engine::createWithInit<Ps_lips_File>(); }
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Hint steps 500 to 503 show step hints 1 to 4; 504 shows none.
    int stepHintNumber() const override;
    void sndWax();
    void hair_remove1_1();
    void hair_remove2_1();
    void hair_remove1_2();
    void hair_remove2_2();
    void h1_r();
    void h2_r();
    void tool1_complitel();
    void syringe1_animation();
    void release_syringe1();
    void syringe2_animation();
    void lip_animation();
    void release_syringe2();
    void view_change();

    // What is in hand.
    static constexpr int kStrip1 = 1, kStrip2 = 2, kSyringe = 100, kNothing = 1000, kPutAway = 10000;
    // Knife states.
    static constexpr int kKnifeHeld = 2, kCutting = 6, kKnifeDone = 1, kKnifeBack = 100;

    // Read-only views (tests).
    int getHeld() const { return held; }
    int getMoverCounter() const { return MoverCounter; }
    int getSyringeStep() const { return syringeStep; }
    engine::Sprite* getStrip(int n) const { return (n == 1 ? strip1 : strip2).get(); }
    engine::Sprite* getBowlDown() const { return bowlDown.get(); }
    engine::Sprite* getBowlUp() const { return bowlUp.get(); }
    engine::Sprite* getCottonIcon() const { return cottonIcon.get(); }
    engine::Sprite* getKnifeIcon() const { return knifeIcon.get(); }
    engine::Sprite* getSyringeIcon() const { return syringeIcon.get(); }
    engine::Sprite* getStain() const { return stain.get(); }
    engine::ProgressTimer* getCutTimer() const { return cutTimer.get(); }
    engine::ProgressTimer* getCutOverlay() const { return cutOverlay.get(); }
    HintAnimation* getHintLayerB() const { return hintLayer2.get(); }

private:
    // Voice lines that play once (indices into voicePlayed).
    enum Voice { kWaxVoice = 1, kCottonVoice, kKnifeVoice, kInjectionVoice, kPainfulVoice };

    void addLayout();
    void addShelf();
    void addFace();
    void pickUpStrip(int strip);
    void pickUpCotton();
    void pickUpKnife();
    bool pickUpSyringe();
    void tapSyringe();
    void dragStrip();
    void applyStrip(bool left);
    void dragCotton();
    void dragKnife();
    void cut();
    void dragSyringe();
    void putBackTools();
    void pulseWax();
    void stopWaxPulse();
    void showPulledStrip(int strip, bool left);
    void hairGone(bool left, treatment::Place burst);
    engine::Sprite* heldStrip() const;

    engine::RefPtr<engine::Sprite> bowlDown, bowlUp, strip1, strip2, cottonIcon, knifeIcon, syringeIcon;
    engine::RefPtr<engine::Sprite> lips, leftHair, rightHair, guideLine, appliedStrip1, appliedStrip2;
    engine::RefPtr<engine::Sprite> pulledLeft, pulledRight, stain, bottle, syringeMarker, cream,
        syringeSprite;
    engine::RefPtr<engine::ProgressTimer> cutTimer, cutOverlay;

    int held = 0;
    bool leftPatch = true, rightPatch = true;
    int strip1Uses = 0, strip2Uses = 0;
    bool cottonHeld = false;
    int MoverCounter = 0;
    engine::Vec2 lastKnifePoint;
    bool bottlePending = true;
    bool atBottle = false;
    bool syringeEmpty = true;
    int syringeStep = 0;
    engine::Rect bottleArea;
};
