/*
 * Checks how a character moves by itself and answers touches. Blinking and breathing run from
 * creation, while a touch end starts the timers "Clock" and "Idle_Expression". The idle timer
 * makes the eyes glance aside every 5 s; the clock counts seconds and at 15 stops both timers and
 * starts a bored look-around that ends sad. A new touch resets the count, and isIdleAllowed()
 * holds back idle looks while a finger is down or an expression is playing. Sleeping ends the
 * expression timers and blinking but leaves breathing and eye tracking.
 */
#include "ComponentTestKit.h"

#include "components/Main_Character.h"

#include <cmath>

using engine::Vec2;

namespace {

class Main_CharacterTest : public comptest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // Phase 2 lets a touch end start the idle timers; phase 1 does not.
        Runnnig_View = 2;
    }
    engine::RefPtr<Main_Character> make() {
        auto c = Main_Character::create();
        EXPECT_TRUE(c);
        scene->addChild(c, 1);
        return c;
    }
    // Compares exactly, without tolerance, so it is true only when both eyeballs have fully
    // arrived.
    static bool atHome(const Main_Character& c) {
        return c.leftEyeball()->getPosition() == c.leftEyeballHome() &&
               c.rightEyeball()->getPosition() == c.rightEyeballHome();
    }
};

TEST_F(Main_CharacterTest, AssemblesPictureSetOneInTwoBreathingLayers) {
    // Creation must overwrite this with 1, whatever was chosen before.
    CharacterNo = 3;
    auto c = make();
    EXPECT_EQ(CharacterNo, 1);
    EXPECT_TRUE(c->isTouchEnabled());
    EXPECT_TRUE(c->isIdleAllowed());
    ASSERT_EQ(c->getChildrenCount(), 2u);
    EXPECT_EQ(c->getChildren()[0].get(), c->bodyLayer());
    EXPECT_EQ(c->getChildren()[1].get(), c->headLayer());
    EXPECT_EQ(c->bodyLayer()->getLocalZOrder(), 2);
    EXPECT_EQ(c->bodyLayer()->getChildrenCount(), 2u);
    EXPECT_EQ(c->headLayer()->getChildrenCount(), 12u);
    EXPECT_EQ(c->leftEyeballHome(), (Vec2{270.26f, 630.87f}));
    EXPECT_EQ(c->rightEyeballHome(), (Vec2{489.85f, 630.87f}));
    EXPECT_EQ(c->eyeCloseSprite()->getLocalZOrder(), 2);
    EXPECT_FALSE(c->eyeCloseSprite()->isVisible());
    EXPECT_TRUE(c->eyelashSprite()->isVisible());
    // The idle timers wait for the first touch end.
    EXPECT_FALSE(c->isScheduled("Clock"));
    EXPECT_FALSE(c->isScheduled("Idle_Expression"));
    EXPECT_TRUE(c->isScheduled("Breathing"));
}

TEST_F(Main_CharacterTest, BlinksForPointThreeSecondsEveryFivePointThree) {
    auto c = make();
    step(4.99);
    EXPECT_FALSE(c->eyeCloseSprite()->isVisible());
    step(0.02);
    EXPECT_TRUE(c->eyeCloseSprite()->isVisible());
    EXPECT_FALSE(c->eyelashSprite()->isVisible());
    step(0.3);
    EXPECT_FALSE(c->eyeCloseSprite()->isVisible());
    EXPECT_TRUE(c->eyelashSprite()->isVisible());
    // The steps add up to 10.31 s, just past the second closing at 5.3 + 5.0 = 10.3 s.
    step(5.0);
    EXPECT_TRUE(c->eyeCloseSprite()->isVisible()) << "again at 10.6 s";
}

TEST_F(Main_CharacterTest, BreathesEveryThreeSeconds) {
    auto c = make();
    // The first breath starts at 3 s. It lifts both layers by 3 points in one second and lowers
    // them in the next.
    step(3.0);
    step(1.0);
    EXPECT_NEAR(c->headLayer()->getPositionY(), 3.0f, 1e-3);
    EXPECT_NEAR(c->bodyLayer()->getPositionY(), 3.0f, 1e-3);
    step(1.0);
    EXPECT_NEAR(c->headLayer()->getPositionY(), 0.0f, 1e-3);
}

