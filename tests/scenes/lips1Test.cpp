/*
 * Plays the first lip scene through with simulated fingers and virtual time. The tools open one
 * after another: tissue, syringe, pencil, cloth and last the lamp, so a test of a late tool has to
 * work through the earlier ones first. Progress is read from the global Lip_Finish_Tool flags,
 * from icon opacity and from the recorded sounds. Touch points are given in the scene layer and
 * turned into screen points before use. The lamp's arrival at the face ends the scene with a
 * cross-fade to the next one.
 */
#include "tests/scenes/SceneTestKit.h"

#include "scenes/Phase3_Lips1.h"
#include "tests/support/SpritePicture.h"

#include <filesystem>

using engine::Vec2;

namespace {

using testsupport::pictureOf;

class Lips1Test : public scenetest::SceneTest {
protected:
    Phase3_Lips1* openLips() { return openShelf<Phase3_Lips1>(&Phase3_Lips1::scene); }
    // A finger at `point` of the scene layer.
    Vec2 at(const Phase3_Lips1* lips, Vec2 point) const { return onScreen(lips, point); }

    // Tools 1 and 2: the tissue rubbed on the lips, the syringe placed and tapped.
    void tissueAndSyringe(Phase3_Lips1* lips) {
        // The tissue needs its 2.1 s of rubbing before the syringe can be taken. The syringe takes
        // two gestures, a drag that places it and a tap that empties it, and then 2.3 s to finish.
        drag(onScreen(lips->getTissueBox()), at(lips, {390, 384}));
        advance(2.1);
        drag(onScreen(lips->getSyringeIcon()), at(lips, {280, 424}));
        tap(at(lips, {275, 524}));
        advance(2.3);
    }
};

TEST_F(Lips1Test, BackKeyLeavesForTheLevelScreenWithinTheFirstSecond) {
    Phase3_Lips1* lips = open<Phase3_Lips1>(&Phase3_Lips1::scene);
    EXPECT_TRUE(lips->isKeypadEnabled());
    advance(0.5);
    back();
    EXPECT_FALSE(lips->isKeypadEnabled());
    EXPECT_GE(audioOps(engine::AudioOp::EffectStopAll), 1);
    ASSERT_TRUE(roundFadeInto("LevelScreen"));
    advance(1.05);
    EXPECT_EQ(running(), "LevelScreen");
}

// A real pick-up plays the tap sound and hides the hand, so silence and a visible hand show that
// both touches were ignored.
TEST_F(Lips1Test, DimmedIconsIgnoreTouches) {
    Phase3_Lips1* lips = openLips();
    EXPECT_EQ(lips->getSyringeIcon()->getOpacity(), 112);
    tap(onScreen(lips->getSyringeIcon()));
    tap(onScreen(lips->getClothIcon()));
    EXPECT_EQ(played("tap button.mp3"), 0);
    EXPECT_TRUE(lips->getHandSprite()->isVisible());
}

TEST_F(Lips1Test, TissuePutBackEarlyRestoresTheFullBoxAndTheSecondPickUpSkipsTheVoice) {
    Phase3_Lips1* lips = openLips();
    const Vec2 box = onScreen(lips->getTissueBox());
    touchBegan(box);
    EXPECT_EQ(played("CLEAN IT .mp3"), 1);
    EXPECT_EQ(played("tap button.mp3"), 1);
    EXPECT_TRUE(lips->getStepHint(1)->isVisible());
    EXPECT_FALSE(lips->getHandSprite()->isVisible());
    // A move of 40 stays far from the lips: the tissue is out of its box but no rubbing starts, so
    // the lift puts it back and tool 1 stays unfinished.
    touchMoved(box + Vec2{0, 40});
    EXPECT_EQ(pictureOf(lips->getTissueBox()), "tissueBoxEmpty.png");
    touchEnded(box + Vec2{0, 40});
    EXPECT_EQ(pictureOf(lips->getTissueBox()), "tissueBox.png");
    EXPECT_EQ(lips->getTissueBox()->getOpacity(), 255);
    EXPECT_GT(lips->getTissueBox()->getNumberOfRunningActions(), 0u); // pulsing again
    EXPECT_FALSE(lips->getStepHint(1)->isVisible());
    EXPECT_TRUE(lips->getHandSprite()->isVisible());
    EXPECT_FALSE(Lip_Finish_Tool[1]);

    touchBegan(box);
    EXPECT_EQ(played("CLEAN IT .mp3"), 1);
    EXPECT_EQ(played("tap button.mp3"), 2);
}

TEST_F(Lips1Test, TheLineFillsOnlyRightwardAndFinishedIconsStandAt112ButThePencilAt150) {
    Phase3_Lips1* lips = openLips();
    tissueAndSyringe(lips);
    ASSERT_TRUE(Lip_Finish_Tool[1]);
    ASSERT_TRUE(Lip_Finish_Tool[2]);
    EXPECT_EQ(played("injection.mp3"), 1);

    drag(onScreen(lips->getPencilIcon()), at(lips, {390, 384}));
    // On the line: 60 points right of x = 387 fill it.
    touchBegan(at(lips, {420, 515}));
    touchMoved(at(lips, {423, 515}));
    // The finger is 423 - 387 = 36 points along the 60-point line, which is 60 percent. The move
    // to 448 makes 61 points and so completes it.
    EXPECT_NEAR(lips->getLineTimer()->getPercentage(), 60, 0.5);
    touchMoved(at(lips, {400, 515})); // back to the left: nothing
    EXPECT_NEAR(lips->getLineTimer()->getPercentage(), 60, 0.5);
    EXPECT_FALSE(Lip_Finish_Tool[3]);
    touchMoved(at(lips, {448, 515}));
    touchEnded(at(lips, {448, 515}));
    EXPECT_TRUE(Lip_Finish_Tool[3]);

    drag(onScreen(lips->getClothIcon()), at(lips, {390, 384}));
    EXPECT_TRUE(Lip_Finish_Tool[4]);
    EXPECT_EQ(played("cloth put on face.mp3"), 1);
    EXPECT_EQ(lips->getTissueBox()->getOpacity(), 112);
    EXPECT_EQ(lips->getSyringeIcon()->getOpacity(), 112);
    EXPECT_EQ(lips->getClothIcon()->getOpacity(), 112);
    EXPECT_EQ(lips->getPencilIcon()->getOpacity(), 150);
    // The lamp comes to full opacity once the cloth is on, as it is the next tool.
    EXPECT_EQ(lips->getLampSprite()->getOpacity(), 255);
}

TEST_F(Lips1Test, ALampReleasedShortOfTheFaceGoesBackAndTheArrivedLampCrossFadesOneSecondLater) {
    Phase3_Lips1* lips = openLips();
    tissueAndSyringe(lips);
    drag(onScreen(lips->getPencilIcon()), at(lips, {390, 384}));
    // Runs from left of 387 to beyond 447, so a single stroke fills the whole line.
    drag(at(lips, {380, 515}), at(lips, {450, 515}));
    drag(onScreen(lips->getClothIcon()), at(lips, {390, 384}));
    ASSERT_TRUE(lips->isLampReady());
    ASSERT_FALSE(lips->isLampHeld());

    const Vec2 home = lips->getLampSprite()->getPosition();
    // Let go too soon, the lamp must return to the exact place stored in home, still unlit.
    drag(at(lips, {707, 693}), at(lips, {650, 650}), 10);
    EXPECT_EQ(lips->getLampSprite()->getPosition(), home);
    EXPECT_EQ(pictureOf(lips->getLampSprite()), "light_off.png");
    EXPECT_FALSE(lips->isLampHeld());
    EXPECT_EQ(played("LIGHT.mp3"), 1);

    touchBegan(at(lips, {707, 693}));
    touchMoved(at(lips, {540, 450}));
    EXPECT_FALSE(lips->isLampHeld()); // arrived: nothing is in hand any more
    EXPECT_FALSE(lips->isTouchEnabled());
    // Unlike the tissue's voice, this sound comes with each pick-up, the failed try included.
    EXPECT_EQ(played("LIGHT.mp3"), 2);
    touchEnded(at(lips, {540, 450}));
    // Together with the next 0.1 s this brackets the one-second delay: no transition at 0.95 s, a
    // running one at 1.05 s.
    advance(0.95);
    EXPECT_EQ(transition(), nullptr);
    advance(0.1);
    auto* fade = dynamic_cast<engine::TransitionCrossFade*>(director.getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(sceneName(fade->getInScene()), "Ps_lips_File");
}

} // namespace
