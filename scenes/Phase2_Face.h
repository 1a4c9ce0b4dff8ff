#pragma once
// The face: the only scene of the face phase. Six tools in order — a syringe against the swelling,
// a laser on two dark spots, a cream on the lasered places, a pimple remover on three pimples, ear
// buds on the three marks and a second syringe for five injections — then the end of the phase.
// A gesture layer on the treatment-scene skeleton; the patient is kept in `charcter`.

#include "scenes/framework/TreatmentScene.h"

#include "engine/scene/Scene.h"

#include <array>
#include <functional>

class Phase2_Face : public TreatmentScene<XTLayer> {
public:
    Phase2_Face() : TreatmentScene(treatment::SceneId::Face) {}
    static engine::RefPtr<engine::Scene> scene() { return treatment::sceneOf<Phase2_Face>(); }
    static engine::RefPtr<Phase2_Face> create() { return engine::createWithInit<Phase2_Face>(); }
    bool init() override;

    using XTLayer::xtDoubleTapGesture;
    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    void xtTouchesBegan(const XTTouchSet& touches) override;
    void xtTouchesMoved(const XTTouchSet& touches) override;
    void xtTouchesEnded(const XTTouchSet& touches) override;
    void xtDoubleTapGesture(engine::Vec2) override {}

    // Where to work with the tool in hand: the round hint or the scene's own markers.
    void ShowHint();
    void release_syringe1();
    void release_laser();
    void release_ointment();
    void release_pimple_remover();
    void move_tools_out();
    void move_tools_in();
    void release_bud();
    void release_syringe2();
    void level_complete();

    static constexpr int kToolCount = 6;
    static constexpr int kMarkerCount = 5;
    static constexpr int kSiteCount = 5;
    // activeTool: 100 + (tool − 1) while tool is dragged; kBudRubbing while the bud rubs;
    // kNoTool (or 0 at start) otherwise.
    static constexpr int kFirstToolCode = 100;
    static constexpr int kBudRubbing = 1000;
    static constexpr int kNoTool = 10000;

    // Read-only views (tests), tools numbered 1 to 6.
    engine::Sprite* getToolIcon(int tool) const { return toolIcons.at(static_cast<size_t>(tool - 1)).get(); }
    engine::Sprite* getToolSprite(int tool) const {
        return toolSprites.at(static_cast<size_t>(tool - 1)).get();
    }
    engine::Sprite* getHitProbe() const { return hitProbe.get(); }
    engine::Sprite* getSiteMarker(int i) const { return siteMarkers.at(static_cast<size_t>(i - 1)).get(); }
    int getActiveTool() const { return activeTool; }
    int getBotoxCount() const { return botoxCount; }
    int getInjectionSite() const { return injectionSite; }

private:
    void buildLayout();
    engine::Sprite* icon(int tool) const { return toolIcons[static_cast<size_t>(tool - 1)].get(); }
    engine::Sprite* tool(int k) const { return toolSprites[static_cast<size_t>(k - 1)].get(); }
    engine::Sprite* marker(int i) const { return siteMarkers[static_cast<size_t>(i - 1)].get(); }
    void showAndParkMarkers();
    void spotTreated(int& count, int target, int markerIndex, engine::Vec2 position, float burstDelay,
                     const char* releaseName, std::function<void()> release);
    void closeStep(int tool, treatment::Place handPlace);
    void parkMarkers();

    bool pickUp();
    bool injectionTap();
    void follow(int tool);
    void syringe1_moved();
    void laser_moved();
    void cream_moved();
    void pimple_remover_moved();
    void bud_moved();
    void syringe2_moved();
    void putBack(int tool);

    std::array<engine::RefPtr<engine::Sprite>, kToolCount> toolIcons;
    std::array<engine::RefPtr<engine::Sprite>, kToolCount> toolSprites;
    engine::RefPtr<engine::Sprite> hitProbe;
    std::array<engine::RefPtr<engine::Sprite>, kMarkerCount> siteMarkers;
    std::array<engine::RefPtr<engine::Sprite>, 2> creamBlobs, swellings, creamSpots, laserSpots;
    std::array<engine::RefPtr<engine::Sprite>, 3> pimples, budMarks;
    engine::RefPtr<engine::Sprite> forehead, leftCheek, rightCheek;
    int activeTool = 0;
    int laserCount = 0, creamCount = 0, pimpleCount = 0, budCount = 0;
    int botoxCount = 0;
    int injectionSite = 0;
    std::array<bool, kSiteCount> siteOpen{true, true, true, true, true};
    unsigned laserSoundId = 0;
};
