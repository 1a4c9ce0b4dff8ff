#pragma once
// The progress board: a small pulsing button in the top-left corner that jumps with a sparkle for
// each finished tool, and a popup with the phase's big board on which a tick pops in, one after the
// other, for every finished tool. Opened by the button, or by the scene as a completion board at
// the end of a phase (no close button; a phase-complete burst, then it closes itself).

#include "components/ParticleSetup.h"
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

#include <array>
#include <span>

class Injury_Board : public engine::Layer {
public:
    static engine::RefPtr<Injury_Board> create();
    bool init() override;

    // Declared for the scenes' shape; nothing calls them.
    virtual void xtTouchesBegan(const std::vector<engine::Touch*>& touches) {}
    virtual void xtTouchesMoved(const std::vector<engine::Touch*>& touches) {}
    virtual void xtTouchesEnded(const std::vector<engine::Touch*>& touches) {}
    virtual void xtDoubleTapGesture(engine::Vec2 point) {}

    // Right after a scene sets a finished-tool flag: jump and sparkle of the small board.
    void Board_Tool_Complete_Action();
    // End of a phase: the popup as a completion board.
    void View_Completed();
    // The scene's back key while is_Popup_Open is set.
    void Close_ByKeyBAck();

    // Callbacks of the small board, the close button and the popup background (nothing).
    void Popup_Btn_Action();
    void Popup_Close_Action();
    void Popup_action() {}
    // Every 0.2 s while open: handles one flag index.
    void InjuryBoard_Update();
    void TickSFX();
    // 1 s after the completion burst.
    void Redirect_to_Level_Screen();

    // Tick positions (design space) of a phase, tick 1 first; empty outside phases 1–4.
    static std::span<const engine::Vec2> tickPositions(int phase);
    static constexpr int kTickCount = 13;
    static constexpr int kSettingPanelTag = 1001;

    engine::Menu* smallBoardMenu() const { return smallBoardMenu_.get(); }
    engine::MenuItem* smallBoardItem() const { return smallBoardItem_.get(); }
    engine::Layer* popup() const { return popup_.get(); }
    engine::Menu* closeMenu() const { return closeMenu_.get(); }
    engine::MenuItem* closeItem() const { return closeItem_.get(); }
    engine::MenuItem* popupBackground() const { return popupBgItem_.get(); }
    engine::Sprite* bigBoard(int phase) const; // phase 1–4
    engine::Sprite* tick(int k) const;         // k 1–13
    ParticleSetup* particles() const { return particles_.get(); }
    int tickCursor() const { return tickCursor_; }
    bool isCompleted() const { return completed_; }

private:
    void setSettingPanelVisible(bool visible);
    void coverScreenWithDim();
    void openPopup();
    void closePopup();
    void startUpdates();
    static bool phaseFlag(int phase, int k);

    engine::RefPtr<engine::MenuItem> smallBoardItem_;
    engine::RefPtr<engine::Menu> smallBoardMenu_;
    engine::RefPtr<engine::Layer> popup_;
    engine::RefPtr<engine::MenuItem> popupBgItem_;
    engine::RefPtr<engine::Menu> popupBgMenu_;
    engine::RefPtr<engine::MenuItem> closeItem_;
    engine::RefPtr<engine::Menu> closeMenu_;
    std::array<engine::RefPtr<engine::Sprite>, 4> bigBoards_;
    std::array<engine::RefPtr<engine::Sprite>, kTickCount> ticks_;
    engine::RefPtr<ParticleSetup> particles_;
    int tickCursor_ = 1;
    bool completed_ = false;
};
