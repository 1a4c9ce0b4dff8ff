#pragma once
// The nose, view 1: the whole patient. A tissue wipes the nose, a syringe is set beside it and
// tapped, a pencil draws a line up the nose, a cloth covers the face and a lamp is dragged over
// it; then the scene fades to view 2. Gated tool use on a plain layer, fixed squeeze; entering it
// clears the nose flags 1 to 13, so that the phase's board starts empty.

#include "engine/render/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/TreatmentScene.h"

class Phase4_Nose1 : public TreatmentScene<engine::Layer> {
public:
    Phase4_Nose1() : TreatmentScene(treatment::SceneId::Nose1) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<Phase4_Nose1>(); }
    static engine::RefPtr<Phase4_Nose1> create() { return engine::createWithInit<Phase4_Nose1>(); }
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    void Tissue_use_over();
    void syringe();
    void syringe_use_over();
    void zoom_level();
    // Empty: the scene only unschedules it when the lamp is grabbed.
    void playLightsound() {}

    // Read-only views (tests).
    engine::Sprite* getTissueBox() const { return tissueBox.get(); }
    engine::Sprite* getSyringeIcon() const { return syringeIcon.get(); }
    engine::Sprite* getPencilIcon() const { return pencilIcon.get(); }
    engine::Sprite* getClothIcon() const { return clothIcon.get(); }
    engine::Sprite* getTissueSprite() const { return tissueSprite.get(); }
    engine::Sprite* getSyringeSprite() const { return syringeSprite.get(); }
    engine::Sprite* getLampSprite() const { return lampSprite.get(); }
    engine::Sprite* getClothOnFace() const { return clothOnFace.get(); }
    engine::ProgressTimer* getLineTimer() const { return lineTimer.get(); }
    bool isSyringePlaced() const { return syringePlaced; }
    bool isPencilOnLine() const { return pencilOnLine; }
    bool isLampReady() const { return lampReady; }

protected:
    // The hand turns to 20 at the lamp's place.
    std::optional<float> handRotationAt(int step) const override;

private:
    void buildLayout();
    // Touch began, one test per tool in shelf order, then the injection tap.
    void pickUpTissue();
    void pickUpSyringe();
    void pickUpPencil();
    void pickUpCloth();
    void grabLamp();
    void tapSyringe();
    // Touch moved while each tool is held.
    void dragTissue();
    void dragSyringe();
    void dragPencil();
    void drawLine();
    void finishLine();
    void dragCloth();
    void dragLamp();
    // Touch ended.
    void putBackTools();
    void putBackLamp();
    void putBackTissue();
    void putBackSyringe();
    void putBackPencil();
    void putBackCloth();

    engine::RefPtr<engine::Sprite> tissueBox, syringeIcon, pencilIcon, clothIcon;
    engine::RefPtr<engine::Sprite> tissueSprite, syringeSprite, clothOnFace, lampSprite;
    engine::RefPtr<engine::Sprite> targetSprite, markTarget;
    engine::RefPtr<engine::ProgressTimer> lineTimer;

    bool tissueHeld = false, syringeHeld = false, pencilHeld = false, clothHeld = false, lampHeld = false;
    bool syringePlaced = false, pencilOnLine = false, clothPlaced = false, lampReady = false;
    bool pencilDone = false, clothDone = false;
    float markY = 0; // marking goes on only upwards from here
};
