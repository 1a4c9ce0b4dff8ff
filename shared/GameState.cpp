/*
 * Defines the shared globals with their starting values, and two resets that write those values
 * again. resetGameState restores the launch values, calls resetPlayState for what play changes,
 * then clears the borrowed pointers. A new variable or a changed initial value must be entered in
 * the matching reset too, or a second launch in one process starts differently from the first.
 */
#include "shared/GameState.h"

#include <algorithm>
#include <iterator>

engine::Size My_ScreenSize{0, 0};
bool isIphone = false;
bool isIphone5 = false;
int I5_Height = 0;
int LanguageID = 0;
int CharacterNo = 1;
int Runnnig_View = 0;

bool Eye_Finish_Tool[kEyeToolCount] = {};
bool Face_Finish_Tool[kFaceToolCount] = {};
bool Lip_Finish_Tool[kLipToolCount] = {};
bool Nose_Finish_Tool[kNoseToolCount] = {};

int music = 1;
int sound_flag = 1;

std::atomic<float> ScalePixels{100.0f};
std::atomic<bool> IsScaleWithAnimation{false};

int Menu_Open_Close = 0;
bool is_Popup_Open = false;

SettingPanel* settingObj11 = nullptr;
SettingPanel* settingObj12 = nullptr;
SettingPanel* settingObj21 = nullptr;
SettingPanel* settingObj31 = nullptr;
SettingPanel* settingObj32 = nullptr;
SettingPanel* settingObj33 = nullptr;
SettingPanel* settingObj41 = nullptr;
SettingPanel* settingObj42 = nullptr;
SettingPanel* settingObj43 = nullptr;
SettingPanel* settingObj44 = nullptr;
Injury_Board* inj_board = nullptr;
Injury_Board* inju_board = nullptr;
Injury_Board* inj_board_Lips = nullptr;
Main_Character* charcter = nullptr;

// Called on its own, this also leaves LanguageID, CharacterNo and Runnnig_View as they are. The
// array bounds come from the types, so a changed tool count needs no edit here.
void resetPlayState() {
    std::fill(std::begin(Eye_Finish_Tool), std::end(Eye_Finish_Tool), false);
    std::fill(std::begin(Face_Finish_Tool), std::end(Face_Finish_Tool), false);
    std::fill(std::begin(Lip_Finish_Tool), std::end(Lip_Finish_Tool), false);
    std::fill(std::begin(Nose_Finish_Tool), std::end(Nose_Finish_Tool), false);
    music = 1;
    sound_flag = 1;
    ScalePixels.store(100.0f);
    IsScaleWithAnimation.store(false);
    Menu_Open_Close = 0;
    is_Popup_Open = false;
}

void resetGameState() {
    My_ScreenSize = {0, 0};
    isIphone = false;
    isIphone5 = false;
    I5_Height = 0;
    LanguageID = 0;
    CharacterNo = 1;
    Runnnig_View = 0;
    resetPlayState();
    // Goes over the addresses so that the globals themselves become null; nothing is deleted,
    // since the scene graph owns the panels.
    for (SettingPanel** p : {&settingObj11, &settingObj12, &settingObj21, &settingObj31, &settingObj32,
                             &settingObj33, &settingObj41, &settingObj42, &settingObj43, &settingObj44})
        *p = nullptr;
    inj_board = inju_board = inj_board_Lips = nullptr;
    charcter = nullptr;
}
