/*
 * Checks how a screen size in pixels is sorted into a device class and, separately, whether that
 * size gets the uniform fit. Width and height are not interchangeable: the same two numbers
 * swapped can change the flags or the bottom room, so sizes are listed in the orientation they are
 * tested in.
 */
#include "shared/DeviceClass.h"

#include <gtest/gtest.h>

namespace {

// One screen size and the answer expected for it; i5 is compared with i5Height. No row sets both
// flags, and i5 is 44 only for portrait rows with isIphone5.
struct Row {
    int w, h;
    bool isIphone, isIphone5;
    int i5;
};

// Every row of the device table, both orientations, plus the named edge cases.
const Row kRows[] = {
    {320, 480, true, false, 0},    {640, 960, true, false, 0},
    {320, 568, false, true, 44},   {640, 1136, false, true, 44},
    {750, 1334, false, true, 44},  {1242, 2208, false, true, 44},
    {1536, 2048, false, false, 0}, {1536, 900, false, false, 0} /* landscape, unlisted */,
    {768, 2048, false, false, 0},  {1536, 1600, false, false, 0},
    {720, 1280, false, false, 0},  {1080, 1920, false, false, 0},
    {480, 800, true, false, 0},    {768, 1024, false, false, 0},
    {1000, 1000, true, false, 0},  {1000, 1001, false, false, 0},
    {1001, 1002, false, false, 0}, {600, 1024, false, false, 0},
    {600, 1000, true, false, 0},   {480, 320, true, false, 0},
    {960, 640, true, false, 0},    {568, 320, false, true, 0},
    {1136, 640, false, true, 0},   {1334, 750, false, true, 0},
    {2208, 1242, false, true, 0},  {800, 480, false, false, 0},
    {1024, 768, false, false, 0},  {2048, 1536, false, false, 0},
    {1920, 1080, false, false, 0}, {321, 480, true, false, 0},
    {640, 1137, false, false, 0},
};

TEST(DeviceClass, TableRows) {
    for (const Row& r : kRows) {
        // Names the size in a failure message, since the expectations alone don't tell which row
        // failed.
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        DeviceClass c = classifyDevice(r.w, r.h);
        EXPECT_EQ(c.isIphone, r.isIphone);
        EXPECT_EQ(c.isIphone5, r.isIphone5);
        EXPECT_EQ(c.i5Height, r.i5);
    }
}

TEST(DeviceClass, TallPortraitAndLandscapeDifferOnlyInBottomRoom) {
    EXPECT_EQ(classifyDevice(640, 1136).i5Height, 44);
    EXPECT_EQ(classifyDevice(1136, 640).i5Height, 0);
    EXPECT_TRUE(classifyDevice(1136, 640).isIphone5);
}

// Only shapes the table does not list and that are not the tablets' 3:4 (within 5 %) get the
// uniform fit.
TEST(DeviceClass, UniformFitForUnlistedShapes) {
    struct Case {
        int w, h;
        bool uniform;
    };
    // The tolerance is relative to 0.75: 800/1024 is 0.781, 4.2 % above, and stays out; 810/1024
    // is 0.791, 5.5 % above, and gets the fit. A turned tablet has 1024/768 = 1.33, so it counts
    // as unlisted. A zero size must give false.
    for (Case c : {Case{720, 1280, true}, Case{1080, 1920, true}, Case{1080, 2400, true},
                   Case{1440, 3200, true}, Case{768, 1024, false}, Case{1536, 2048, false},
                   Case{1200, 1600, false}, Case{800, 1024, false} /* 4.2 % off */,
                   Case{810, 1024, true} /* 5.5 % off */, Case{640, 1136, false}, Case{750, 1334, false},
                   Case{1242, 2208, false}, Case{320, 480, false}, Case{480, 800, false} /* small phone */,
                   Case{1136, 640, false}, Case{1024, 768, true} /* a turned tablet */, Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(needsUniformFit(c.w, c.h), c.uniform);
    }
}

} // namespace
