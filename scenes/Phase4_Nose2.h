#pragma once
// The nose, view 2: the patient asleep under a towel. Cotton wipes the nose along a guide line, a
// knife cuts down it, two scissor halves are set on the cut's edges and a tap on the right one
// pulls the cut wide; then the scene fades to view 3. Indexed tool use on a gesture layer, whose
// pick-up test runs whatever tool is in hand.

#include "engine/render/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/IndexedToolScene.h"

class Phase4_Nose2 : public IndexedToolScene {
public:
    Phase4_Nose2() : IndexedToolScene(treatment::SceneId::Nose2) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<Phase4_Nose2>(); }
    static engine::RefPtr<Phase4_Nose2> create() { return engine::createWithInit<Phase4_Nose2>(); }
    bool init() override;

    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    void xtTouchesBegan(const XTTouchSet& touches) override;
    void xtTouchesMoved(const XTTouchSet& touches) override;
    void xtTouchesEnded(const XTTouchSet& touches) override;
    void xtDoubleTapGesture(engine::Vec2) override {}

    void CreateTool();
    void ShowHint() override;
    void ViewComplete();

    // activeTool's stages beyond the tool numbers.
    static constexpr int kCutting = 5;    // the blade on the line, following the finger down
    static constexpr int kRightSet = 7;   // both halves set; waiting for the tap on the right one
    static constexpr int kStretched = 8;  // the cut pulled wide
    static constexpr int kCutPaused = 10; // finger lifted mid-cut; touching the knife resumes

    // Read-only views (tests).
    engine::Sprite* getCleanNose() const { return cleanNose.get(); }
    engine::ProgressTimer* getCutTimer() const { return cutTimer.get(); }
    engine::Sprite* getLeftScissor() const { return leftScissor.get(); }
    engine::Sprite* getRightScissor() const { return rightScissor.get(); }
    engine::Sprite* getOpenCut() const { return openCut.get(); }
    engine::Sprite* getGuideLine() const { return guideLine.get(); }

private:
    void buildLayout();
    void startCutHint();
    void cottonMoved();
    void knifeApproaching();
    void knifeCutting();
    void leftScissorMoved();
    void rightScissorMoved();

    engine::RefPtr<engine::Sprite> guideLine, cleanNose, openCut, knifeTip, leftScissor, rightScissor;
    engine::RefPtr<engine::ProgressTimer> cutTimer;
};
