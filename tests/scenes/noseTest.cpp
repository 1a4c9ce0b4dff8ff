// The nose scenes' edge cases on a real director with virtual time and the generated assets: the
// board starts afresh in view 1, view 2 picks up whatever is in hand, the stitches of view 4 and
// the game's end.
#include "tests/scenes/SceneTestKit.h"

#include "components/SettingPanel.h"
#include "scenes/Phase4_Nose1.h"
#include "scenes/Phase4_Nose2.h"
#include "scenes/Phase4_Nose3.h"
#include "scenes/Phase4_Nose4.h"
#include "tests/support/SpritePicture.h"

#include <algorithm>
#include <filesystem>

using engine::Vec2;

namespace {

using testsupport::pictureOf;

class NoseTest : public scenetest::SceneTest {
protected:
    // A finger on `point` of the scene layer.
    static Vec2 at(const engine::Node* layer, Vec2 point) { return onScreen(layer, point); }
};

TEST_F(NoseTest, EnteringViewOneClearsEveryNoseFlagAndNoOtherPhases) {
    for (int k = 1; k < kNoseToolCount; ++k)
        Nose_Finish_Tool[k] = true;
    Eye_Finish_Tool[1] = Face_Finish_Tool[2] = Lip_Finish_Tool[3] = true;
    open<Phase4_Nose1>(&Phase4_Nose1::scene);
    for (int k = 1; k <= 13; ++k) // all four views' tools: the board starts empty
        EXPECT_FALSE(Nose_Finish_Tool[k]) << k;
    EXPECT_TRUE(Eye_Finish_Tool[1]);
    EXPECT_TRUE(Face_Finish_Tool[2]);
    EXPECT_TRUE(Lip_Finish_Tool[3]);
    EXPECT_EQ(Runnnig_View, 4);
}

TEST_F(NoseTest, ViewTwoPicksTheKnifeUpAgainWhileTheCutIsPaused) {
    auto* nose = openShelf<Phase4_Nose2>(&Phase4_Nose2::scene);
    // The cotton: 80 moves over the guide line bring the clean nose to 240, the 81st finishes it.
    touchBegan(onScreen(nose->getToolIcon(0)));
    for (int i = 0; i < 80; ++i) {
        touchMoved(at(nose, {384, i % 2 ? 430.0f : 440.0f}));
        frames(1);
    }
    EXPECT_FALSE(Nose_Finish_Tool[5]);
    EXPECT_EQ(nose->getCleanNose()->getOpacity(), 240);
    touchMoved(at(nose, {384, 435}));
    touchEnded(at(nose, {384, 435}));
    ASSERT_TRUE(Nose_Finish_Tool[5]);
    ASSERT_EQ(nose->getNextTool(), 1);

    // The knife's tip on the top of the line, a short cut, the finger lifted: paused.
    touchBegan(onScreen(nose->getToolIcon(1)));
    touchMoved(at(nose, {231, 318}));
    EXPECT_EQ(nose->getActiveTool(), Phase4_Nose2::kCutting);
    touchMoved(at(nose, {231, 280}));
    touchEnded(at(nose, {231, 280}));
    ASSERT_EQ(nose->getActiveTool(), Phase4_Nose2::kCutPaused);
    const float cut = nose->getCutTimer()->getPercentage();
    EXPECT_GT(cut, 1);
    EXPECT_LT(cut, 100);

    // A touch elsewhere does not resume it; the knife's hidden icon still picks the knife up.
    const int taps = played("tap button.mp3");
    tap(at(nose, {600, 700}));
    EXPECT_EQ(nose->getActiveTool(), Phase4_Nose2::kCutPaused);
    EXPECT_FALSE(nose->getToolIcon(1)->isVisible());
    touchBegan(onScreen(nose->getToolIcon(1)));
    EXPECT_EQ(nose->getActiveTool(), 2);
    EXPECT_EQ(played("tap button.mp3"), taps + 1);
    EXPECT_EQ(played("make a cut .mp3"), 1); // the line only the first time
    EXPECT_FLOAT_EQ(nose->getCutTimer()->getPercentage(), cut);
    // Back on the top of the line the cut goes on from where it stopped.
    touchMoved(at(nose, {231, 318}));
    EXPECT_EQ(nose->getActiveTool(), Phase4_Nose2::kCutting);
    EXPECT_FLOAT_EQ(nose->getCutTimer()->getPercentage(), cut);
}

TEST_F(NoseTest, ViewThreeLocksTheShelfWhileTheTweezersAreOnTheBoneAndHoldsTheSupportSmall) {
    auto* nose = openShelf<Phase4_Nose3>(&Phase4_Nose3::scene);
    EXPECT_FLOAT_EQ(nose->getBone()->getRotation(), -10);
    touchBegan(onScreen(nose->getToolIcon(0)));
    touchMoved(at(nose, {330, 430}));
    touchEnded(at(nose, {330, 430}));
    ASSERT_EQ(nose->getActiveTool(), Phase4_Nose3::kToolLocked);
    EXPECT_EQ(nose->getDownArrow()->getTag(), Phase4_Nose3::kArrowArmed);
    // Unlike view 2, the shelf is not tested while a tool is locked.
    const int taps = played("tap button.mp3");
    tap(onScreen(nose->getToolIcon(0)));
    EXPECT_EQ(nose->getActiveTool(), Phase4_Nose3::kToolLocked);
    EXPECT_EQ(played("tap button.mp3"), taps);

    // The down arrow, in the bone's own space.
    tap(nose->getBone()->convertToWorldSpace(nose->getDownArrow()->getPosition()));
    EXPECT_TRUE(Nose_Finish_Tool[8]);
    EXPECT_EQ(nose->getDownArrow()->getTag(), Phase4_Nose3::kArrowUsed);
    advance(1.05);
    EXPECT_NEAR(nose->getBone()->getRotation(), 0, 1e-3);
    EXPECT_EQ(nose->getNextTool(), 1);

    touchBegan(onScreen(nose->getToolIcon(1)));
    touchMoved(at(nose, {320, 580}));
    touchEnded(at(nose, {320, 580}));
    EXPECT_TRUE(Nose_Finish_Tool[9]);
    advance(1.05);
    ASSERT_EQ(nose->getNextTool(), 2);

    touchBegan(onScreen(nose->getToolIcon(2)));
    advance(0.5); // past the pick-up squash
    const float s = 0.3f * design::sx();
    EXPECT_FLOAT_EQ(nose->getToolSprite(2)->getScaleX(), s);
    touchMoved(at(nose, {390, 640}));
    EXPECT_TRUE(Nose_Finish_Tool[10]);
    EXPECT_FLOAT_EQ(nose->getToolSprite(2)->getScaleX(), s);
    EXPECT_EQ(nose->getToolSprite(2)->getPosition(), (Vec2{390 * design::sx(), 640 * design::sy()}));
}

TEST_F(NoseTest, ViewThreesUsedOintmentCannotBeTakenAgainInTheSecondBeforeTheSupportOpens) {
    auto* nose = openShelf<Phase4_Nose3>(&Phase4_Nose3::scene);
    drag(onScreen(nose->getToolIcon(0)), at(nose, {330, 430}), 5);
    tap(nose->getBone()->convertToWorldSpace(nose->getDownArrow()->getPosition()));
    advance(1.05);
    ASSERT_EQ(nose->getNextTool(), 1);

    const Vec2 icon = onScreen(nose->getToolIcon(1));
    drag(icon, at(nose, {320, 580}), 5);
    ASSERT_TRUE(Nose_Finish_Tool[9]);
    const int taps = played("tap button.mp3");
    touchBegan(icon); // where the hidden icon still is
    touchMoved(at(nose, {300, 400}));
    EXPECT_EQ(played("tap button.mp3"), taps);
    EXPECT_EQ(nose->getActiveTool(), 0);
    advance(1.05); // the ointment's CompleteTool, the finger still down
    EXPECT_TRUE(nose->getHandSprite()->isVisible());
    EXPECT_EQ(nose->getHandSprite()->getPositionX(), 638); // over the support
    touchMoved(at(nose, {320, 580}));
    touchEnded(at(nose, {320, 580}));
    EXPECT_EQ(played("ointment.mp3"), 1);
    EXPECT_EQ(nose->getNextTool(), 2);
    EXPECT_TRUE(nose->getToolIcon(1)->isVisible());
}

TEST_F(NoseTest, ViewFourNeedsFiveStitchesAndIgnoresTapsWhileTheNeedleTurns) {
    auto* nose = openShelf<Phase4_Nose4>(&Phase4_Nose4::scene);
    touchBegan(onScreen(nose->getToolIcon(0)));
    EXPECT_TRUE(nose->getToolIcon(0)->isVisible()); // the spool stays on the shelf
    EXPECT_EQ(pictureOf(nose->getToolIcon(0)), "needleThread2.png");
    touchMoved(at(nose, {405, 520}));
    touchEnded(at(nose, {405, 520}));
    ASSERT_EQ(nose->getActiveTool(), Phase4_Nose4::kBusy);
    advance(0.5); // past the pick-up squash

    const char* scars[] = {"nose_problem3.png", "nose_problem2.png", "nose_problem1.png", "nose_problem1.png",
                           "nose_problem1.png"};
    const float ys[] = {570, 530, 490, 450, 410};
    for (int i = 0; i < 5; ++i) {
        tap(at(nose, {405, ys[i]}));
        EXPECT_EQ(nose->getStitchCount(), i + 1);
        tap(at(nose, {405, ys[i] - 40})); // the needle still turns: nothing
        EXPECT_EQ(nose->getStitchCount(), i + 1);
        EXPECT_FALSE(Nose_Finish_Tool[11]);
        advance(1.05);
        EXPECT_TRUE(nose->getStitchMark(i + 1)->isVisible());
        EXPECT_EQ(pictureOf(nose->getScar()), scars[i]) << i;
    }
    EXPECT_TRUE(Nose_Finish_Tool[11]);
    EXPECT_FALSE(nose->getToolSprite(0)->isVisible());
    EXPECT_EQ(nose->getNextTool(), 1);
    EXPECT_EQ(played("stitch down.mp3"), 5);
    tap(at(nose, {405, 410})); // the hidden needle makes no sixth stitch
    EXPECT_EQ(nose->getStitchCount(), 5);
    EXPECT_EQ(played("stitch down.mp3"), 5);
}

TEST_F(NoseTest, TheGameEndsWithTheRowOpenTheMenuButtonPulsingAndTouchesOff) {
    auto* nose = openShelf<Phase4_Nose4>(&Phase4_Nose4::scene);
    ASSERT_EQ(Menu_Open_Close, 1);
    SettingPanel* panel = nose->getSettingPanel();
    ASSERT_EQ(panel, settingObj44);
    nose->ViewComplete();
    EXPECT_EQ(Menu_Open_Close, 2);
    EXPECT_FALSE(nose->isTouchEnabled());
    EXPECT_TRUE(is_Popup_Open); // the completion board
    advance(2.5);               // the row has unfolded
    EXPECT_EQ(panel->menuOf(SettingPanel::Button::Menu)->getPosition(),
              panel->openPosition(SettingPanel::Button::Menu));
    float low = 10, high = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const float scale = panel->itemOf(SettingPanel::Button::Menu)->getScaleX();
        low = std::min(low, scale);
        high = std::max(high, scale);
    }
    EXPECT_NEAR(low, 0.6f * design::sx(), 0.02);
    EXPECT_NEAR(high, 0.7f * design::sx(), 0.02);
}

TEST_F(NoseTest, AnOpenRowStaysOpenAtTheGamesEnd) {
    auto* nose = openShelf<Phase4_Nose4>(&Phase4_Nose4::scene);
    nose->getSettingPanel()->Setting();
    advance(2.5);
    ASSERT_EQ(Menu_Open_Close, 2);
    const int clicks = played("Other button.mp3");
    nose->ViewComplete();
    EXPECT_EQ(Menu_Open_Close, 2);
    EXPECT_EQ(played("Other button.mp3"), clicks);
    EXPECT_FALSE(nose->isTouchEnabled());
}

} // namespace