TEST_F(Main_CharacterTest, EyesFollowTheFingerAndGoHomeOnRelease) {
    auto c = make();
    // Each axis follows the sign of the finger's offset from the centre, but the shift does not
    // grow with distance: 200 points away gives 1.2, and 100 points away gives 1.7.
    touchBegan({584, 312}); // centre + (200, −200)
    EXPECT_NEAR(c->leftEyeball()->getPositionX(), 270.26f + 1.2f, 1e-3);
    EXPECT_NEAR(c->leftEyeball()->getPositionY(), 630.87f - 1.2f, 1e-3);
    touchMoved({484, 612}); // centre + (100, 100)
    EXPECT_NEAR(c->rightEyeball()->getPositionX(), 489.85f + 1.7f, 1e-3);
    EXPECT_NEAR(c->rightEyeball()->getPositionY(), 630.87f + 1.7f, 1e-3);
    // The capture must exist before the touch ends, because that is when the line is logged.
    testsupport::LogCapture log;
    touchEnded({484, 612});
    EXPECT_EQ(log.count("POSX*484.000000,POSY*612.000000"), 1);
    step(0.2);
    EXPECT_TRUE(atHome(*c));
}

TEST_F(Main_CharacterTest, TouchEndStartsClockAndIdleOutsideTheEyePhase) {
    struct Case {
        int phase;
        bool sleeping;
        bool timers;
    };
    // Only the first case may start the timers: phase 1 refuses them, and so does a sleeping
    // character even in another phase.
    for (const Case& k : {Case{2, false, true}, Case{1, false, false}, Case{3, true, false}}) {
        SCOPED_TRACE(k.phase);
        Runnnig_View = k.phase;
        auto c = make();
        if (k.sleeping) c->Sleeping_Expression();
        tap({100, 100});
        EXPECT_EQ(c->isScheduled("Clock"), k.timers);
        EXPECT_EQ(c->isScheduled("Idle_Expression"), k.timers);
        EXPECT_TRUE(c->isIdleAllowed()) << "set in every case";
        c->removeFromParent();
    }
}

TEST_F(Main_CharacterTest, IdleLookEveryFiveSecondsThenBoredAfterFifteen) {
    auto c = make();
    tap({384, 512});
    // Gives the eyeballs time to return from following the tap, so that the glance is measured
    // from home.
    step(0.2);
    const float home = c->leftEyeballHome().x;
    // Idle at 5 s: both eyeballs glance 9 points aside for 1.5 s.
    step(4.8);
    frames(12);
    EXPECT_FALSE(c->isIdleAllowed());
    // The glance may go to either side, hence the absolute value.
    EXPECT_NEAR(std::fabs(c->leftEyeball()->getPositionX() - home), 9.0f, 1e-3);
    step(1.8);
    EXPECT_TRUE(c->isIdleAllowed()) << "ResetToNormal after 1.8 s";
    EXPECT_NEAR(c->leftEyeball()->getPositionX(), home, 1e-3);
    // 0.2 + 4.8 + 0.2 (twelve frames) + 1.8 make 7 s since the touch ended. A glance does not
    // disturb the clock.
    EXPECT_EQ(c->clockCount(), 7);

    // 15 s after the touch end: bored; the idle and clock timers stop.
    advance(15.0 - 7.0 - 0.05);
    EXPECT_EQ(c->clockCount(), 14);
    advance(0.1);
    EXPECT_EQ(c->clockCount(), 15);
    EXPECT_FALSE(c->isScheduled("Clock"));
    EXPECT_FALSE(c->isScheduled("Idle_Expression"));
    EXPECT_FALSE(c->isIdleAllowed());
    // Look-around: −9 and back, +9 and back (0.2 + 1.5 + 0.2 each), 1.0, home in 0.2, then 1.0 and sad
    // (eyes 5 lower).
    advance(0.25);
    EXPECT_NEAR(c->rightEyeball()->getPositionX(), c->rightEyeballHome().x - 9, 1e-3);
    EXPECT_NEAR(c->leftEyeball()->getPositionX(), c->leftEyeballHome().x - 9, 1e-3);
    // Counted from boredom at 15 s, the checks fall at 0.3, 2.3, 5.3 and 6.3 s. The second glance
    // arrives at 2.1 s and ends at 3.8 s; the pause and the way home end at 5.0 s, and sadness
    // comes at 6.0 s.
    advance(2.0);
    EXPECT_NEAR(c->rightEyeball()->getPositionX(), c->rightEyeballHome().x + 9, 1e-3);
    advance(3.0);
    EXPECT_TRUE(atHome(*c));
    advance(1.0);
    EXPECT_NEAR(c->rightEyeball()->getPositionY(), c->rightEyeballHome().y - 5, 1e-3);
    EXPECT_NEAR(c->leftEyeball()->getPositionY(), c->leftEyeballHome().y - 5, 1e-3);
    step(30.0);
    EXPECT_EQ(c->clockCount(), 15) << "timers stay off until the next touch end";
}

