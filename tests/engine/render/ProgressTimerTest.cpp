// Bar progress timers: the visible part of the unit square, and the clipped picture on screen.

#include "RenderFixtures.h"

#include "engine/render/ProgressTimer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace engine::testing;

// One row for visibleUnitRect(): the settings of a timer and the part of its picture that should
// show, as fractions of the picture with y pointing up. A rate of 1 lets the percentage govern
// that axis fully, and a rate of 0 leaves the axis whole.
struct SpanCase {
    const char* name;
    Vec2 midpoint, rate;
    float percentage;
    Rect expect;
};

TEST(ProgressTimerUnitRect, FollowsMidpointAndRate) {
    // On each axis the rows agree with a visible length of 1 - rate + rate x percentage / 100,
    // placed at midpoint x (1 - length). From the right at 30 %, the length is 0.3 and the start
    // is 1 x 0.7 = 0.7. At rate 0.5 and 0 %, the length is still 0.5.
    const SpanCase cases[] = {
        {"from the left", {0, 0.5f}, {1, 0}, 30, {0, 0, 0.3f, 1}},
        {"from the right", {1, 0.5f}, {1, 0}, 30, {0.7f, 0, 0.3f, 1}},
        {"from the bottom", {0, 0}, {0, 1}, 25, {0, 0, 1, 0.25f}},
        {"from the top", {0, 1}, {0, 1}, 25, {0, 0.75f, 1, 0.25f}},
        {"from the centre outwards", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
        {"both axes from the lower-left", {0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}},
        {"rate half: half the axis always shows", {0, 0}, {0.5f, 0}, 0, {0, 0, 0.5f, 1}},
        {"no rate: all shows", {0, 0}, {0, 0}, 0, {0, 0, 1, 1}},
        {"empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 1}},
        {"full", {0.3f, 0.8f}, {1, 1}, 100, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A sprite without a picture is enough, because the result is in fractions and nothing is
        // drawn. No renderer or texture cache is set up here.
        auto timer = ProgressTimer::create(Sprite::create());
        ASSERT_TRUE(timer);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        Rect r = timer->visibleUnitRect();
        // Compared with a tolerance, since values such as 0.7 come out of float arithmetic.
        EXPECT_NEAR(r.minX(), c.expect.minX(), 1e-5);
        EXPECT_NEAR(r.minY(), c.expect.minY(), 1e-5);
        EXPECT_NEAR(r.size.width, c.expect.size.width, 1e-5);
        EXPECT_NEAR(r.size.height, c.expect.size.height, 1e-5);
    }
}

// Values beyond either end are stored as the nearest limit, so getPercentage() stays within 0 to
// 100. A new timer is a bar unless told otherwise.
TEST(ProgressTimerUnitRect, PercentageIsClamped) {
    auto timer = ProgressTimer::create(Sprite::create());
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Bar);
}

// One drawn case. The flags name quadrants as seen on screen, while the midpoint has y pointing
// up: midpoint y = 0 keeps the bottom pair.
struct BarCase {
    const char* name;
    Vec2 midpoint, rate;
    // Which quadrants of the picture show at 50 %: top-left, top-right, bottom-left, bottom-right.
    bool tl, tr, bl, br;
};

// Draws a timer straight through the renderer, without a director or scene, and reads the pixels
// back. The test picture has a different colour in each quadrant, so a pixel tells both whether it
// is shown and which part of the picture it came from.
class ProgressTimerPixels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.renderer);
        ASSERT_TRUE(writePicture(fx.picturePath("bar.png"), 20, 20,
                                 [](int x, int y) { return quadrants(x, y, 20, 20); }));
    }
    // Clears to black, so clipped parts read as black. The transform flips y from design space to
    // image rows, and the pixels are read only once the frame has ended.
    Image drawTimer(ProgressTimer& timer) {
        fx.renderer->beginFrame(kBlack);
        timer.visit(*fx.renderer, fx.designToTarget());
        fx.renderer->endFrame();
        return fx.frame();
    }
    SceneFixture fx;
};

TEST_F(ProgressTimerPixels, HalfBarInFourDirectionsClipsThePicture) {
    const BarCase cases[] = {
        {"from the left", {0, 0.5f}, {1, 0}, true, false, true, false},
        {"from the right", {1, 1}, {1, 0}, false, true, false, true},
        {"from the bottom", {0, 0}, {0, 1}, false, false, true, true},
        {"from the top", {0, 1}, {0, 1}, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto timer = ProgressTimer::create(Sprite::create("bar.png"));
        ASSERT_TRUE(timer);
        EXPECT_EQ(timer->getContentSize(), Size(20, 20));
        timer->setPosition(32, 32); // covers pixels 22..42 both ways
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(50);
        Image img = drawTimer(*timer);
        // Each quadrant keeps its colour where it is: clipped, not squeezed.
        auto check = [&](int x, int y, bool shown, Color4B colour) {
            Color4B want = shown ? colour : kBlack;
            EXPECT_TRUE(near(img.pixel(x, y), want, 2))
                << "at (" << x << "," << y << ") got " << str(img.pixel(x, y)) << " want " << str(want);
        };
        // Samples along the diagonals from next to the centre seam (1) to near the outer edge (8).
        // A squeezed picture would show a wrong colour at some of these, even if the size of the
        // visible part were right.
        for (int d : {1, 4, 8}) {
            check(32 - d, 32 - d, c.tl, kRed);
            check(32 + d, 32 - d, c.tr, kGreen);
            check(32 - d, 32 + d, c.bl, kBlue);
            check(32 + d, 32 + d, c.br, kWhite);
        }
    }
}

TEST_F(ProgressTimerPixels, EmptyDrawsNothingAndFullDrawsAll) {
    auto timer = ProgressTimer::create(Sprite::create("bar.png"));
    timer->setPosition(32, 32);
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    // No percentage has been set yet, so this also checks that a new timer starts at 0.
    Image empty = drawTimer(*timer);
    EXPECT_EQ(empty.pixel(25, 25), kBlack);
    EXPECT_EQ(empty.pixel(39, 39), kBlack);
    timer->setPercentage(100);
    Image full = drawTimer(*timer);
    // (25, 25) lies in the top-left quadrant and (39, 39) in the bottom-right, so the full bar
    // reaches both ends in the right colours.
    EXPECT_EQ(full.pixel(25, 25), kRed);
    EXPECT_EQ(full.pixel(39, 39), kWhite);
}

TEST_F(ProgressTimerPixels, OpacityAndFlipOfTheSpriteApply) {
    auto sprite = Sprite::create("bar.png");
    // The flip is set on the sprite and the opacity on the timer, and both must reach the drawn
    // picture.
    sprite->setFlippedX(true);
    auto timer = ProgressTimer::create(sprite);
    timer->setPosition(32, 32);
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(50);
    // Over black, 128 of 255 leaves each full channel at 128, while the target itself stays
    // opaque.
    timer->setOpacity(128);
    Image img = drawTimer(*timer);
    // Flipped, the left half shows the picture's right half (green over white), at half opacity.
    EXPECT_TRUE(near(img.pixel(27, 27), {0, 128, 0, 255})) << str(img.pixel(27, 27));
    EXPECT_TRUE(near(img.pixel(27, 37), {128, 128, 128, 255})) << str(img.pixel(27, 37));
    // The right half stays clipped: the flip mirrors the picture inside the bar, not the side from
    // which the bar fills.
    EXPECT_EQ(img.pixel(37, 27), kBlack);
}

} // namespace
} // namespace engine
