/*
 * Declares the touch-driven treatment scene registered under `SceneId::Eye1`. The three touch
 * overrides are the input side; the private pick-up, tap, drag and put-back steps are split by
 * tool, and the four public step methods take no arguments, so the scheduler can call them by
 * name. Progress is kept in plain flags that say what is held, what has been placed and what is
 * done. Pictures are reference-counted members, with raw-pointer getters on top of them.
 */
#pragma once
// Eye phase, view 1: the whole patient. Tissue on the eyelid, an injection beside the eye, a
// marked line over it, the cloth on the face, then the lamp dragged over the face; a cross-fade to
// the close-up of the eye follows.

#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/TreatmentScene.h"

class phase1Eyeview1 : public TreatmentScene<engine::Layer> {
public:
    // The id goes to the base class, so it must be the one under which this view is known to the
    // rest of the treatment flow.
    phase1Eyeview1() : TreatmentScene(treatment::SceneId::Eye1) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<phase1Eyeview1>(); }
    static engine::RefPtr<phase1Eyeview1> create() { return engine::createWithInit<phase1Eyeview1>(); }
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Once-scheduled steps, keyed by their names.
    void Tissue_use_over();
    void syringe();
    void syringe_use_over();
    void zoom_level();

    // Read-only views (tests).
    engine::Sprite* getTissueBox() const { return tissueBox.get(); }
    // A borrowed pointer: the member keeps its reference, and the result is null as long as the
    // member is empty.
    engine::Sprite* getSyringeIcon() const { return syringeIcon.get(); }
    engine::Sprite* getPencilIcon() const { return pencilIcon.get(); }
    engine::Sprite* getClothIcon() const { return clothIcon.get(); }
    engine::Sprite* getTissueSprite() const { return tissueSprite.get(); }
    engine::Sprite* getLampSprite() const { return lampSprite.get(); }
    engine::ProgressTimer* getLineTimer() const { return lineTimer.get(); }
    Main_Character* getPatient() const { return patient.get(); }

private:
    void buildLayout();
    void hideHandAndPanel();

    void pickUpTissue();
    void pickUpSyringe();
    void pickUpPencil();
    void pickUpCloth();
    void grabLamp();
    void tapSyringe();
    void dragTissue();
    void dragSyringe();
    void dragPencil();
    void dragCloth();
    void dragLamp();
    void putBackTools();

    // These references keep a picture alive even after it has been removed from the layer, so a
    // member that is set can still be used then.
    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Sprite> shelf;
    engine::RefPtr<engine::Sprite> tissueBox;
    engine::RefPtr<engine::Sprite> syringeIcon;
    engine::RefPtr<engine::Sprite> pencilIcon;
    engine::RefPtr<engine::Sprite> clothIcon;
    engine::RefPtr<engine::Sprite> tissueSprite;
    engine::RefPtr<engine::Sprite> syringeSprite;
    engine::RefPtr<engine::Sprite> clothOnFace;
    engine::RefPtr<engine::Sprite> lampSprite;
    engine::RefPtr<engine::Sprite> lampGrab;
    engine::RefPtr<engine::Sprite> targetSprite;
    engine::RefPtr<engine::Sprite> markTarget;
    engine::RefPtr<engine::ProgressTimer> lineTimer;
    float markX = 0;

    // The flags all start false. Held, placed and done are stored separately, so a change to one
    // leaves the others as they were.
    bool tissueHeld = false;
    bool syringeHeld = false;
    bool pencilHeld = false;
    bool clothHeld = false;
    bool lampHeld = false;
    bool syringePlaced = false;
    bool pencilOnLine = false;
    bool clothPlaced = false;
    bool lampReady = false;
    bool pencilDone = false;
    bool clothDone = false;
    bool painVoicePlayed = false; // "AW THAT'S PAINFUL .mp3" plays once
};
