/*
 * Plays the lips view of PS_File_2 on a director with virtual time, through touches, taps and the
 * back key. The needle is dragged to the wound, four stitches are tapped in, and that opens the
 * tape, which ends the phase. Progress is read from the scene's getters, from sounds counted by
 * file name, and from the shared Lip_Finish_Tool flags, where stitching sets 8 and the tape sets
 * 9. The helpers depend on that order, so tape() has to follow stitchAll().
 */
#include "tests/scenes/SceneTestKit.h"

#include "components/SettingPanel.h"
#include "scenes/PS_File_2.h"
#include "tests/support/SpritePicture.h"

#include <filesystem>

using engine::Vec2;

namespace {

using testsupport::pictureOf;

class Lips3Test : public scenetest::SceneTest {
protected:
    PS_File_2* openLips() { return openShelf<PS_File_2>(&PS_File_2::scene, 1.0); }
    Vec2 at(const PS_File_2* lips, Vec2 point) const { return onScreen(lips, point); }
    // The needle onto the wound (it follows 10 above the finger).
    void setNeedle(PS_File_2* lips) { drag(onScreen(lips->getNeedleIcon()), at(lips, {400, 420})); }
    // Taps the needle once per stitch and waits 0.55 s after each tap, because a tap during the
    // swing is ignored. With a shorter wait the loop would end with fewer than kStitches stitches
    // and flag 8 unset.
    void stitchAll(PS_File_2* lips) {
        setNeedle(lips);
        for (int i = 0; i < PS_File_2::kStitches; ++i) {
            tap(onScreen(lips->getNeedle()));
            advance(0.55);
        }
    }
    // The tape taken and laid on the wound in one move (50 above the finger).
    void tape(PS_File_2* lips) {
        // The touch takes hold only while the tape icon's rotation is 0, which the last stitch
        // brings about. Released at y 398, the tape itself lies at 448.
        touchBegan(onScreen(lips->getTapeIcon()));
        touchMoved(at(lips, {418, 398}));
        touchEnded(at(lips, {418, 398}));
    }
};

TEST_F(Lips3Test, TheTapeIsLockedByItsRotationNotByItsOpacity) {
    PS_File_2* lips = openLips();
    engine::Sprite* tapeIcon = lips->getTapeIcon();
    EXPECT_TRUE(tapeIcon->isVisible());
    // 360 degrees looks the same as 0 on screen, so the lock can be seen only by reading the
    // rotation.
    EXPECT_EQ(tapeIcon->getRotation(), 360);
    tapeIcon->setOpacity(255); // opacity does not open it
    touchBegan(onScreen(tapeIcon));
    EXPECT_FALSE(lips->isTapeHeld());
    EXPECT_EQ(played("PUT ON THE BANDADE .mp3"), 0);
    EXPECT_EQ(played("tap button.mp3"), 0);
    touchEnded(onScreen(tapeIcon));

    stitchAll(lips);
    // The checks below are about an open tape, so the test stops here if the stitches did not
    // finish.
    ASSERT_TRUE(Lip_Finish_Tool[8]);
    EXPECT_EQ(tapeIcon->getRotation(), 0);
    // The test itself set 255 above; reading 225 shows that the last stitch writes the opacity as
    // well as the rotation.
    EXPECT_EQ(tapeIcon->getOpacity(), 225);
    touchBegan(onScreen(tapeIcon));
    EXPECT_TRUE(lips->isTapeHeld());
    EXPECT_EQ(played("PUT ON THE BANDADE .mp3"), 1);
    EXPECT_TRUE(lips->getStepHint(7)->isVisible());
    EXPECT_FALSE(lips->getStepHint(6)->isVisible());
}

TEST_F(Lips3Test, TheNeedleIconStaysOpenWhenTheNeedleIsPutDownAndLocksOnTheWound) {
    PS_File_2* lips = openLips();
    engine::Sprite* needleIcon = lips->getNeedleIcon();
    drag(onScreen(needleIcon), at(lips, {60, 700})); // a path well left of the wound
    // Letting go away from the wound leaves the icon at 0, which is open, so setNeedle() below can
    // pick the needle up a second time.
    EXPECT_EQ(needleIcon->getRotation(), 0);
    EXPECT_FALSE(lips->isNeedleHeld());
    EXPECT_GT(needleIcon->getNumberOfRunningActions(), 0u); // pulsing again
    EXPECT_EQ(played("TAKE THE STITCHES .mp3"), 1);

    setNeedle(lips);
    EXPECT_EQ(played("TAKE THE STITCHES .mp3"), 1);
    // Two pick-ups give two tap sounds, while the spoken line stays at one.
    EXPECT_EQ(played("tap button.mp3"), 2);
    EXPECT_EQ(lips->getStep(), PS_File_2::kStitching);
    EXPECT_EQ(needleIcon->getRotation(), 360);
    // Reaching the wound snaps the needle to the first stitch point, wherever the finger was.
    EXPECT_EQ(lips->getNeedle()->getPosition(), lips->stitchPoint(1));
    // The icon is now at 360, so this tap neither lifts the needle nor adds a third tap sound.
    tap(onScreen(needleIcon));
    EXPECT_FALSE(lips->isNeedleHeld());
    EXPECT_EQ(played("tap button.mp3"), 2);
}

TEST_F(Lips3Test, EachStitchChangesTheWoundFlipsTheNeedleAndShrinksTheCreamAndASwingIgnoresTaps) {
    PS_File_2* lips = openLips();
    setNeedle(lips);
    struct Look {
        const char* wound;
        bool flipped;
        float creamScaleY;
    };
    // Row n - 1 is the look after stitch n. The flip alternates, and the cream's height falls by
    // 0.2 to 0.4, then goes straight to 0 with the last stitch.
    const Look looks[] = {{"injury2.png", true, 0.8f},
                          {"injury3.png", false, 0.6f},
                          {"injury4.png", true, 0.4f},
                          {"injury5.png", false, 0}};
    for (int n = 1; n <= PS_File_2::kStitches; ++n) {
        tap(onScreen(lips->getNeedle()));
        EXPECT_EQ(lips->getStitchCount(), n);
        tap(onScreen(lips->getNeedle())); // while it swings
        EXPECT_EQ(lips->getStitchCount(), n);
        advance(0.55);
        const Look& look = looks[n - 1];
        EXPECT_EQ(pictureOf(lips->getWound()), look.wound) << n;
        EXPECT_EQ(lips->getNeedle()->isFlippedY(), look.flipped) << n;
        EXPECT_FLOAT_EQ(lips->getCream()->getScaleY(), look.creamScaleY) << n;
    }
    // Eight taps were made, but the four during a swing are silent.
    EXPECT_EQ(played("stitch down.mp3"), 4);
    EXPECT_FALSE(lips->getNeedle()->isVisible());
    EXPECT_EQ(lips->getNeedleIcon()->getOpacity(), 100);
}

TEST_F(Lips3Test, TheTapeSwitchesTouchesOffAndTheBackKeyStillWorks) {
    PS_File_2* lips = openLips();
    stitchAll(lips);
    tape(lips);
    EXPECT_TRUE(Lip_Finish_Tool[9]);
    EXPECT_FALSE(lips->isTouchEnabled());
    EXPECT_EQ(played("bandage.mp3"), 1);
    // Either of two lines of praise may be spoken, so the sum is tested: exactly one plays,
    // whichever it is.
    EXPECT_EQ(played("WOW MY LIPS LOOKS AWESOME NOW .mp3") + played("WOW THIS LOOKS AWESOME .mp3"), 1);
    back();
    ASSERT_NE(dynamic_cast<engine::TransitionRoundFade*>(director.getRunningScene()), nullptr);
    // The round fade has to run out before the running scene is the level screen itself and not
    // the transition.
    advance(1.05);
    EXPECT_EQ(running(), "LevelScreen");
}

TEST_F(Lips3Test, ThePhaseEndsTwoPointFourSecondsAfterTheTapeWithTheNextButtonPulsingAndTheCompletionBoard) {
    // Set before the scene opens. Stitching adds flag 8 and the tape flag 9, so all nine are set
    // when the board is checked for completion.
    for (int k = 1; k <= 7; ++k) // the first two views are done
        Lip_Finish_Tool[k] = true;
    PS_File_2* lips = openLips();
    stitchAll(lips);
    tape(lips);
    SettingPanel* panel = settingObj32;
    ASSERT_EQ(panel, lips->getSettingPanel());
    engine::MenuItem* next = panel->itemOf(SettingPanel::Button::Next);
    // 2.35 s is just short of the 2.4 s delay, and the 0.1 s further on takes the clock to 2.45 s,
    // just past it. Longer steps would no longer pin the moment down.
    advance(2.35);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(is_Popup_Open);
    EXPECT_EQ(played("particle 2.mp3"), 0);
    advance(0.1);
    EXPECT_GT(next->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(is_Popup_Open);
    EXPECT_TRUE(lips->getBoard()->isCompleted());
    advance(0.25);
    EXPECT_EQ(played("particle 2.mp3"), 1); // the scene's own phase-complete burst
    advance(4);
    // Nine tics, as many as the flags set from 1 to 9.
    EXPECT_EQ(played("TIC SOUND.mp3"), 9);
    EXPECT_EQ(played("particle 2.mp3"), 2); // and the board's
    EXPECT_EQ(running(), "PS_File_2");
}

} // namespace
