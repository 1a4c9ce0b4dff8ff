#pragma once
// Lips, view 3, the last of the phase: four stitches close the cut while its cream shrinks, a tape
// goes over the wound, and the phase ends with its particle show, the panel's next-phase cue and
// the completion board. Shelf icons open by rotation: 0 is open, 360 (which looks the same) locked.

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/TreatmentScene.h"

#include <array>

class PS_File_2 : public TreatmentScene<engine::Layer> {
public:
    PS_File_2() : TreatmentScene(treatment::SceneId::Lips3) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<PS_File_2>(); }
    static engine::RefPtr<PS_File_2> create() { return engine::createWithInit<PS_File_2>(); }
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    void CreateTool();
    // Step 1 or 100 shows step hint 6; the tape in hand shows 7.
    int stepHintNumber() const override;
    void Stiche();
    void StichComplete();
    void level_complete();

    // Steps.
    static constexpr int kNeedleInHand = 1, kStitching = 100, kTapeInHand = 101;
    static constexpr int kStitches = 4;

    // Read-only views (tests).
    int getStep() const { return step; }
    int getStitchCount() const { return stitchCount; }
    bool isNeedleHeld() const { return needleHeld; }
    bool isTapeHeld() const { return tapeHeld; }
    engine::Sprite* getNeedleIcon() const { return needleIcon.get(); }
    engine::Sprite* getTapeIcon() const { return tapeIcon.get(); }
    engine::Sprite* getNeedle() const { return needle.get(); }
    engine::Sprite* getWound() const { return wound.get(); }
    engine::Sprite* getCream() const { return cream.get(); }
    engine::Vec2 stitchPoint(int n) const; // n 1–5, in the layer's space

private:
    enum Voice { kNeedleVoice = 1, kTapeVoice };

    void addBackground();
    void pickUpNeedle();
    void pickUpTape();
    void dragTape();
    void placeTape();
    void dragNeedle();

    engine::RefPtr<engine::Sprite> needleIcon, tapeIcon, lips, wound, needle, cream;
    int step = 0;
    bool needleHeld = false;
    bool tapeHeld = false;
    int stitchCount = 0;
    engine::Rect tapeArea;
};
