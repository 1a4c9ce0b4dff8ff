/*
 * Checks the arithmetic that turns a touch along a guide line into a progress figure, and the
 * curve that places the tool for that progress. No scene is opened: the fixture sets the screen
 * globals and a current director, then hands touches straight to strokeStep(). The rules differ in
 * axis and in whether their small-screen reference is scaled, and the table has a case for each
 * combination worked out by hand. onCurve() is tested apart from the fixture with its own table of
 * rungs.
 */
#include "components/DesignSpace.h"
#include "engine/director/Director.h"
#include "engine/render/ProgressTimer.h"
#include "scenes/framework/StrokeProgress.h"
#include "shared/GameState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NamedCases.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using treatment::StrokeAxis;
using treatment::StrokeRule;

// The nose's pencil: along y, its 320 × 480 reference scaled like the others.
constexpr StrokeRule kUpright{500, 1, 500, 1, 525, 1.94f, StrokeAxis::Y, true};
// The eye's pencil: along x, an absolute 320 × 480 reference.
constexpr StrokeRule kAcross{400, 0.7f, 166.66666f, 0.7f, 425, 1.54f};

// The expected progress is the whole part of the quotient: 51.5 gives 51 and 64.9 gives 64, so
// nothing is rounded up.
struct StrokeCase {
    const char* name;
    int width, height;
    bool tall;
    const StrokeRule* rule;
    engine::Vec2 touch;
    int progress;
};
void PrintTo(const StrokeCase& c, std::ostream* out) {
    *out << c.name;
}

class Stroke : public ::testing::TestWithParam<StrokeCase> {
protected:
    void SetUp() override {
        // The screen size and isIphone5 are globals, so they are reset first and then set for this
        // case; otherwise one row could inherit the tall flag of the row before.
        resetGameState();
        const StrokeCase& c = GetParam();
        My_ScreenSize = {static_cast<float>(c.width), static_cast<float>(c.height)};
        isIphone5 = c.tall;
        director.setFrameSize(static_cast<float>(c.width), static_cast<float>(c.height));
        engine::Director::setCurrent(&director);
    }
    void TearDown() override {
        // The current director is a global pointer to this fixture's member, so it is cleared
        // before the member is destroyed.
        engine::Director::setCurrent(nullptr);
        resetGameState();
    }
    engine::Director director;
};

// The bar shows the progress, the last place is the touch's along the rule's axis, and the two log
// lines say so, in that order.
TEST_P(Stroke, StepShowsTheProgressAndKeepsTheLastPlace) {
    const StrokeCase& c = GetParam();
    testsupport::LogCapture log;
    // The bar is made without a sprite, as only its percentage is read.
    auto bar = engine::ProgressTimer::create(nullptr);
    ASSERT_NE(bar, nullptr);
    // -1 is not a coordinate used in the table, so a match below shows that strokeStep() wrote the
    // value.
    float last = -1;
    EXPECT_EQ(treatment::strokeStep(*bar, c.touch, *c.rule, last), c.progress);
    EXPECT_EQ(bar->getPercentage(), static_cast<float>(c.progress));
    EXPECT_EQ(last, c.rule->axis == StrokeAxis::X ? c.touch.x : c.touch.y);
    const auto lines = log.lines();
    // Stops the test here if the count is wrong, because both entries are indexed next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " dis=" + std::to_string(c.progress));
    // rfind() with position 0 tests for a prefix: the line must begin with "current= ", and what
    // follows is not compared.
    EXPECT_EQ(lines[1].rfind("current= ", 0), 0u) << lines[1];
}

INSTANTIATE_TEST_SUITE_P(Devices, Stroke,
                         ::testing::Values(
                             // |625 − 525| / 1.94 = 51.5
                             StrokeCase{"upright_tablet", 768, 1024, false, &kUpright, {0, 625}, 51},
                             // sy 0.46875: |300 − 234.375| = 65.6 (an unscaled 500 would give 200)
                             StrokeCase{"upright_small", 320, 480, false, &kUpright, {0, 300}, 65},
                             // sy 1.109375: |600 − 554.6875| = 45.3
                             StrokeCase{"upright_tall", 640, 1136, true, &kUpright, {0, 600}, 45},
                             // |525 − 425| / 1.54 = 64.9; the touch's y plays no part
                             StrokeCase{"across_tablet", 768, 1024, false, &kAcross, {525, 900}, 64},
                             // |200 − 166.66666| = 33 (absolute: × sx would be 69), / 0.7 = 47.1
                             StrokeCase{"across_small", 320, 480, false, &kAcross, {200, 0}, 47}),
                         testsupport::ByName());

TEST(StrokeCurve, TheLastRungPassedPlacesTheTool) {
    resetGameState();
    // At this size the design scales are 1, so the expected points can be read directly from the
    // rungs.
    My_ScreenSize = {768, 1024};
    // A rung holds a limit, an x offset and a y. It applies once the progress is above its limit:
    // 71 still gives 500 + 8 at 730, while 72 gives 500 + 2 at 733. The first limit is -1 so that
    // progress 0 already has a rung.
    constexpr treatment::CurveRung rungs[] = {{-1, 8, 730}, {71, 2, 733}, {85, -8, 743}};
    EXPECT_EQ(treatment::onCurve(500, 0, rungs), engine::Vec2(508, 730));
    EXPECT_EQ(treatment::onCurve(500, 71, rungs), engine::Vec2(508, 730));
    EXPECT_EQ(treatment::onCurve(500, 72, rungs), engine::Vec2(502, 733));
    EXPECT_EQ(treatment::onCurve(500, 100, rungs), engine::Vec2(492, 743));
}

} // namespace
