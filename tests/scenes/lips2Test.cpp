#include "tests/scenes/SceneTestKit.h"

#include "scenes/Ps_lips_File.h"

using engine::Vec2;

namespace {

class Lips2Test : public scenetest::SceneTest {
protected:
    Ps_lips_File* openLips() { return openShelf<Ps_lips_File>(&Ps_lips_File::scene); }
    Vec2 at(const Ps_lips_File* lips, Vec2 point) const { return onScreen(lips, point); }
    // Strip 1 onto the left patch, strip 2 onto the right one (each 50 above the finger).
    void wax(Ps_lips_File* lips) {
        drag(onScreen(lips->getStrip(1)) - Vec2{10, 0}, at(lips, {169, 553}));
        advance(1.2);
        drag(onScreen(lips->getStrip(2)) + Vec2{15, 0}, at(lips, {556, 580}));
        advance(1.5);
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

    drag(onScreen(lips->getStrip(1)) - Vec2{10, 0}, at(lips, {169, 553}));
    advance(1.2);
    EXPECT_FALSE(Lip_Finish_Tool[5]);
    EXPECT_TRUE(lips->getHandSprite()->isVisible());
    drag(onScreen(lips->getStrip(2)) + Vec2{15, 0}, at(lips, {556, 580}));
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
