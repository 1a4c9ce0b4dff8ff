#pragma once
// The game's process-wide shared state: plain globals with fixed initial values, named as the rest of
// the game refers to them. Every launch of a process starts from these values; nothing here is saved.
//
// Threads: everything is main-thread only, except ScalePixels and IsScaleWithAnimation, which the host
// shell's callback may write from its own thread. It stores the value first and raises the flag last;
// readers apply the value only after they see the flag (load the flag, then the value).

#include "engine/base/Math.h"

#include <atomic>

class SettingPanel;
class Injury_Board;
class Main_Character;

static_assert(sizeof(int) == 4, "the shared state's ints are 32-bit signed");
static_assert(sizeof(bool) == 1, "the shared state's bools are one byte");

inline constexpr int kEyeToolCount = 10;
inline constexpr int kFaceToolCount = 10;
inline constexpr int kLipToolCount = 10;
inline constexpr int kNoseToolCount = 15;

extern engine::Size My_ScreenSize; // 0 x 0 until launch, then 768 x 1024
extern bool isIphone;
extern bool isIphone5;
extern int I5_Height;
extern int LanguageID;
extern int CharacterNo;
extern int Runnnig_View; // 0 title, 1 eye, 2 face, 3 lips, 4 nose

extern bool Eye_Finish_Tool[kEyeToolCount];
extern bool Face_Finish_Tool[kFaceToolCount];
extern bool Lip_Finish_Tool[kLipToolCount];
extern bool Nose_Finish_Tool[kNoseToolCount];

extern int music;      // background-music switch, 1 on, 0 off
extern int sound_flag; // voices-and-effects switch, 1 on, 0 off

extern std::atomic<float> ScalePixels;         // banner room in percent; the sign picks the anchor edge
extern std::atomic<bool> IsScaleWithAnimation; // a new ScalePixels waits to be applied

extern int Menu_Open_Close;
extern bool is_Popup_Open;

// Borrowed pointers: the scene graph owns the objects; a scene overwrites its pointer when built.
extern SettingPanel* settingObj11;
extern SettingPanel* settingObj12;
extern SettingPanel* settingObj21;
extern SettingPanel* settingObj31;
extern SettingPanel* settingObj32;
extern SettingPanel* settingObj33;
extern SettingPanel* settingObj41;
extern SettingPanel* settingObj42;
extern SettingPanel* settingObj43;
extern SettingPanel* settingObj44;
extern Injury_Board* inj_board;
extern Injury_Board* inju_board;
extern Injury_Board* inj_board_Lips;
extern Main_Character* charcter;

// Puts every variable back to its initial value, as in a fresh process (tests; a second launch in
// one process).
void resetGameState();
// Only what play changes (finished-tool flags, sound switches, banner room, row and popup state),
// as at a launch; the device class and the borrowed pointers stay.
void resetPlayState();
