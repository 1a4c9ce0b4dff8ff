#pragma once
// The skeleton every treatment scene shares, written once: start-up, components and their z-orders,
// the indication hand and its bob, the step hints, the squeeze, keypad and back key, the touch
// point, the gated-tool helpers, the common finishing steps, work sounds and the hand-over. A scene
// derives from TreatmentScene<engine::Layer> or TreatmentScene<XTLayer>, names its row of the
// table (SceneRow.h) and writes, in its own file, its layout, tools and effects.
//
// A scene's set-up reads:
//     if (!startUp()) return false;   // base init, touches, popup, analytics, voice, phase, components, 16:9
//     raise
//     ... background, patient place, shelf, icons, tools, targets ...
//     CreateHint();
//     popIn(icon1, 0.1f); ...
//     createHand();
//     startSqueeze();                 // squeeze and Set_Keypad_On after 3.5 s
//     return true;
//
// Explicitly instantiated for engine::Layer and XTLayer (TreatmentScene.cpp).

#include "components/HintAnimation.h"
#include "components/Injury_Board.h"
#include "components/Main_Character.h"
#include "components/ParticleSetup.h"
#include "components/SettingPanel.h"
#include "components/XTLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/framework/SceneRow.h"
#include "scenes/framework/ToolSteps.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