TEST_F(Main_CharacterTest, KeepingTouchingNeverGetsBored) {
    auto c = make();
    // A minute passes in all, but each tap starts the count again, and 10 s are too short to reach
    // 15.
    for (int i = 0; i < 6; ++i) {
        tap({384, 512});
        step(10.0);
        EXPECT_LT(c->clockCount(), 15);
    }
    EXPECT_TRUE(c->isScheduled("Clock"));
    // A touch that begins resets the count and stops the clock until it ends.
    touchBegan({384, 512});
    EXPECT_EQ(c->clockCount(), 0);
    EXPECT_FALSE(c->isScheduled("Clock"));
    EXPECT_FALSE(c->isIdleAllowed());
    // Longer than the idle interval of 5 s, so a look would have come if the finger did not block
    // it.
    step(6.0);
    EXPECT_FALSE(c->isIdleAllowed()) << "idle looks are blocked while the finger is down";
    EXPECT_EQ(c->clockCount(), 0);
}

TEST_F(Main_CharacterTest, ReschedulingIdleKeepsItsPendingTime) {
    auto c = make();
    tap({384, 512});
    step(4.0);
    tap({384, 512}); // 1 s before the idle look; the look still comes at 5 s
    step(0.2);
    // With the eyes home at 4.2 s, any shift seen after 5 s comes from the idle look and not from
    // the second tap.
    EXPECT_TRUE(atHome(*c));
    step(0.85);
    frames(2);
    EXPECT_FALSE(atHome(*c)) << "the look came at 5 s, not 5 s after the second tap";
}

TEST_F(Main_CharacterTest, SadAndNormalExpressions) {
    auto c = make();
    // An odd scale is left behind to show that the expression also resets the size.
    c->leftEyeball()->setScale(2.0f);
    c->Sad_Expression();
    EXPECT_FALSE(c->isIdleAllowed());
    EXPECT_FLOAT_EQ(c->leftEyeball()->getScaleX(), 1.0f);
    EXPECT_EQ(c->leftEyeball()->getPosition(), c->leftEyeballHome() - Vec2(0, 5));
    EXPECT_EQ(c->rightEyeball()->getPosition(), c->rightEyeballHome() - Vec2(0, 5));
    c->scheduleExpressionOnce("Normal_Expression", 1.0f);
    step(1.01);
    EXPECT_TRUE(atHome(*c));
    // The eyes are home at once, but idle looks stay blocked for another 1.8 s.
    EXPECT_FALSE(c->isIdleAllowed());
    step(1.8);
    EXPECT_TRUE(c->isIdleAllowed());
}

TEST_F(Main_CharacterTest, SleepingIsFinalForTheCharactersOwnTimers) {
    auto c = make();
    // Starts the idle timers and queues an expression first, so that sleeping has something to
    // cancel.
    tap({384, 512});
    c->scheduleExpressionOnce("Normal_Expression", 1.0f);
    c->Sleeping_Expression();
    EXPECT_TRUE(c->isSleeping());
    for (const char* key : {"Clock", "Idle_Expression", "Normal_Expression", "Sad_Expression"})
        EXPECT_FALSE(c->isScheduled(key)) << key;
    EXPECT_TRUE(c->eyeCloseSprite()->isVisible());
    EXPECT_FALSE(c->eyelashSprite()->isVisible());
    EXPECT_EQ(c->eyeCloseSprite()->getNumberOfRunningActions(), 0u);
    // Covers two blink periods of 5.3 s; a blink loop still alive would have opened the eyes by
    // now.
    step(12.0);
    EXPECT_TRUE(c->eyeCloseSprite()->isVisible()) << "no more blinking";
    EXPECT_FALSE(c->eyelashSprite()->isVisible());
    // The eyeballs still follow the finger, but the idle timers never come back.
    touchBegan({584, 512});
    EXPECT_NEAR(c->leftEyeball()->getPositionX(), 270.26f + 1.2f, 1e-3);
    touchEnded({584, 512});
    EXPECT_FALSE(c->isScheduled("Clock"));
    EXPECT_FALSE(c->isScheduled("Idle_Expression"));
    EXPECT_TRUE(c->isScheduled("Breathing"));
}

TEST_F(Main_CharacterTest, TouchResetsTheLipsPicture) {
    comptest::writePicture(assets.path(), "char_lips.png", 40, 20);
    // The two pictures differ in size, so the content size tells which one the lips show after the
    // touch.
    comptest::writePicture(assets.path(), "other_lips.png", 80, 30);
    auto c = make();
    c->lipsSprite()->setTexture("other_lips.png");
    touchBegan({1, 1});
    ASSERT_NE(c->lipsSprite()->getTexture(), nullptr);
    EXPECT_EQ(c->lipsSprite()->getContentSize(), (engine::Size{40, 20}));
}

} // namespace
