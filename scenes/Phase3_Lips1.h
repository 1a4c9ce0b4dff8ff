/*
 * Holds the state of the first lips view, which moves on through a set of flags and not through
 * one state variable. The touch handlers pass each event to small methods per tool, for picking
 * up, dragging and putting back, and to extra ones where a tool needs a second action, such as the
 * tap on the syringe. The sprites are held by RefPtr, while the getters give out plain pointers
 * without ownership.
 */
#pragma once
// Lips, view 1: the whole patient. Tissue, syringe (placed, then tapped), pencil (set on the line,
// then drawn), cloth and lamp, each dragged as a sprite of its own while its shelf icon turns
// invisible; then a cross-fade to the mouth close-up.

#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/TreatmentScene.h"

class Phase3_Lips1 : public TreatmentScene<engine::Layer> {
public:
    Phase3_Lips1() : TreatmentScene(treatment::SceneId::Lips1) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<Phase3_Lips1>(); }
    static engine::RefPtr<Phase3_Lips1> create() { return engine::createWithInit<Phase3_Lips1>(); }
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    void setSprite();
    // Called back at the end of the tissue rub; hands over to the syringe.
    void Tissue_use_over();
    void syringe();
    void syringe_use_over();
    void zoom_level();

    // Read-only views (tests).
    engine::Sprite* getTissueBox() const { return tissueBox.get(); }
    engine::Sprite* getSyringeIcon() const { return syringeIcon.get(); }
    engine::Sprite* getPencilIcon() const { return pencilIcon.get(); }
    engine::Sprite* getClothIcon() const { return clothIcon.get(); }
    engine::Sprite* getLampSprite() const { return lampSprite.get(); }
    engine::ProgressTimer* getLineTimer() const { return lineTimer.get(); }
    Main_Character* getPatient() const { return patient.get(); }
    bool isLampReady() const { return lampReady; }
    bool isLampHeld() const { return lampHeld; }

protected:
    std::optional<float> handRotationAt(int step) const override;

private:
    // Voice lines that play once (indices into voicePlayed).
    enum Voice { kTissueVoice = 1, kPencilVoice, kClothVoice, kPainfulVoice, kLampVoice, kLampTap };

    void addBackground();
    void addShelf();
    void addTools();
    void pickUpTools();
    void pickUpTissue();
    void pickUpSyringe();
    void pickUpPencil();
    void pickUpCloth();
    void tapSyringe();
    void grabLamp();
    void dragTissue();
    void dragSyringe();
    void dragPencil();
    void drawLine();
    void dragCloth();
    void dragLamp();
    void putBackTools();
    void putBackLamp();
    void putBackTissue();
    void putBackSyringe();
    void putBackPencil();
    void putBackCloth();
    void finishTool(int flag);

    // Shelf icons: they keep their places while the sprites below are dragged.
    engine::RefPtr<engine::Sprite> tissueBox, syringeIcon, pencilIcon, clothIcon;
    engine::RefPtr<engine::Sprite> tissueSprite, syringeSprite, pencilSprite, clothSprite;
    // The first three are invisible contact areas; the other two are pictures the player sees.
    engine::RefPtr<engine::Sprite> needleTip, targetSprite, lampGrab, clothOnFace, lampSprite;
    engine::RefPtr<engine::ProgressTimer> lineTimer;
    // Furthest x drawn so far. It is kept when the finger lifts, so the line goes on from there.
    float markX = 0;
    // True from the pick-up until contact or put-back; pencilHeld lasts until the line is full.
    bool tissueHeld = false, syringeHeld = false, pencilHeld = false, clothHeld = false, lampHeld = false;
    // Once true, these stay true for the life of the view, as does pencilDone.
    bool syringePlaced = false, pencilOnLine = false, lampReady = false;
    bool pencilDone = false;
};
