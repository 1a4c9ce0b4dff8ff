/*
 * Checks how a layer is squeezed vertically to make room for a banner, given the global
 * ScalePixels. Three ways in are covered: at once at start, animated when the IsScaleWithAnimation
 * flag is pending, and a fixed squeeze about the centre. In the first two the sign of ScalePixels
 * picks the edge that stays put, the top for zero and above, the bottom below zero. Both also
 * clear the flag, so one request is served once.
 */
#include "ScreenTestKit.h"

#include "components/BannerSqueeze.h"

#include "engine/scene/Layer.h"

namespace {

using screentest::ScreenTest;

// One room size and the state expected right after applyAtStart(). From zero up the scale is
// pixels / 100 with no upper limit, so 101 gives 1.01. Below zero it is -(pixels - 3) / 100, so
// -50 gives 0.53, and that branch alone logs "Done 1".
struct StartCase {
    float pixels;
    float anchorY;
    float scaleY;
    bool logsDone1;
};

void PrintTo(const StartCase& row, std::ostream* out) {
    *out << "room " << row.pixels << " px";
}

class SqueezeAtStart : public ScreenTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SqueezeAtStart, AnchorsAndScalesAtOnceLeavingScaleXAlone) {
    const StartCase c = GetParam();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    // A width scale other than 1, so that a call resetting it would be noticed.
    layer->setScaleX(0.7f);
    ScalePixels = c.pixels;
    // Raised beforehand to show that the start path takes the request too, leaving nothing for a
    // later applyPending() to animate.
    IsScaleWithAnimation = true;
    testsupport::LogCapture log;

    BannerSqueeze::applyAtStart(*layer);

    EXPECT_FLOAT_EQ(layer->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(layer->getAnchorPoint().y, c.anchorY);
    EXPECT_NEAR(layer->getScaleY(), c.scaleY, 1e-6);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 0.7f);
    EXPECT_FALSE(IsScaleWithAnimation.load());
    EXPECT_EQ(log.count("CALL INIT"), 1);
    EXPECT_EQ(log.count("My Scaleing Done 1"), c.logsDone1 ? 1 : 0);
    // Nothing is animated at start.
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, SqueezeAtStart,
                         ::testing::Values(StartCase{100, 1, 1.0f, false}, StartCase{101, 1, 1.01f, false},
                                           StartCase{50, 1, 0.5f, false}, StartCase{0, 1, 0.0f, false},
                                           StartCase{-50, 0, 0.53f, true}, StartCase{-49, 0, 0.52f, true},
                                           StartCase{-1, 0, 0.04f, true}));

// One room size and the end state of the animation. The log line tells the branches apart: "Done
// 4" from zero up, "Done 3" below zero.
struct AnimatedCase {
    float pixels;
    float anchorY;
    float scaleY;
    const char* logLine;
};

void PrintTo(const AnimatedCase& row, std::ostream* out) {
    *out << "room " << row.pixels << " px";
}

class SqueezeAnimated : public ScreenTest, public ::testing::WithParamInterface<AnimatedCase> {};

TEST_P(SqueezeAnimated, ScalesToTheNewRoomInHalfASecondAboutTheChosenEdge) {
    const AnimatedCase c = GetParam();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    // Both scales start away from their targets, so the halfway check can tell movement on either
    // axis.
    layer->setScale(0.8f, 0.9f);
    testsupport::LogCapture log;

    ScalePixels = c.pixels;
    IsScaleWithAnimation = true;
    ASSERT_TRUE(BannerSqueeze::applyPending(*layer, BannerSqueeze::Logging::On));
    EXPECT_FALSE(IsScaleWithAnimation.load());
    EXPECT_FLOAT_EQ(layer->getAnchorPoint().y, c.anchorY);
    EXPECT_EQ(log.count(c.logLine), 1);

    step(0.25);
    // Halfway in time is halfway in scale, so the motion is linear: for -50 the height is (0.9 +
    // 0.5) / 2 = 0.7, and the width, going from 0.8 to 1, is at 0.9.
    EXPECT_NEAR(layer->getScaleY(), (0.9f + c.scaleY) / 2, 1e-4);
    EXPECT_NEAR(layer->getScaleX(), 0.9f, 1e-4);
    step(0.25);
    EXPECT_NEAR(layer->getScaleY(), c.scaleY, 1e-5);
    // Unlike the start path, the animated one brings the width back to 1.
    EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f);
    // The anchored edge has not moved.
    const float edge = c.anchorY == 1 ? 1024.0f : 0.0f;
    // A point on the anchored edge must map to itself: y 1024 when the anchor is 1, y 0 when it is
    // 0.
    EXPECT_NEAR(layer->convertToWorldSpace({384, edge}).y, edge, 1e-3);
}

// The animated negative case uses −ScalePixels / 100, not the start's −(ScalePixels − 3) / 100.
INSTANTIATE_TEST_SUITE_P(Table, SqueezeAnimated,
                         ::testing::Values(AnimatedCase{101, 1, 1.01f, "My Scaleing Done 4"},
                                           AnimatedCase{100, 1, 1.0f, "My Scaleing Done 4"},
                                           AnimatedCase{0, 1, 0.0f, "My Scaleing Done 4"},
                                           AnimatedCase{-49, 0, 0.49f, "My Scaleing Done 3"},
                                           AnimatedCase{-50, 0, 0.5f, "My Scaleing Done 3"}));

TEST_F(ScreenTest, SqueezeWaitsForTheFlagAndLogsOnlyWhenAsked) {
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    testsupport::LogCapture log;
    ScalePixels = 40;
    IsScaleWithAnimation = false;
    // With the flag down the call returns false and starts no action, though ScalePixels holds a
    // new value.
    EXPECT_FALSE(BannerSqueeze::applyPending(*layer, BannerSqueeze::Logging::On));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);

    IsScaleWithAnimation = true;
    EXPECT_TRUE(BannerSqueeze::applyPending(*layer, BannerSqueeze::Logging::Off));
    // The shared beginning of the log lines is counted, so this covers both branches at once.
    EXPECT_EQ(log.count("My Scaleing"), 0);
    EXPECT_NE(layer->getActionByTag(BannerSqueeze::kActionTag), nullptr);
    // Once taken, the flag starts nothing more.
    EXPECT_FALSE(BannerSqueeze::applyPending(*layer, BannerSqueeze::Logging::Off));
    // Slightly more than the half second the scaling takes; 40 px then gives 0.4.
    advance(0.6);
    EXPECT_NEAR(layer->getScaleY(), 0.4f, 1e-5);
}

// For the same -50 the start path would give 0.53 and the animated one 0.5. The fixed squeeze
// gives 0.85 and leaves the anchor at 0.5, so the layer shrinks from top and bottom alike.
TEST_F(ScreenTest, FixedSqueezeIsAboutTheUnchangedCentre) {
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    ScalePixels = -50;
    BannerSqueeze::applyFixed(*layer);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(layer->getAnchorPoint().y, 0.5f);
    // The centre stays where it was.
    const engine::Vec2 centre = layer->convertToWorldSpace({384, 512});
    EXPECT_NEAR(centre.y, 512, 1e-3);
}

} // namespace
