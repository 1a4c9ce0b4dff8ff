// What the player sees where the art is composed: every row of a big progress board (a tool's
// picture and the checkbox its tick drops into) lies on the board's white paper, and the patient's
// headband and clip are not cut off by the fringe drawn over them.

#include "tests/assets/AssetFiles.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

using namespace asset_test;

TEST(BoardArt, EveryRowLiesOnThePaper) {
    // A row as the board recipe draws it: a 56-point checkbox at the tick point and the tool's
    // 76-point picture 14 points left of it; the test looks 6 points beyond each corner.
    const double box = 56, icon = 76, gap = 14, beyond = 6;
    int boards = 0;
    for (const auto& e : manifest()) {
        if (e.recipe != "board") continue;
        ++boards;
        auto image = engine::Image::load(asset_dir() + "/" + e.name);
        ASSERT_TRUE(image.has_value()) << e.name;
        const auto at = e.params["at"];
        const double left = at[0].get<double>() - e.width / 2.0, top = at[1].get<double>() + e.height / 2.0;
        for (const auto& row : e.params["rows"]) {
            const double x = row["at"][0].get<double>(), y = row["at"][1].get<double>();
            const double x0 = x - box / 2 - gap - icon - beyond, x1 = x + box / 2 + beyond;
            const double y0 = y - icon / 2 - beyond, y1 = y + icon / 2 + beyond;
            for (double cx : {x0, x1})
                for (double cy : {y0, y1}) {
                    const int px = static_cast<int>(cx - left), py = static_cast<int>(top - cy);
                    ASSERT_TRUE(px >= 0 && px < image->width && py >= 0 && py < image->height)
                        << e.name << ": the row at " << x << "," << y << " leaves the picture";
                    const auto c = image->pixel(px, py);
                    EXPECT_TRUE(c.r > 240 && c.g > 240 && c.b > 240 && c.a == 255)
                        << e.name << ": the row at " << x << "," << y << " is off the paper at " << cx << ","
                        << cy;
                }
        }
    }
    EXPECT_EQ(boards, 4);
}

TEST(PatientArt, FringeDrawnOverTheHairLeavesHeadbandAndClipWhole) {
    // Both pictures at scale 1, centred at their places in the patient's head.
    struct Placed {
        const char* name;
        double x, y;
    };
    const Placed hair{"ch1_hair_1.png", 370.11, 849.37}, fringe{"ch1_up.png", 375.08, 776.54};
    auto hairImage = engine::Image::load(asset_dir() + "/" + hair.name);
    auto fringeImage = engine::Image::load(asset_dir() + "/" + fringe.name);
    ASSERT_TRUE(hairImage.has_value() && fringeImage.has_value());
    const double hairLeft = hair.x - hairImage->width / 2.0, hairTop = hair.y + hairImage->height / 2.0;
    const double fringeLeft = fringe.x - fringeImage->width / 2.0,
                 fringeTop = fringe.y + fringeImage->height / 2.0;
    int bandPixels = 0, covered = 0;
    for (int py = 0; py < hairImage->height; ++py)
        for (int px = 0; px < hairImage->width; ++px) {
            const auto c = hairImage->pixel(px, py);
            // The rose band and the white clip; the brown hair, its shine and the outlines are darker.
            if (c.a < 200 || c.r <= 200 || (c.g <= 150 && c.b <= 100)) continue;
            ++bandPixels;
            const int fx = static_cast<int>(hairLeft + px + 0.5 - fringeLeft);
            const int fy = static_cast<int>(fringeTop - (hairTop - py - 0.5));
            if (fx < 0 || fx >= fringeImage->width || fy < 0 || fy >= fringeImage->height) continue;
            if (fringeImage->pixel(fx, fy).a > 127) ++covered;
        }
    EXPECT_GT(bandPixels, 2000) << "the headband is drawn";
    EXPECT_EQ(covered, 0) << "pixels of the headband or clip lie under the fringe";
}
