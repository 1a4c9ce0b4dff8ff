/*
 * Drives a hint node through stepped time and checks the two pictures it owns, a hand and a round
 * marker. Each test starts one hint operation, steps to moments just before and just after an
 * expected change, and reads position, opacity, scale and running actions. Showing a hint moves a
 * picture out of its parking place, and hiding it parks the picture again, transparent and without
 * actions. Hand hints replace each other, so a later call must end the earlier motion. The icon
 * operations work on nodes that the caller passes in.
 */
#include "ComponentTestKit.h"

#include "components/HintAnimation.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

using engine::Vec2;

namespace {

class HintAnimationTest : public comptest::ComponentTest {
protected:
    // The node must exist before its pictures are asked for. A failed ASSERT here also keeps the
    // test body from running with null pointers.
    void SetUp() override {
        ComponentTest::SetUp();
        hints = HintAnimation::create();
        ASSERT_TRUE(hints);
        scene->addChild(hints);
        hand = hints->getHintHand();
        marker = hints->getRoundHint();
    }
    // This reference keeps the hint node alive; the two raw pointers below refer to its children
    // and hold no reference of their own.
    engine::RefPtr<HintAnimation> hints;
    engine::Sprite* hand = nullptr;
    engine::Sprite* marker = nullptr;
};

TEST_F(HintAnimationTest, SetUpParksBothPicturesTransparent) {
    EXPECT_TRUE(hints->isTouchEnabled());
    ASSERT_EQ(hints->getChildrenCount(), 2u);
    EXPECT_EQ(hints->getChildren()[0].get(), hand);
    EXPECT_EQ(hints->getChildren()[1].get(), marker);
    for (engine::Sprite* s : {hand, marker}) {
        EXPECT_EQ(s->getPosition(), (Vec2{1000000, 1000000}));
        EXPECT_EQ(s->getOpacity(), 0);
        EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
    }
}

TEST_F(HintAnimationTest, RoundHintStaysInvisibleDuringItsDelayWhileItAlreadyPulses) {
    hints->RoundHint({200, 300}, 1.0f);
    EXPECT_EQ(marker->getPosition(), (Vec2{200, 300}));
    EXPECT_EQ(marker->getLocalZOrder(), 100000);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_FLOAT_EQ(marker->getScaleX(), 0.0f);
    // The first growth goes from 0 to 0.3 in 0.5 s, so 0.25 s gives 0.15. The marker pulses unseen
    // because only its fade waits for the delay.
    step(0.25);
    EXPECT_EQ(marker->getOpacity(), 0);
    EXPECT_NEAR(marker->getScaleX(), 0.15f, 1e-3) << "the pulse runs from the start";
    step(0.76); // past the delay and the 0.01 s fade
    EXPECT_EQ(marker->getOpacity(), 255);
    // The pulse keeps going for ever: 0.3 and 0.8 alternate every 0.51 s.
    step(0.5);
    EXPECT_GT(marker->getNumberOfRunningActions(), 0u);

    hints->HideRoundHint();
    EXPECT_EQ(marker->getPosition(), HintAnimation::kParked);
    EXPECT_EQ(marker->getOpacity(), 0);
    EXPECT_EQ(marker->getNumberOfRunningActions(), 0u);
}

TEST_F(HintAnimationTest, RoundHintWithoutDelayShowsAtOnceAndPulsesBetweenItsScales) {
    hints->RoundHint({10, 10}, 0);
    step(0.02);
    EXPECT_EQ(marker->getOpacity(), 255);
    // The steps add up to 0.50 s, the end of the first growth. Another 0.51 s brings the larger
    // scale.
    step(0.48);
    EXPECT_NEAR(marker->getScaleX(), 0.3f, 1e-3);
    step(0.51);
    EXPECT_NEAR(marker->getScaleX(), 0.8f, 1e-3);
}

TEST_F(HintAnimationTest, IconOperationsStopEveryOtherActionOnTheNode) {
    struct Case {
        const char* name;
        void (HintAnimation::*op)(engine::Node*);
        float scaleAfter0_3; // scale x 0.3 s after the call
        bool keepsRunning;
    };
    const Case cases[] = {
        {"setScalingEffect", &HintAnimation::setScalingEffect, 1.1f, true},
        {"StopScalingEffect", &HintAnimation::StopScalingEffect, 1.0f, false},
        {"ToolPut", &HintAnimation::ToolPut, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto icon = engine::Sprite::create();
        scene->addChild(icon);
        // Left running, these actions would have moved the icon 30 points and turned it 27 degrees
        // after 0.3 s. The zeros below therefore prove that they were stopped.
        icon->setScale(2.5f);
        icon->runAction(engine::MoveBy::create(5.0f, {500, 0}));
        icon->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90)));
        (hints.get()->*c.op)(icon.get());
        EXPECT_FLOAT_EQ(icon->getScaleX(), 1.0f);
        step(0.3);
        EXPECT_EQ(icon->getPositionX(), 0.0f) << "the move was stopped";
        EXPECT_EQ(icon->getRotation(), 0.0f) << "the spin was stopped";
        EXPECT_NEAR(icon->getScaleX(), c.scaleAfter0_3, 1e-4);
        // A little time beyond 0.3 s lets a finite sequence such as ToolPut end and leave the
        // node, while the scaling effect goes on.
        step(0.01);
        EXPECT_EQ(icon->getNumberOfRunningActions() > 0, c.keepsRunning);
    }
}

