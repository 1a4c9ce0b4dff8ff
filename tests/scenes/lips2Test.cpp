#include "tests/scenes/SceneTestKit.h"

#include "scenes/Ps_lips_File.h"

#include <ostream>

using engine::Vec2;

namespace {

class Lips2Test : public scenetest::SceneTest {
protected:
    Ps_lips_File* openLips() { return openShelf<Ps_lips_File>(&Ps_lips_File::scene); }
    Vec2 at(const Ps_lips_File* lips, Vec2 point) const { return onScreen(lips, point); }
    // Where a finger takes strip 1 or 2 (clear of the other), and where it holds a strip on the left
    // or the right patch (the strip 50 above the finger).
    Vec2 stripPoint(const Ps_lips_File* lips, int strip) const {
        return onScreen(lips->getStrip(strip)) + (strip == 1 ? Vec2{-10, 0} : Vec2{15, 0});
    }
    Vec2 leftPatch(const Ps_lips_File* lips) const { return at(lips, {169, 553}); }
    Vec2 rightPatch(const Ps_lips_File* lips) const { return at(lips, {556, 580}); }
    // Strip 1 onto the left patch, strip 2 onto the right one.
    void wax(Ps_lips_File* lips) {
        drag(stripPoint(lips, 1), leftPatch(lips));
        advance(1.2);
        drag(stripPoint(lips, 2), rightPatch(lips));
        advance(1.5);
    }
    // The finger, already down, moves to `to` in ten moves, one a frame.
    void moveAlong(Vec2 from, Vec2 to) {
        for (int i = 1; i <= 10; ++i) {
            touchMoved(from + (to - from) * (static_cast<float>(i) / 10));
            frames(1);
        }
    }
    // The cotton taken and rubbed `moves` times over the stain (the finger 50 below it).
    void rub(Ps_lips_File* lips, int moves) {
        touchBegan(onScreen(lips->getCottonIcon()));
        for (int i = 0; i < moves; ++i) {
            touchMoved(at(lips, {i % 2 == 0 ? 379.0f : 383.0f, 398}));
            frames(1);
        }
    }
};

TEST_F(Lips2Test, KeepsItsPanelInSettingObj33AndHasTwoHintLayers) {
    Ps_lips_File* lips = open<Ps_lips_File>(&Ps_lips_File::scene);
    ASSERT_NE(lips, nullptr);
    EXPECT_EQ(settingObj33, lips->getSettingPanel());
    EXPECT_EQ(lips->getSettingPanel()->getTag(), 1001);
    EXPECT_NE(settingObj32, lips->getSettingPanel());
    ASSERT_NE(lips->getHintLayerB(), nullptr);
    EXPECT_NE(lips->getHintLayerB(), lips->getHintLayer());
    EXPECT_TRUE(lips->isKeypadEnabled());
    EXPECT_EQ(Runnnig_View, 3);
}

TEST_F(Lips2Test, TheWaxStepNeedsBothStripsAndShowsARoundHintOnEachPatchThatIsLeft) {
    Ps_lips_File* lips = openLips();
    touchBegan(onScreen(lips->getStrip(1)) - Vec2{10, 0});
    EXPECT_EQ(played("REMOVE THE UNWANTED HAIR .mp3"), 1);
    EXPECT_EQ(lips->getHeld(), Ps_lips_File::kStrip1);
    EXPECT_EQ(lips->getHintLayer()->getRoundHint()->getPosition(), Vec2(168, 607));
    EXPECT_EQ(lips->getHintLayerB()->getRoundHint()->getPosition(), Vec2(555, 621));
    touchEnded(onScreen(lips->getStrip(1)) - Vec2{10, 0});

    drag(stripPoint(lips, 1), leftPatch(lips));
    advance(1.2);
    EXPECT_FALSE(Lip_Finish_Tool[5]);
    EXPECT_TRUE(lips->getHandSprite()->isVisible());
    drag(stripPoint(lips, 2), rightPatch(lips));
    EXPECT_FALSE(Lip_Finish_Tool[5]);
    advance(0.55);
    EXPECT_TRUE(Lip_Finish_Tool[5]);
    EXPECT_EQ(lips->getCottonIcon()->getOpacity(), 255);
    EXPECT_EQ(played("REMOVE THE UNWANTED HAIR .mp3"), 1); // strip 2 has no line
}

TEST_F(Lips2Test, TheCottonNeeds101RubbingMovesOverTheStain) {
    Ps_lips_File* lips = openLips();
    wax(lips);
    ASSERT_EQ(lips->getCottonIcon()->getOpacity(), 255);
    rub(lips, 100);
    EXPECT_EQ(played("APPLY THE ANTISEPTIC SOLUTION .mp3"), 1);
    EXPECT_EQ(lips->getStain()->getOpacity(), 200);
    EXPECT_FALSE(Lip_Finish_Tool[6]);
    // The rub sound restarts at most every 0.5 s: 100 frames hold four starts.
    EXPECT_EQ(played("cotton rub.mp3"), 4);
    touchMoved(at(lips, {379, 398}));
    EXPECT_EQ(lips->getStain()->getOpacity(), 255);
    EXPECT_TRUE(Lip_Finish_Tool[6]);
    EXPECT_EQ(lips->getKnifeIcon()->getOpacity(), 255);
    touchEnded(at(lips, {379, 398}));
}

// ---- The wax strips ---------------------------------------------------------------------------------

// Ways a child uses strip 1 a second time; strip 2 must still find a patch, so the step completes.
struct StripMisuse {
    const char* name;
    bool sameDrag; // on over the right patch in the drag that laid it on the left one, or a new touch
};
void PrintTo(const StripMisuse& row, std::ostream* out) {
    *out << row.name;
}

class StripMisuseTest : public Lips2Test, public ::testing::WithParamInterface<StripMisuse> {};

TEST_P(StripMisuseTest, AStripTakesOnePatchOnlyAndTheOtherStripFinishesTheStep) {
    Ps_lips_File* lips = openLips();
    touchBegan(stripPoint(lips, 1));
    moveAlong(stripPoint(lips, 1), leftPatch(lips));
    if (!GetParam().sameDrag) {
        touchEnded(leftPatch(lips));
        advance(1.2);
        touchBegan(stripPoint(lips, 1));
        EXPECT_NE(lips->getHeld(), Ps_lips_File::kStrip1);
        EXPECT_FALSE(lips->getStepHint(1)->isVisible());
    }
    moveAlong(leftPatch(lips), rightPatch(lips));
    touchEnded(rightPatch(lips));
    advance(1.2);
    EXPECT_FALSE(Lip_Finish_Tool[5]);

    drag(stripPoint(lips, 2), rightPatch(lips));
    advance(0.55);
    EXPECT_TRUE(Lip_Finish_Tool[5]);
    EXPECT_EQ(lips->getCottonIcon()->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Lips2, StripMisuseTest,
                         ::testing::Values(StripMisuse{"OnInTheSameDrag", true},
                                           StripMisuse{"PickedUpAgain", false}),
                         testsupport::ByName());

TEST_F(Lips2Test, StripOneHeldPastTheEndOfTheWaxStepLeavesTheStepFinished) {
    Ps_lips_File* lips = openLips();
    drag(stripPoint(lips, 2), rightPatch(lips));
    advance(1.2);
    touchBegan(stripPoint(lips, 1));
    moveAlong(stripPoint(lips, 1), leftPatch(lips));
    advance(0.6); // the step ends under the finger
    ASSERT_TRUE(Lip_Finish_Tool[5]);
    touchEnded(leftPatch(lips));
    advance(0.1);
    EXPECT_FALSE(pulsing(lips->getBowlDown()));
    EXPECT_FALSE(pulsing(lips->getBowlUp()));
    EXPECT_EQ(lips->getStrip(1)->getPosition(), treatment::kParked);
    EXPECT_EQ(lips->getHandSprite()->getPositionX(), 260);
    touchBegan(at(lips, treatment::atI5(55, 167).point()));
    EXPECT_FALSE(lips->getStepHint(1)->isVisible());
}

// ---- Cotton and knife -------------------------------------------------------------------------------

TEST_F(Lips2Test, APutBackCottonGoesToItsShelfPlaceAndPulses) {
    Ps_lips_File* lips = openLips();
    wax(lips);
    const Vec2 finger = onScreen(lips->getCottonIcon());
    touchBegan(finger);
    touchMoved(finger + Vec2{0, 10});
    touchEnded(finger + Vec2{0, 30}); // inside the cotton, which hangs 50 above the finger
    EXPECT_EQ(lips->getCottonIcon()->getPosition(), treatment::atI5(256, 107).point());
    EXPECT_TRUE(pulsing(lips->getCottonIcon()));
}

TEST_F(Lips2Test, TheKnifePulsesThroughEveryMoveUntilItIsPickedUp) {
    Ps_lips_File* lips = openLips();
    wax(lips);
    rub(lips, 101); // the knife opens on the last rub; the finger goes on moving
    touchMoved(at(lips, {420, 398}));
    frames(1);
    EXPECT_TRUE(pulsing(lips->getKnifeIcon()));
    touchEnded(at(lips, {420, 398}));
    touchBegan(onScreen(lips->getKnifeIcon()));
    EXPECT_FALSE(pulsing(lips->getKnifeIcon()));
    touchEnded(onScreen(lips->getKnifeIcon())); // put back
    touchBegan(at(lips, {600, 700}));
    touchMoved(at(lips, {610, 700}));
    frames(1);
    EXPECT_TRUE(pulsing(lips->getKnifeIcon()));
}

TEST_F(Lips2Test, TheCutOverlayStaysHiddenUntilTheCutIsWhole) {
    Ps_lips_File* lips = openLips();
    EXPECT_FALSE(lips->getCutOverlay()->isVisible());
    wax(lips);
    rub(lips, 101);
    touchEnded(at(lips, {379, 398}));
    touchBegan(onScreen(lips->getKnifeIcon()));
    touchMoved(at(lips, {300, 398}));
    touchMoved(at(lips, {320, 398}));
    ASSERT_NEAR(lips->getCutTimer()->getPercentage(), 50, 0.5);
    EXPECT_FALSE(lips->getCutOverlay()->isVisible());
    touchMoved(at(lips, {381, 398}));
    ASSERT_TRUE(Lip_Finish_Tool[7]);
    EXPECT_TRUE(lips->getCutOverlay()->isVisible());
}

TEST_F(Lips2Test, MovingTheKnifeLeftwardNeverShortensTheCut) {
    Ps_lips_File* lips = openLips();
    wax(lips);
    rub(lips, 101);
    touchEnded(at(lips, {379, 398}));
    ASSERT_TRUE(Lip_Finish_Tool[6]);
    advance(0.5);
    touchBegan(onScreen(lips->getKnifeIcon()));
    EXPECT_EQ(lips->getMoverCounter(), Ps_lips_File::kKnifeHeld);
    touchMoved(at(lips, {300, 398}));
    EXPECT_EQ(lips->getMoverCounter(), Ps_lips_File::kCutting);
    touchMoved(at(lips, {320, 398}));
    const float percentage = lips->getCutTimer()->getPercentage();
    EXPECT_NEAR(percentage, 50, 0.5);
    const Vec2 knife = lips->getKnifeIcon()->getPosition();
    touchMoved(at(lips, {290, 398}));
    EXPECT_EQ(lips->getCutTimer()->getPercentage(), percentage);
    EXPECT_EQ(lips->getKnifeIcon()->getPosition(), knife);
    touchEnded(at(lips, {290, 398}));
    // Lifting the finger changes nothing: the next moves go on cutting.
    touchBegan(at(lips, {330, 398}));
    touchMoved(at(lips, {381, 398}));
    EXPECT_TRUE(Lip_Finish_Tool[7]);
    EXPECT_EQ(lips->getSyringeIcon()->getOpacity(), 255);
}

} // namespace
