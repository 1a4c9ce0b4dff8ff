// Every treatment scene on the tablet and on the 16:9 phone class: each button of the settings row
// stands whole on screen (closed, open, and the next button pulsing at a phase's end), the board's
// small button too and clear of the row, and a picture of the scene covers the whole screen (no
// band of black).

#include "tests/scenes/SceneTestKit.h"

#include "components/Injury_Board.h"
#include "components/SettingPanel.h"
#include "scenes/PS_File_2.h"
#include "scenes/Phase2_Face.h"
#include "scenes/Phase3_Lips1.h"
#include "scenes/Phase4_Nose1.h"
#include "scenes/Phase4_Nose2.h"
#include "scenes/Phase4_Nose3.h"
#include "scenes/Phase4_Nose4.h"
#include "scenes/Ps_lips_File.h"
#include "scenes/framework/SceneRow.h"
#include "scenes/phase1Eye_view2.h"
#include "scenes/phase1Eyeview1.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using Button = SettingPanel::Button;

// One scene on one device class. The scene is held as a factory function, not as a built scene, so
// that the test can set the device globals before anything is laid out.
struct FitCase {
    const char* name;
    engine::RefPtr<engine::Scene> (*sceneOf)();
    bool iphone5;
};

// GoogleTest finds this overload by the parameter's type and prints the readable name in place of
// the struct's raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name << (c.iphone5 ? "_SixteenByNine" : "_Tablet");
}

// Both device classes are measured against this same 768 × 1024 design area.
const Rect kScreen(0, 0, 768, 1024);

using screentest::worldBox;

// Edges may overshoot by half a unit, which absorbs rounding: a box starting at x -0.4 still
// counts as inside, one at -0.6 does not.
bool inside(const Rect& box, const Rect& area) {
    constexpr float kSlack = 0.5f;
    return box.minX() >= area.minX() - kSlack && box.maxX() <= area.maxX() + kSlack &&
           box.minY() >= area.minY() - kSlack && box.maxY() <= area.maxY() + kSlack;
}

class ScreenFit : public scenetest::SceneTest, public ::testing::WithParamInterface<FitCase> {
protected:
    static const engine::Node* boardButton(const engine::Node& layer) {
        for (const auto& child : layer.getChildren())
            if (auto* board = dynamic_cast<const Injury_Board*>(child.get())) return board->smallBoardItem();
        return nullptr;
    }
    // The checks do not stop at the first failure, so one run reports all the buttons that stick
    // out; `when` tells which state of the row they were in.
    void expectRowWhole(const SettingPanel& panel, const char* when) {
        for (Button b : {Button::Settings, Button::Menu, Button::Voices, Button::Music, Button::Share,
                         Button::Prev, Button::Next}) {
            const engine::MenuItem* item = panel.itemOf(b);
            if (!item->isVisible() || item->getScaleX() == 0) continue; // the phase's missing neighbour
            const Rect box = worldBox(*item);
            EXPECT_TRUE(inside(box, kScreen))
                << when << ": button " << static_cast<int>(b) << " at (" << box.minX() << ", " << box.minY()
                << ")-(" << box.maxX() << ", " << box.maxY() << ")";
        }
    }
};

TEST_P(ScreenFit, SettingsRowWholeOnScreenAndTheBackgroundCoversIt) {
    // Both globals must be set before sceneOf() is called on the line after them, since the scene
    // is built for the device they describe.
    isIphone5 = GetParam().iphone5;
    I5_Height = isIphone5 ? 44 : 0;
    show(GetParam().sceneOf());
    advance(1.5);
    // The treatment layer is the first child of the running scene; the panel, the board and the
    // pictures are looked up among its direct children.
    engine::Node* layer = director.getRunningScene()->getChildren().front().get();
    auto* panel = dynamic_cast<SettingPanel*>(layer->getChildByTag(treatment::kSettingPanelTag));
    ASSERT_NE(panel, nullptr);
    expectRowWhole(*panel, "closed");
    // The board's small button stands clear of the row, whole.
    const Rect board = worldBox(*boardButton(*layer));
    EXPECT_TRUE(inside(board, kScreen));
    // Taken while the row is still closed, before Setting() unfolds it.
    for (Button b : {Button::Settings, Button::Prev})
        EXPECT_FALSE(board.intersectsRect(worldBox(*panel->itemOf(b))))
            << "board over button " << static_cast<int>(b);
    // The row starts closed, so this call opens it. The two seconds let it unfold, as a box
    // measured on the way would not be its final place.
    panel->Setting();
    advance(2.0);
    expectRowWhole(*panel, "open");
    panel->level_finish_action();
    // A quarter of a second into the pulse, so the next button is measured while its scale is
    // moving and not at rest.
    advance(0.25);
    expectRowWhole(*panel, "next pulsing");

    // One picture must cover the screen alone: two halves side by side would not pass. The
    // arguments of inside() are swapped here compared with the buttons, because the screen has to
    // lie within the picture. Hidden sprites and those with a negative z order do not count.
    bool covered = false;
    for (const auto& child : layer->getChildren())
        if (dynamic_cast<const engine::Sprite*>(child.get()) && child->isVisible() &&
            child->getLocalZOrder() >= 0)
            covered |= inside(kScreen, worldBox(*child));
    EXPECT_TRUE(covered) << "no picture covers the whole screen";
}

constexpr FitCase kScenes[] = {
    {"phase1Eyeview1", &phase1Eyeview1::scene, false}, {"phase1Eye_view2", &phase1Eye_view2::scene, false},
    {"Phase2_Face", &Phase2_Face::scene, false},       {"Phase3_Lips1", &Phase3_Lips1::scene, false},
    {"Ps_lips_File", &Ps_lips_File::scene, false},     {"PS_File_2", &PS_File_2::scene, false},
    {"Phase4_Nose1", &Phase4_Nose1::scene, false},     {"Phase4_Nose2", &Phase4_Nose2::scene, false},
    {"Phase4_Nose3", &Phase4_Nose3::scene, false},     {"Phase4_Nose4", &Phase4_Nose4::scene, false},
};

// Crosses the ten scenes with both device classes: twenty cases, the ten tablet ones first.
std::vector<FitCase> allCases() {
    std::vector<FitCase> cases;
    for (bool phone : {false, true})
        for (FitCase c : kScenes) {
            // `c` is a copy, so setting the device here leaves the constant table as it is.
            c.iphone5 = phone;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenFit, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<FitCase>& row) {
                             // GoogleTest needs a unique name for each case, and each scene occurs
                             // twice, so the device is added, as in PS_File_2_Tablet and
                             // PS_File_2_SixteenByNine.
                             return std::string(row.param.name) +
                                    (row.param.iphone5 ? "_SixteenByNine" : "_Tablet");
                         });

} // namespace