TEST_F(HintAnimationTest, ToolPutSquashesThenSettles) {
    auto tool = engine::Sprite::create();
    scene->addChild(tool);
    // Width and height change in opposite directions, one pose every 0.1 s: 1.1 by 0.9, then 0.9
    // by 1.1, then back to 1 by 1.
    hints->ToolPut(tool.get());
    step(0.1);
    EXPECT_NEAR(tool->getScaleX(), 1.1f, 1e-4);
    EXPECT_NEAR(tool->getScaleY(), 0.9f, 1e-4);
    step(0.1);
    EXPECT_NEAR(tool->getScaleX(), 0.9f, 1e-4);
    EXPECT_NEAR(tool->getScaleY(), 1.1f, 1e-4);
    step(0.1);
    EXPECT_NEAR(tool->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(tool->getScaleY(), 1.0f, 1e-4);
}

TEST_F(HintAnimationTest, OneWayHintStrokesWithTheOffsetAndCountMinusOneRepeatsOn) {
    // Both ends of the stroke are shifted by 50 in x, so (100, 200) to (300, 400) becomes (150,
    // 200) to (350, 400). The tolerance of 3 below covers 0.01 s of travel, which is 2 points.
    hints->OneWayHintAnimation(0.5f, 100, 200, 300, 400, -1, 1);
    EXPECT_EQ(hand->getPosition(), (Vec2{150, 200}));
    step(0.49);
    EXPECT_EQ(hand->getOpacity(), 0);
    step(0.02);
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_TRUE(hand->isVisible());
    step(0.5);
    EXPECT_NEAR(hand->getPositionX(), 250, 3);
    EXPECT_NEAR(hand->getPositionY(), 300, 3);
    step(0.48);
    EXPECT_NEAR(hand->getPositionX(), 350, 3);
    EXPECT_NEAR(hand->getPositionY(), 400, 3);
    step(0.05);
    EXPECT_FALSE(hand->isVisible()) << "hidden while it jumps back";
    EXPECT_EQ(hand->getPosition(), (Vec2{150, 200}));
    step(0.2);
    EXPECT_TRUE(hand->isVisible());
    // A thousand strokes later it still runs.
    for (int i = 0; i < 100; ++i)
        step(12.0);
    // The loop adds 1200 s, and a stroke with its pause takes 1.2 s.
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    // The next hint operation replaces it.
    hints->BlinkHint({5, 5});
    EXPECT_EQ(hand->getPosition(), (Vec2{5, 5}));
    step(5.0);
    EXPECT_EQ(hand->getPosition(), (Vec2{5, 5}));
}

TEST_F(HintAnimationTest, OneWayHintWithACountStopsAfterItsStrokes) {
    hints->OneWayHintAnimation(0, 0, 0, 100, 0, 2, 1);
    step(0.01);
    // Two strokes of 1.2 s and a small margin. The hand ends at its shifted starting point, not at
    // the target.
    step(2 * 1.2 + 0.05);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hand->getPosition(), (Vec2{50, 0}));
}

TEST_F(HintAnimationTest, TwoWayHintGoesThereAndBackWithoutOffset) {
    hints->TwoWayHintAnimation(0, 100, 100, 200, 100, 100, 1);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), (Vec2{100, 100}));
    step(0.01);
    step(1.0);
    EXPECT_NEAR(hand->getPositionX(), 200, 2);
    EXPECT_EQ(hand->getPositionY(), 100);
    step(1.0);
    EXPECT_NEAR(hand->getPositionX(), 100, 2);
}

TEST_F(HintAnimationTest, BlinkHintFadesInAndOutForEverAndHideHintParksTheHand) {
    hints->OneWayHintAnimation(0, 0, 0, 100, 0, -1, 1);
    hints->BlinkHint({40, 50});
    // Opacity is full at 0.5 s and zero at 1.3 s. At 1.75 s it is half way up again, 0.25 s into
    // the next 0.5 s fade.
    step(0.5);
    EXPECT_EQ(hand->getOpacity(), 255);
    step(0.5 + 0.3);
    EXPECT_EQ(hand->getOpacity(), 0);
    step(0.2 + 0.25);
    EXPECT_NEAR(hand->getOpacity(), 127, 2);
    hints->HideHint();
    EXPECT_EQ(hand->getPosition(), HintAnimation::kParked);
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

TEST_F(HintAnimationTest, TouchesOnlyRecordThePoint) {
    touchBegan({123, 456});
    EXPECT_EQ(hints->getTouchPoint(), (Vec2{123, 456}));
    touchMoved({124, 457});
    touchEnded({125, 458});
    EXPECT_EQ(hints->getTouchPoint(), (Vec2{125, 458}));
    EXPECT_EQ(hand->getPosition(), (Vec2{1000000, 1000000}));
}

} // namespace
