#pragma once
// The row of buttons at the top of a treatment scene. Closed: settings, previous and next. The
// settings button unfolds, with bouncing moves and spins, menu (level screen), music, voices and
// share; previous and next go to the first scene of the neighbouring phase.

#include "engine/base/Math.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

#include <string>

namespace engine {
class AudioEngine;
}

class SettingPanel : public engine::Layer {
public:
    static engine::RefPtr<SettingPanel> create();
    bool init() override;

    // Opens or closes the row; ignored while the settings button or the share button still moves.
    void Setting();
    // Hide or show the items of all seven buttons (their menus keep their state).
    void SettingHide();
    void SettingShow();
    // End of a phase: the next button pulses.
    void level_finish_action();

    void Menu();
    void Sound();
    void Sound_bg();
    void Share();
    void Prev();
    void Next();
    void ShareEnable();
    // Touches of the menus of the menu, voices, music and share buttons.
    void fun_settingTouchOn();
    void fun_settingTouchOff();

    enum class Button { Settings, Menu, Voices, Music, Share, Prev, Next };
    engine::Menu* menuOf(Button button) const;
    engine::MenuItem* itemOf(Button button) const;
    // Where the row's buttons stand, in screen points.
    engine::Vec2 closedPosition(Button button) const;
    engine::Vec2 openPosition(Button button) const;
    float baseScale() const { return baseScale_; }

    static constexpr const char* kShareFileName = "Image_Save.png";

private:
    struct Slot {
        engine::RefPtr<engine::MenuItem> item;
        engine::RefPtr<engine::Menu> menu;
    };
    Slot& slot(Button button) { return slots_[static_cast<size_t>(button)]; }
    const Slot& slot(Button button) const { return slots_[static_cast<size_t>(button)]; }
    void addButton(Button button, const std::string& picture, bool bothPictures, int z, float scale,
                   void (SettingPanel::*callback)());
    void setPictures(Button button, const std::string& picture);
    void pressFeedback(Button button);
    void toggleSwitch(Button button, int& flag, void (engine::AudioEngine::*setVolume)(float), const char* on,
                      const char* off);
    bool standsAt(Button button, float openX) const;
    void unfold();
    void foldBack();
    void goToScene(int phase);
    void goToLevelScreen();
    bool saveScreenshot();
    // After the parental gate: the picture saved, then the host's share sheet.
    void shareScreenshot();

    Slot slots_[7];
    float baseScale_ = 0.7f;
    float rowY_ = 0;
};
