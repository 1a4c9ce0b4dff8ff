#pragma once
// The nose, view 3, as an X-ray: a bone piece sits tilted; tweezers are set on it and a tap on its
// down arrow straightens it, an ointment spreads over the crack and a support is placed on the
// nose; then the scene fades to view 4. Indexed tool use on a gesture layer.

#include "engine/render/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/IndexedToolScene.h"

class Phase4_Nose3 : public IndexedToolScene {
public:
    Phase4_Nose3() : IndexedToolScene(treatment::SceneId::Nose3) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<Phase4_Nose3>(); }
    static engine::RefPtr<Phase4_Nose3> create() { return engine::createWithInit<Phase4_Nose3>(); }
    bool init() override;

    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesMoved;
    void xtTouchesBegan(const XTTouchSet& touches) override;
    void xtTouchesMoved(const XTTouchSet& touches) override;
    void xtDoubleTapGesture(engine::Vec2) override {}

    void CreateTool();
    void ShowHint() override;
    void StartTool() override;
    void CompleteTool() override;
    void ViewComplete();

    // The down arrow's tag: hidden and unarmed, armed (the tweezers are on the bone), used.
    static constexpr int kArrowUnarmed = 0;
    static constexpr int kArrowArmed = 1;
    static constexpr int kArrowUsed = 2;
    static constexpr int kToolLocked = -1; // the tweezers are on the bone until CompleteTool

    // Read-only views (tests).
    engine::Sprite* getBone() const { return bone.get(); }
    engine::Sprite* getDownArrow() const { return downArrow.get(); }
    engine::Sprite* getUpArrow() const { return upArrow.get(); }
    engine::ProgressTimer* getOintmentTimer() const { return ointmentTimer.get(); }

private:
    void buildLayout();
    bool boneTap();
    void tweezersMoved();
    void ointmentMoved();
    void supportMoved();

    engine::RefPtr<engine::Sprite> bone, downArrow, upArrow;
    engine::RefPtr<engine::ProgressTimer> ointmentTimer;
};
