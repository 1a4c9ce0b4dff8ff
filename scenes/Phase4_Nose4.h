#pragma once
// The nose, view 4, the last scene of the game: the cut is closed with five stitches, a cream is
// spread over the nose, a cotton piece covers it and two band-aids finish the job; then the
// completion board leads on and the menu button pulses. Indexed tool use on a gesture layer.

#include "engine/render/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/IndexedToolScene.h"

#include <array>

class Phase4_Nose4 : public IndexedToolScene {
public:
    Phase4_Nose4() : IndexedToolScene(treatment::SceneId::Nose4) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<Phase4_Nose4>(); }
    static engine::RefPtr<Phase4_Nose4> create() { return engine::createWithInit<Phase4_Nose4>(); }
    bool init() override;

    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesMoved;
    void xtTouchesBegan(const XTTouchSet& touches) override;
    void xtTouchesMoved(const XTTouchSet& touches) override;
    void xtDoubleTapGesture(engine::Vec2) override {}

    void CreateTool();
    void ShowHint() override;
    void StartTool() override;
    void EndTool() override;
    void CompleteTool() override;
    void Stiche();
    void StichComplete();
    void ViewComplete();

    static constexpr int kStitchCount = 5;
    static constexpr int kBandAidCount = 2;
    // activeTool while the needle sits on the face, the cream spreads, and after the last band-aid.
    static constexpr int kBusy = 100;

    // Read-only views (tests).
    int getStitchCount() const { return stitchCount; }
    int getBandAidCount() const { return bandAidCount; }
    engine::Sprite* getScar() const { return scar.get(); }
    engine::Sprite* getStitchMark(int i) const { return stitchMarks.at(static_cast<size_t>(i - 1)).get(); }
    engine::Sprite* getBandAidInBox() const { return bandAidInBox.get(); }
    engine::Sprite* getBandAidTarget(int i) const { return bandAidTargets.at(static_cast<size_t>(i)).get(); }
    engine::Sprite* getCottonCover() const { return cottonCover.get(); }
    engine::ProgressTimer* getCreamTimer() const { return creamTimer.get(); }

private:
    void buildLayout();
    void needleMoved();
    void creamMoved();
    void cottonMoved();
    void bandAidMoved();

    std::array<engine::RefPtr<engine::Sprite>, kStitchCount> stitchMarks;
    std::array<engine::RefPtr<engine::Sprite>, kBandAidCount> bandAidTargets;
    engine::RefPtr<engine::Sprite> scar, cottonCover, bandAidInBox;
    engine::RefPtr<engine::ProgressTimer> creamTimer;
    int stitchCount = 0;
    int bandAidCount = 0;
    bool creamPending = false; // the next CompleteTool moves the hand
};
