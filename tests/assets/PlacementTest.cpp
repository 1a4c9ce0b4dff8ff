// The pictures' sizes make the game playable where the scenes place them: full-screen pictures
// cover the screen, hint cards stay on it, shelf icons do not hide each other, and the tools whose
// box must reach a target from where the finger may go can reach it.

#include "tests/assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace asset_test;

namespace {

struct Box {
    double x0, y0, x1, y1;
};

Box box_of(const std::string& name, double x, double y, double scale = 1) {
    const ManifestEntry* e = find_entry(name);
    if (!e) return {0, 0, 0, 0};
    double hw = e->width * scale / 2, hh = e->height * scale / 2;
    return {x - hw, y - hh, x + hw, y + hh};
}

bool meets(const Box& a, const Box& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}
bool contains(const Box& a, double x, double y) {
    return a.x0 <= x && x <= a.x1 && a.y0 <= y && y <= a.y1;
}

} // namespace

TEST(Placement, FullScreenPicturesCoverTheDesignSpace) {
    for (const char* name :
         {"splash_Corvane.png", "MainScreen_sky-bg.png", "MainScreen_home-bg.png", "MainScreen_snow.png",
          "level_bg.png", "Intro_bg_ipad.png", "background_ipad.png", "towel_face_ipad.png",
          "character 1.png", "surgery_mask_ipad.png", "p4characters1.png", "tawal_ipad.png",
          "nose_xrey_ipad.png"}) {
        const ManifestEntry* e = find_entry(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->width, 768) << name;
        EXPECT_EQ(e->height, 1024) << name;
    }
    // Shown unscaled on 16:9 phones, whose layers are raised by 44: they must cover 44 more each way.
    for (const char* name :
         {"MainScreen_home-iphone-bg.png", "level_iphone-bg.png", "Intro_bg-iphone5.png",
          "background_iphone5.png", "towel_face_iphone5.png", "face1.png", "nose_xrey_iphone5.png"}) {
        const ManifestEntry* e = find_entry(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_GE(e->width, 768) << name;
        EXPECT_GE(e->height, 1024 + 88) << name;
    }
    // Views that squeeze their layer to 0.85 about its centre (the whole-patient views; the board's
    // backdrop is in every view): seen from the layer, the screen's bottom lies (512 + raise) / 0.85
    // below the centre, where the picture is centred.
    struct Squeezed {
        const char* name;
        double scale_y, raise;
    };
    for (const Squeezed& c :
         {Squeezed{"backgrounds.png", 1.0, 44}, Squeezed{"backgrounds.png", 1.3, 0},
          Squeezed{"background_iphone5.png", 1.0, 44}, Squeezed{"Complete_PopupBg.png", 1.0, 44}}) {
        const ManifestEntry* e = find_entry(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_GE(e->width, 768) << c.name;
        EXPECT_GE(e->height * c.scale_y / 2, (512 + c.raise) / 0.85) << c.name << " at scale " << c.scale_y;
    }
}

TEST(Placement, StepHintsAtTheirCornerStayOnScreen) {
    int hints = 0;
    for (const auto& e : manifest()) {
        if (e.recipe != "hint_card") continue;
        ++hints;
        Box b = box_of(e.name, 695, 850, 1.2);
        EXPECT_LE(b.x1, 768 + 16) << e.name << " reaches past the right edge";
        EXPECT_LE(b.y1, 1024) << e.name << " reaches past the top";
    }
    EXPECT_EQ(hints, 4 + 5 + 6 + 4 + 4 + 2 + 4 + 4 + 3 + 4);
}

TEST(Placement, ShelfIconsStayApartSoATapHitsOnlyItsOwn) {
    struct Icon {
        const char* name;
        double x, y, scale;
    };
    const std::vector<std::vector<Icon>> shelves = {
        {{"p1tissueBox.png", 120, 170, 1},
         {"p1syringe.png", 290, 154, 1},
         {"p1pencil_icon.png", 490, 154, 1},
         {"p1towel_icon.png", 660, 154, 1}},
        {{"p1cotton.png", 80, 140, 1},
         {"laser_icon.png", 200, 60, 0.9},
         {"p1ointment.png", 340, 117, 1},
         {"scissors_icon.png", 480, 119, 1},
         {"eye-lash-box.png", 640, 100, 1}},
        {{"syringe.png", 96, 122, 1},
         {"p2_laser_icon.png", 270, 55, 1},
         {"p2_ointmentpanel.png", 436, 110, 1},
         {"p2_pimpals_remover_icon.png", 617, 107, 1}},
        {{"p2_buds_icon.png", 291, 157, 1}, {"syringe.png", 571, 117, 1}},
        {{"tissueBox.png", 120, 170, 1},
         {"syringe.png", 290, 154, 1},
         {"pencil_icon.png", 490, 154, 1},
         {"towel_icon.png", 660, 154, 1}},
        {{"boul_part_up.png", 71, 118, 1},
         {"cotton_use.png", 267, 117, 1},
         {"knaif_icon.png", 475, 96, 1},
         {"syringe.png", 668, 107, 1}},
        {{"needleThread2.png", 267, 117, 1}, {"injury_tap.png", 475, 96, 1}},
        {{"cotton_use.png", 103, 140, 1},
         {"knaif_icon.png", 280, 150, 1},
         {"p4scissor_icon.png", 469, 170, 1},
         {"p4scissor_icon.png", 654, 170, 1}},
        {{"tweezers_icon.png", 123, 130, 1},
         {"ointment_icon.png", 373, 140, 1},
         {"nose_tool_icon.png", 634, 132, 1}},
        {{"needleThread1.png", 103, 170, 1},
         {"ointment.png", 260, 180, 1},
         {"4nose_tool_icon.png", 454, 172, 1},
         {"Bandaids-box.png", 644, 172, 1}},
    };
    for (const auto& shelf : shelves)
        for (size_t i = 0; i < shelf.size(); ++i) {
            Box b = box_of(shelf[i].name, shelf[i].x, shelf[i].y, shelf[i].scale);
            EXPECT_GE(b.x0, -12) << shelf[i].name << " leaves the screen";
            EXPECT_LE(b.x1, 768 + 12) << shelf[i].name << " leaves the screen";
            EXPECT_LE(b.y1 - b.y0, 230) << shelf[i].name << " is taller than the shelf row";
            for (size_t j = 0; j < shelf.size(); ++j)
                if (i != j) {
                    EXPECT_FALSE(contains(box_of(shelf[j].name, shelf[j].x, shelf[j].y, shelf[j].scale),
                                          shelf[i].x, shelf[i].y))
                        << "a tap on the middle of " << shelf[i].name << " also hits " << shelf[j].name;
                }
        }
}

// A tool follows the finger (at an offset) but only while the finger stays in an allowed band; its
// box must meet the target for some finger position in that band, with room to spare.
TEST(Placement, DraggedToolsCanReachTheirTargets) {
    struct Reach {
        const char* what;
        const char* tool;
        double scale;
        double finger_x_min, finger_x_max; // allowed finger band along x
        double y;                          // tool centre y
        Box target;
    };
    const double room = 30; // finger travel in which the tool meets its target
    const std::vector<Reach> cases = {
        // The lamps follow the finger only right of x = 500 and must meet a hidden 50 x 50 target.
        {"eye lamp", "p1light_off.png", 1, 500, 768, 651, box_of("hidden.png", 200, 651)},
        {"lips lamp", "light_off.png", 1, 500, 768, 431, box_of("hidden.png", 146, 431)},
        {"nose lamp", "light_off.png", 1, 500, 768, 651, box_of("hidden.png", 405, 651)},
        // The eye pencil, at the finger, must meet its hidden mark target while the finger is right of 440.
        {"eye pencil", "p1pencil.png", 1, 440, 768, 620, box_of("hidden.png", 400, 620)},
    };
    for (const auto& c : cases) {
        const ManifestEntry* e = find_entry(c.tool);
        ASSERT_NE(e, nullptr) << c.what;
        double reach_min = c.finger_x_min, reach_max = c.finger_x_min;
        for (double x = c.finger_x_min; x <= c.finger_x_max; x += 1)
            if (meets(box_of(c.tool, x, c.y, c.scale), c.target)) reach_max = x;
        EXPECT_GE(reach_max - reach_min, room) << c.what << ": " << c.tool << " meets its target only within "
                                               << reach_max - reach_min << " points of finger travel";
    }
    // Pencils set on their line, turned tip down, must reach down to the line's box.
    struct Down {
        const char* what;
        const char* tool;
        double tool_y;
        const char* line;
        double line_y, line_scale;
    };
    for (const Down& d :
         std::vector<Down>{{"eye pencil on the line", "p1pencil.png", 730, "p1_line_3.png", 640, 0.9},
                           {"nose pencil on the line", "pencil_icon.png", 730, "p4_line.png", 580, 0.5},
                           {"lips pencil on the line", "pencil.png", 515, "line.png", 416, 0.45}}) {
        Box tool = box_of(d.tool, 400, d.tool_y), line = box_of(d.line, 400, d.line_y, d.line_scale);
        EXPECT_LE(tool.y0, line.y1) << d.what;
    }
}

TEST(Placement, RoundFadeIrisClosesAtOneAndClearsTheWindowAtSeventeen) {
    const ManifestEntry* iris = find_entry("round_fade_iris.png");
    ASSERT_NE(iris, nullptr);
    EXPECT_GE(iris->width, 1024);
    EXPECT_GE(iris->height, 1024);
    double hole = iris->params.value("hole_radius", 0.0);
    double half_diagonal = std::hypot(384.0, 512.0);
    EXPECT_GT(hole * 17, half_diagonal) << "at scale 17 the hole must show the whole window";
    EXPECT_LT(hole, 64) << "at scale 1 the hole must be a small dot";
}

TEST(Placement, LevelButtonsDoNotOverlap) {
    const double at[4][2] = {{343, 112}, {453, 409}, {453, 618}, {353, 805}};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_FALSE(meets(box_of("level_btn_" + std::to_string(i + 1) + ".png", at[i][0], at[i][1]),
                               box_of("level_btn_" + std::to_string(j + 1) + ".png", at[j][0], at[j][1])))
                << i + 1 << " and " << j + 1;
}