template <class Base> class TreatmentScene : public Base {
public:
    // ---- Keypad and back key --------------------------------------------------------------
    // Scheduled once 3.5 s after start (key "Set_Keypad_On").
    void Set_Keypad_On();
    // With the board's popup open only closes it; otherwise leaves for the level screen (round
    // fade of 1 s) with the keypad off and every effect stopped.
    void onKeyBackClicked() override;

    // ---- Squeeze (banner scenes) ------------------------------------------------------------
    void ScaleMyView();      // every frame (key "ScaleMyView")
    void ScaleMyView_Init(); // once at start

    // ---- Step hints ----------------------------------------------------------------------------
    // One picture per number of the row's format, at (695, 850), scale 1.2, hidden, jumping.
    void CreateHint();
    // The panel's buttons give way to step hint stepHintNumber(); and back.
    void ShowCorHint();
    void HideCorHint();
    // The panel gives way to step hint `number` (none when the row has no such picture).
    void showStepHint(int number);
    // The picture ShowCorHint shows: `hintStep`, unless the scene numbers its steps otherwise.
    virtual int stepHintNumber() const { return hintStep; }

    // ---- Work sounds ---------------------------------------------------------------------------
    // Stops effect `effectId` and clears `effectBusy` (scheduled by startWorkSound, key "SetSound").
    void SetSound();

    // ---- Hand --------------------------------------------------------------------------------
    // Puts the hand at `indicationPlaces[indicationStep]`; steps above 0 also show it, and turn it
    // where handRotationAt says.
    void indication();
    // The hand's rotation at indication step `step`, for the places where it points another way.
    virtual std::optional<float> handRotationAt(int /*step*/) const { return std::nullopt; }

    // ---- Read-only views (tests) ---------------------------------------------------------------
    const treatment::SceneRow& row() const { return row_; }
    HintAnimation* getHintLayer() const { return hintLayer.get(); }
    ParticleSetup* getParticleLayer() const { return particleLayer.get(); }
    Injury_Board* getBoard() const { return boardLayer.get(); }
    SettingPanel* getSettingPanel() const { return settingPanel.get(); }
    engine::Sprite* getHandSprite() const { return handSprite.get(); }
    engine::Sprite* getStepHint(int number) const;
    engine::Vec2 getTouchPoint() const { return touchPoint; }
    bool isVoicePlayed(int tool) const { return voicePlayed.at(static_cast<size_t>(tool)); }
    int getHintStep() const { return hintStep; }

protected:
    explicit TreatmentScene(treatment::SceneId id);

    // ---- Start-up --------------------------------------------------------------------------------
    // Steps up to the components: base init (false on failure), touches on (and the keypad where
    // the row says so), promotion popup hidden, analytics hit, start voice, Runnnig_View, the
    // components at the row's z-orders (panel tagged 1001, globals written), the 16:9 raise.
    bool startUp();
    // The indication hand at the row's start place, rotation and z, bobbing.
    void createHand();
    // Fixed: scale y 0.85. Banner: ScaleMyView every frame and ScaleMyView_Init. Both schedule
    // Set_Keypad_On once after 3.5 s.
    void startSqueeze();
    // Scale 0, then after `delay` a 0.5 s sine-eased scale-to (sx, sy).
    static void popIn(engine::Node* icon, float delay);
    // The shelf's icons popping in one after another: at 0.1, 0.3, 0.5, 0.7 and 0.9 s (popInDelay of
    // their places in the row; later ones with the fifth).
    static void popInInTurn(std::initializer_list<engine::Node*> icons);
    static float popInDelay(size_t place);

    // ---- Touch point -----------------------------------------------------------------------------
    // One touch of the set, in the layer's own space, into `touchPoint`.
    void recordTouch(const std::vector<engine::Touch*>& touches);
    // The game's log line of the touch point, written as a finger is lifted (in the row's wording).
    void logTouchPoint() const;

    // ---- Hand --------------------------------------------------------------------------------
    // To a screen point: bob A stops, moves and restarts the bob; B and C only move.
    void moveHand(engine::Vec2 screenPoint);
    void moveHand(treatment::Place place) { moveHand(place.point()); }
    void showHand();
    void hideHand();
    // Shows the hand and moves it to the place (bob A restarts there).
    void restartHand(treatment::Place place);
    // The scene's indication() places, step 0 first.
    void setIndicationPlaces(std::span<const treatment::Place> places) { indicationPlaces_ = places; }

    // ---- Gated tools ---------------------------------------------------------------------------
    // `touchPoint` lies in the icon's box and its opacity is exactly 255 (and, when asked, it is
    // visible).
    bool iconTakes(const engine::Node* icon, bool mustBeVisible = false) const;
    // The rotation gate: `touchPoint` lies in the icon's box and its rotation is exactly 0 (a
    // rotation of 360, which looks the same, locks it).
    bool iconTakesUnrotated(const engine::Node* icon) const;
    static bool meets(const engine::Node* a, const engine::Node* b);
    static void park(engine::Node* node);
    // Opacity `opacity` without pulse.
    void dimIcon(engine::Node* icon, uint8_t opacity);
    // Opacity 255 and the pulse.
    void makeAvailable(engine::Node* icon);
    // Plays the tool's instruction line the first time only; true if it played.
    bool playVoiceOnce(int tool, const std::string& file);
    // The same, stopping every effect just before the line (the first time only).
    bool playVoiceOnceAlone(int tool, const std::string& file);
    void playTapButton();
    // The hand stroking from one design point to the other `count` times (−1: for ever).
    void strokeHint(engine::Vec2 from, engine::Vec2 to, int count = -1);

    // ---- Tool steps ----------------------------------------------------------------------------
    // The tissue set at `place` rubs side to side with touches off; `done` once after `seconds`
    // (key "Tissue_use_over").
    void rubTissue(engine::Node& tissue, treatment::Place place, float seconds, std::function<void()> done);
    // The syringe's emptying pictures (`format`, 0.4 s each) with touches off; `done` once after
    // 2.1 s (key "syringe_use_over").
    void emptySyringe(engine::Node& syringe, const char* format, std::function<void()> done);
    // Stitch number `stitches + 1` along `points`, counted in `stitches`; `complete` once after the
    // swing (key "StichComplete").
    void stitch(engine::Node& needle, std::span<const treatment::Place> points, int& stitches,
                treatment::StitchSwing swing, std::function<void()> complete);
    // The blink hint beside stitch point `point`.
    void blinkBesideStitch(std::span<const treatment::Place> points, int point);
    // The first views' tissue used: parked, its box showing `emptyBox` at opacity `dimmed`, `next`
    // available, touches on.
    void putAwayTissue(engine::Sprite& tissue, engine::Sprite& box, const char* emptyBox, uint8_t dimmed,
                       engine::Node& next);
    // The first views' syringe emptied: hidden and parked, its icon back at opacity `dimmed` without
    // pulse, `next` available, touches on.
    void putAwaySyringe(engine::Sprite& syringe, engine::Sprite& icon, uint8_t dimmed, engine::Node& next);

    // ---- Finishing -------------------------------------------------------------------------------
    // The phase's flag `flag` = 1 and the board's tick.
    void setToolFlag(int flag);
    // The phase's flags first to last back to 0 (a phase that starts its board afresh).
    void clearToolFlags(int first, int last);
    // A tool-complete burst (with its sound) at a screen point after `delay`.
    void completionBurst(engine::Vec2 screenPoint, float delay);
    // The phase-complete burst (with its sound) of the scene's particle layer after `delay`.
    void phaseCompleteBurst(engine::Vec2 screenPoint, float delay);

    // ---- Sounds ----------------------------------------------------------------------------------
    // Silent when there is no audio engine; ids are 0 then.
    static unsigned playEffect(const std::string& file, bool loop = false);
    static void stopEffect(unsigned id);
    static void stopAllEffects();
    // Unless `effectBusy`: sets it, plays `file`, keeps the id in `effectId` and schedules SetSound
    // once after `seconds`. True if it started the sound.
    bool startWorkSound(const std::string& file, bool loop, float seconds);

    // ---- Hand-over -------------------------------------------------------------------------------
    // Schedules the scene's hand-over operation once after the row's delay, keyed by its name.
    void scheduleHandOver(const std::string& name, std::function<void()> operation);
    // Touches off; the row's next view through its cross-fade or fade of 0.5 s.
    void goToNextView();
    // level_finish_action() on the panel and View_Completed() on the board.
    void endPhase();
    // The end of the last phase, in place of endPhase(): the panel's row opened through Setting()
    // if it is closed (Menu_Open_Close 1), its menu button pulsing forever between 0.6 and 0.7 of
    // (sx, sy) (0.5 s each way), touches off, and the board's View_Completed().
    void endGame();

    // ---- Scene fields ----------------------------------------------------------------------------
    engine::RefPtr<HintAnimation> hintLayer;
    engine::RefPtr<HintAnimation> hintLayer2; // only where the row has two hint layers
    engine::RefPtr<ParticleSetup> particleLayer;
    engine::RefPtr<Injury_Board> boardLayer;   // also in the row's global, where it has one
    engine::RefPtr<SettingPanel> settingPanel; // also in the row's global
    engine::RefPtr<Main_Character> patient;    // where the row has one (z ≥ 0); also in its global
    engine::RefPtr<engine::Sprite> handSprite;
    std::vector<engine::RefPtr<engine::Sprite>> stepHints; // number first … last
    engine::Vec2 touchPoint;
    std::array<bool, 16> voicePlayed{}; // by 1-based tool number
    int hintStep = 0;                   // step hint ShowCorHint shows (1-based)
    int indicationStep = 0;
    unsigned effectId = 0;
    bool effectBusy = false;

private:
    void startBob();
    void addComponents();
    void addPatient();
    void startVoice();

    const treatment::SceneRow& row_;
    std::span<const treatment::Place> indicationPlaces_;
};

namespace treatment {
// The scene a view's scene() gives: the view built and set up (its create()), in a scene of its own.
template <class View> engine::RefPtr<engine::Scene> sceneOf() {
    return engine::Scene::createWith(View::create());
}
} // namespace treatment

extern template class TreatmentScene<engine::Layer>;
extern template class TreatmentScene<XTLayer>;
