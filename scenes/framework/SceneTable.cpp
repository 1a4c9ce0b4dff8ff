/*
 * Holds one constant row per treatment scene and hands it out by SceneId. Rows of one phase share
 * a flags array, so the three lip views all record finished tools in Lip_Finish_Tool. Within a
 * phase the last row ends it with PhaseEnd, and the rows before it lead on to another view by a
 * fade or cross-fade. The first view of each phase shows the patient and has a Fixed squeeze; the
 * later ones have patient −1 and follow the banner. The globals are held as pointers, so a scene
 * can write through a row that is itself constant.
 */
#include "scenes/framework/SceneRow.h"

namespace treatment {

namespace {

// clang-format off
// Columns: class, phase, panel global, board global, patient global, start voice and its kind,
// squeeze, z-orders {patient, hint layer, particles, panel, board, step hints, hand}, hint layers,
// step hints {format, first, last}, hand {picture, start, rotation, bob},
// hand-over {kind, delay}, keypad at start, sets I5_Height, flags, the touch log's wording (Plain
// where not given). Which view comes next is
// navigation's table (app/Navigation.cpp).
const SceneRow kRows[] = {
    {"phase1Eyeview1", 1, &settingObj11, &inj_board, nullptr,
     "NEED TO DO A PLASTIC SURGERY BEFORE CHRISTMAS.mp3", StartVoice::Timed, Squeeze::Fixed,
     {1, 200, 1000, 480, 500, 400, 20}, 1, {"phase1_view1_hint%d.png", 1, 4},
     {"Common_Indication_Hand.png", atI5(128, 350), 220, Bob::A},
     {HandOverKind::CrossFade, 1.0f}, false, true, Eye_Finish_Tool, kEyeToolCount, TouchLog::Arrows},
    {"phase1Eye_view2", 1, &settingObj12, &inju_board, nullptr,
     nullptr, StartVoice::None, Squeeze::Banner,
     {-1, 500, 1000, 480, 500, 400, 20}, 1, {"phase1_view2_hint%d.png", 1, 5},
     {"Common_Indication_Hand.png", atI5(90, 280), 220, Bob::A},
     {HandOverKind::PhaseEnd, 3.0f}, false, true, Eye_Finish_Tool, kEyeToolCount, TouchLog::Arrows},
    {"Phase2_Face", 2, &settingObj21, nullptr, &charcter,
     "TIME FOR THE FACIAL SURGERY.mp3", StartVoice::Plain, Squeeze::Fixed,
     {1, 250, 1000, 500, 1000, 400, 200}, 1, {"phase2_hint_Face_%d.png", 1, 6},
     {"Indication_Hand.png", atI5(128, 300), 220, Bob::A},
     {HandOverKind::PhaseEnd, 3.5f}, false, false, Face_Finish_Tool, kFaceToolCount},
    {"Phase3_Lips1", 3, &settingObj31, &inj_board_Lips, nullptr,
     "TIME FOR THE LIP SURGERY.mp3", StartVoice::Timed, Squeeze::Fixed,
     {1, 501, 1000, 500, 5000, 400, 2}, 1, {"phase3_view1_hint%d.png", 1, 4},
     {"Common_Indication_Hand.png", atI5(108, 340), -130, Bob::C},
     {HandOverKind::CrossFade, 1.0f}, true, false, Lip_Finish_Tool, kLipToolCount, TouchLog::Point3},
    {"Ps_lips_File", 3, &settingObj33, nullptr, nullptr,
     nullptr, StartVoice::None, Squeeze::Banner,
     {-1, 100, 1000, 500, 5000, 400, 2}, 2, {"lip_hint_%d.png", 1, 4},
     {"Common_Indication_Hand.png", atI5(89, 300), -130, Bob::B},
     {HandOverKind::CrossFade, 0.5f}, true, true, Lip_Finish_Tool, kLipToolCount, TouchLog::Point2},
    {"PS_File_2", 3, &settingObj32, nullptr, nullptr,
     nullptr, StartVoice::None, Squeeze::Banner,
     {-1, 100, 100, 480, 50000, 400, 2}, 1, {"lip_hint_%d.png", 6, 7},
     {"Common_Indication_Hand.png", atI5(263, 247), -130, Bob::B},
     {HandOverKind::PhaseEnd, 2.4f}, true, true, Lip_Finish_Tool, kLipToolCount, TouchLog::Point2},
    {"Phase4_Nose1", 4, &settingObj41, nullptr, nullptr,
     "TIME FOR THE NOSE SURGERY.mp3", StartVoice::Plain, Squeeze::Fixed,
     {1, 500, 1000, 480, 500, 400, 2}, 1, {"phase4hint%d.png", 1, 4},
     {"Indication_Hand.png", atI5(89, 350), -130, Bob::B},
     {HandOverKind::Fade, 2.0f}, false, true, Nose_Finish_Tool, kNoseToolCount, TouchLog::Arrows},
    {"Phase4_Nose2", 4, &settingObj42, nullptr, nullptr,
     nullptr, StartVoice::None, Squeeze::Banner,
     {-1, 100, 500, 480, 500, 500, 2}, 1, {"phase4_Nose_2_%d.png", 1, 4},
     {"Indication_Hand.png", atI5(89, 300), -130, Bob::B},
     {HandOverKind::Fade, 1.0f}, false, false, Nose_Finish_Tool, kNoseToolCount},
    {"Phase4_Nose3", 4, &settingObj43, nullptr, nullptr,
     "aw there is something wrong with the nose bone .mp3", StartVoice::Plain, Squeeze::Banner,
     {-1, 100, 500, 480, 500, 400, 2}, 1, {"phase4_Nose_4%d.png", 1, 3},
     {"Indication_Hand.png", atI5(89, 300), -130, Bob::B},
     {HandOverKind::Fade, 1.0f}, false, false, Nose_Finish_Tool, kNoseToolCount},
    {"Phase4_Nose4", 4, &settingObj44, nullptr, nullptr,
     nullptr, StartVoice::None, Squeeze::Banner,
     {-1, 100, 500, 480, 500, 400, 2}, 1, {"nhint%d.png", 1, 4},
     {"Indication_Hand.png", at(89, 350), -130, Bob::B},
     {HandOverKind::PhaseEnd, 2.5f}, false, false, Nose_Finish_Tool, kNoseToolCount},
};
// clang-format on

} // namespace

// The enum value is the row's index, so the rows must stand in the order of SceneId. Lips2 is
// value 4 and gets the fifth row, "Ps_lips_File"; its hint format with first 1 and last 4 names
// lip_hint_1.png to lip_hint_4.png, while Lips3 uses the same format for 6 and 7. A value added to
// or moved in the enum needs the same change in the table, or the scenes after it silently take on
// another scene's voice, hints and globals.
const SceneRow& sceneRow(SceneId id) {
    // There is no range check, so the id must be one of the named values. The reference is to
    // static storage and stays valid for the whole run, so a caller may keep it.
    return kRows[static_cast<int>(id)];
}

} // namespace treatment
