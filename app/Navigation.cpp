/*
 * Holds the game's screen flow as one table and answers questions about it by linear search.
 * Scenes are looked up by name, to build one or to find its neighbours, or by the phase they open.
 * Every lookup returns null when nothing matches, so callers must check.
 */
#include "shared/Navigation.h"

#include "app/SplashScreen.h"
#include "engine/scene/Scene.h"
#include "scenes/PS_File_2.h"
#include "scenes/Phase2_Face.h"
#include "scenes/Phase3_Lips1.h"
#include "scenes/Phase4_Nose1.h"
#include "scenes/Phase4_Nose2.h"
#include "scenes/Phase4_Nose3.h"
#include "scenes/Phase4_Nose4.h"
#include "scenes/Ps_lips_File.h"
#include "scenes/phase1Eye_view2.h"
#include "scenes/phase1Eyeview1.h"
#include "screens/HelloWorld.h"
#include "screens/IntroView.h"
#include "screens/LevelScreen.h"

namespace navigation {

namespace {

// One screen: make builds it when called, and next and back are names of other rows, or null where
// the table gives no way on. From "Phase4_Nose1", next leads through Nose2 and Nose3 to Nose4 and
// ends there, while back goes to kLevelScreen from each of them.
struct ViewRow {
    const char* name;
    engine::RefPtr<engine::Scene> (*make)();
    int opensPhase; // 1–4 on the first scene of that phase, else 0
    const char* next;
    const char* back;
};

// clang-format off
const ViewRow kViews[] = {
    {"SplashScreen",    &SplashScreen::scene,    0, kTitle,            nullptr},
    {kTitle,            &HelloWorld::scene,      0, kLevelScreen,      nullptr},
    {kLevelScreen,      &LevelScreen::scene,     0, kIntro,            kTitle},
    {kIntro,            &IntroView::scene,       0, nullptr,           kLevelScreen},
    {"phase1Eyeview1",  &phase1Eyeview1::scene,  1, "phase1Eye_view2", kLevelScreen},
    {"phase1Eye_view2", &phase1Eye_view2::scene, 0, nullptr,           kLevelScreen},
    {"Phase2_Face",     &Phase2_Face::scene,     2, nullptr,           kLevelScreen},
    {"Phase3_Lips1",    &Phase3_Lips1::scene,    3, "Ps_lips_File",    kLevelScreen},
    {"Ps_lips_File",    &Ps_lips_File::scene,    0, "PS_File_2",       kLevelScreen},
    {"PS_File_2",       &PS_File_2::scene,       0, nullptr,           kLevelScreen},
    {"Phase4_Nose1",    &Phase4_Nose1::scene,    4, "Phase4_Nose2",    kLevelScreen},
    {"Phase4_Nose2",    &Phase4_Nose2::scene,    0, "Phase4_Nose3",    kLevelScreen},
    {"Phase4_Nose3",    &Phase4_Nose3::scene,    0, "Phase4_Nose4",    kLevelScreen},
    {"Phase4_Nose4",    &Phase4_Nose4::scene,    0, nullptr,           kLevelScreen},
};
// clang-format on

const ViewRow* rowOf(std::string_view name) {
    for (const ViewRow& row : kViews)
        if (name == row.name) return &row;
    return nullptr;
}

} // namespace

engine::RefPtr<engine::Scene> view(const char* name) {
    // The null test must come first, because making a string_view from a null pointer is
    // undefined.
    const ViewRow* row = name ? rowOf(name) : nullptr;
    return row ? row->make() : nullptr;
}

const char* firstSceneOf(int phase) {
    // Rows that open no phase hold 0, so without this test phase 0 would match the first row and
    // return "SplashScreen". Phase 3 gives "Phase3_Lips1", and 5 matches no row.
    if (phase < 1) return nullptr;
    for (const ViewRow& row : kViews)
        if (row.opensPhase == phase) return row.name;
    return nullptr;
}

// Null means either an unknown name or a screen with no next one; the caller cannot tell which.
const char* nextViewOf(std::string_view name) {
    const ViewRow* row = rowOf(name);
    return row ? row->next : nullptr;
}

const char* backViewOf(std::string_view name) {
    const ViewRow* row = rowOf(name);
    return row ? row->back : nullptr;
}

} // namespace navigation
