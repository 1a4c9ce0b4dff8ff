// The eye scenes' edge cases on a real director with virtual time and the generated assets: the back
// key in view 1's first seconds, tools put back before their targets, the laser lifted on its line
// (and its work sound), where the cream takes the line, and the end of the phase.
#include "tests/scenes/SceneTestKit.h"

#include "components/SettingPanel.h"
#include "scenes/phase1Eye_view2.h"
#include "scenes/phase1Eyeview1.h"
#include "tests/support/SpritePicture.h"

#include <algorithm>
#include <filesystem>

using engine::Vec2;

namespace {

using testsupport::pictureOf;

class EyeTest : public scenetest::SceneTest {
protected:
    // Effect ids of every play of `file`, in order.
    std::vector<unsigned> idsOf(const std::string& file) const {
        std::vector<unsigned> ids;
        for (const engine::AudioCall& c : audio.calls())
            if (c.op == engine::AudioOp::EffectPlay && c.file == file) ids.push_back(c.id);
        return ids;
    }
    bool stopped(unsigned id) const {
        for (const engine::AudioCall& c : audio.calls())
            if (c.op == engine::AudioOp::EffectStop && c.id == id) return true;
        return false;
    }
    // View 2's tools by touches, as the walkthrough plays them: cotton, laser, cream, scissors.
    void cotton(phase1Eye_view2* eye) {
        touchBegan(onScreen(eye->getCottonIcon()));
        for (int i = 0; i <= 120; ++i)
            touchMoved(onScreen(eye, {150.0f + static_cast<float>(i % 20) * 23, 555}));
        touchEnded(onScreen(eye, {300, 555}));
    }
    void laser(phase1Eye_view2* eye) {
        touchBegan(onScreen(eye->getLaserIcon()));
        touchMoved(onScreen(eye, {243, 438}));
        touchMoved(onScreen(eye, {700, 438}));
        touchEnded(onScreen(eye, {700, 438}));
    }
    void cream(phase1Eye_view2* eye) {
        touchBegan(onScreen(eye->getCreamIcon()));
        for (Vec2 p : {Vec2{300, 300}, Vec2{250, 500}, Vec2{205, 700}, Vec2{400, 700}, Vec2{620, 700}})
            touchMoved(onScreen(eye, p));
        touchEnded(onScreen(eye, {620, 700}));
    }
    void scissors(phase1Eye_view2* eye) {
        touchBegan(onScreen(eye->getScissorsIcon()));
        for (Vec2 p : {Vec2{520, 300}, Vec2{560, 450}, Vec2{600, 560}})
            touchMoved(onScreen(eye, p));
        touchEnded(onScreen(eye, {600, 560}));
        advance(3.1);
    }
    static bool panelShown(const SettingPanel* panel) {
        return panel->itemOf(SettingPanel::Button::Settings)->isVisible() &&
               panel->itemOf(SettingPanel::Button::Next)->isVisible();
    }
};

TEST_F(EyeTest, BackKeyDoesNothingInViewOnesFirstSecondsAndLeavesAfterThem) {
    open<phase1Eyeview1>(&phase1Eyeview1::scene);
    advance(3.4);
    back();
    advance(1.5);
    EXPECT_EQ(running(), "phase1Eyeview1");
    EXPECT_EQ(transition(), nullptr);
    back(); // 4.9 s: the keypad has been on since 3.5 s
    advance(1.1);
    EXPECT_EQ(running(), "LevelScreen");
}

TEST_F(EyeTest, TissuePutBackBeforeTheEyelidLeavesViewOneAsBefore) {
    auto* eye = openShelf<phase1Eyeview1>(&phase1Eyeview1::scene);
    engine::Sprite* box = eye->getTissueBox();
    const Vec2 boxOnScreen = onScreen(box);
    ASSERT_EQ(box->getOpacity(), 255);

    touchBegan(boxOnScreen);
    EXPECT_FALSE(eye->getHandSprite()->isVisible());
    EXPECT_FALSE(panelShown(eye->getSettingPanel()));
    EXPECT_TRUE(eye->getStepHint(1)->isVisible());
    touchMoved(onScreen(eye, {200, 300}));
    EXPECT_EQ(pictureOf(box), "p1tissueBoxEmpty.png"); // the tissue is out of the box
    touchEnded(onScreen(eye, {200, 300}));
    advance(0.5);

    EXPECT_EQ(pictureOf(box), "p1tissueBox.png");
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_GT(box->getNumberOfRunningActions(), 0u); // pulsing again
    EXPECT_TRUE(eye->getHandSprite()->isVisible());
    EXPECT_NEAR(eye->getHandSprite()->getPositionX(), 130, 1e-3); // at the box, bobbing again
    EXPECT_TRUE(panelShown(eye->getSettingPanel()));
    EXPECT_FALSE(eye->getStepHint(1)->isVisible());
    EXPECT_EQ(eye->getHintLayer()->getRoundHint()->getPosition(), HintAnimation::kParked);
    EXPECT_EQ(eye->getTissueSprite()->getPosition(), treatment::kParked);
    EXPECT_FALSE(Eye_Finish_Tool[1]);
    EXPECT_FALSE(eye->getSyringeIcon()->getOpacity() == 255);

    // The second pick-up plays "tap button.mp3" again but not the instruction line.
    touchBegan(boxOnScreen);
    EXPECT_EQ(played("TIME TO CLEAN THE EYE LID .mp3"), 1);
    EXPECT_EQ(played("tap button.mp3"), 2);
    touchEnded(boxOnScreen);
}

// Another finger lifts while the tissue hangs on the first, which then moves on and lifts away from
// it: the tissue was left lying where nothing takes it up, the box empty and still, the step card and
// the eyelid's mark on and no hand.
TEST_F(EyeTest, TissueLetGoByAnotherFingerGoesBackToItsBox) {
    auto* eye = openShelf<phase1Eyeview1>(&phase1Eyeview1::scene);
    engine::Sprite* box = eye->getTissueBox();
    touchBegan(onScreen(box), 1);
    touchMoved(onScreen(eye, {200, 300}), 1);
    touchBegan(onScreen(eye, {700, 600}), 2);
    touchEnded(onScreen(eye, {700, 600}), 2);
    touchMoved(onScreen(eye, {400, 250}), 1);
    touchEnded(onScreen(eye, {400, 250}), 1);
    advance(0.5);

    EXPECT_EQ(pictureOf(box), "p1tissueBox.png");
    EXPECT_TRUE(pulsing(box));
    EXPECT_TRUE(eye->getHandSprite()->isVisible());
    EXPECT_FALSE(eye->getStepHint(1)->isVisible());
    EXPECT_EQ(eye->getHintLayer()->getRoundHint()->getPosition(), HintAnimation::kParked);
    EXPECT_EQ(eye->getTissueSprite()->getPosition(), treatment::kParked);
    // And it is taken up again.
    drag(onScreen(box), onScreen(eye, {495, 581}));
    EXPECT_EQ(played("tissue rub.mp3"), 1);
}

TEST_F(EyeTest, TissueOnTheEyelidRubsWithTouchesOffThenMakesTheSyringeAvailable) {
    auto* eye = openShelf<phase1Eyeview1>(&phase1Eyeview1::scene);
    drag(onScreen(eye->getTissueBox()), onScreen(eye, {495, 581}));
    EXPECT_FALSE(eye->isTouchEnabled());
    EXPECT_EQ(played("tissue rub.mp3"), 1);
    advance(2.2);
    EXPECT_TRUE(eye->isTouchEnabled());
    EXPECT_TRUE(Eye_Finish_Tool[1]);
    EXPECT_EQ(eye->getTissueBox()->getOpacity(), 150);
    EXPECT_EQ(pictureOf(eye->getTissueBox()), "p1tissueBoxEmpty.png");
    EXPECT_EQ(eye->getSyringeIcon()->getOpacity(), 255);
    EXPECT_EQ(played("particle 1.mp3"), 0);
    advance(0.3); // the burst follows 0.3 s after the flag
    EXPECT_EQ(played("particle 1.mp3"), 1);
    EXPECT_TRUE(eye->getPatient()->isSleeping());
}

TEST_F(EyeTest, SyringePutBackBeforeTheMarkerHidesItAndShowsItsIconAgain) {
    auto* eye = openShelf<phase1Eyeview1>(&phase1Eyeview1::scene);
    drag(onScreen(eye->getTissueBox()), onScreen(eye, {495, 581}));
    advance(2.2);
    ASSERT_TRUE(Eye_Finish_Tool[1]);

    engine::Sprite* icon = eye->getSyringeIcon();
    const Vec2 iconOnScreen = onScreen(icon);
    touchBegan(iconOnScreen);
    // The hint layer goes one below the held syringe.
    EXPECT_EQ(eye->getHintLayer()->getLocalZOrder(), 19);
    touchMoved(onScreen(eye, {250, 300}));
    EXPECT_FALSE(icon->isVisible());
    touchEnded(onScreen(eye, {250, 300}));
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getOpacity(), 255);
    EXPECT_TRUE(eye->getHandSprite()->isVisible());
    EXPECT_TRUE(panelShown(eye->getSettingPanel()));
    EXPECT_FALSE(eye->getStepHint(2)->isVisible());
    EXPECT_EQ(played("injection put on eye.mp3"), 0);
    EXPECT_FALSE(Eye_Finish_Tool[2]);
}

TEST_F(EyeTest, LaserLiftedOnItsLineStaysSilentWithTheHandOnItAndGoesOnWhenTouched) {
    auto* eye = openShelf<phase1Eye_view2>(&phase1Eye_view2::scene);
    // The cotton: 121 moves along the line.
    touchBegan(onScreen(eye->getCottonIcon()));
    for (int i = 0; i < 120; ++i)
        touchMoved(onScreen(eye, {150.0f + static_cast<float>(i % 20) * 23, 555}));
    EXPECT_EQ(eye->getCleanLine()->getOpacity(), 240);
    EXPECT_FALSE(Eye_Finish_Tool[5]);
    touchMoved(onScreen(eye, {300, 555}));
    touchEnded(onScreen(eye, {300, 555}));
    ASSERT_TRUE(Eye_Finish_Tool[5]);
    EXPECT_EQ(eye->getCottonIcon()->getOpacity(), 150);
    ASSERT_EQ(eye->getLaserIcon()->getOpacity(), 255);

    // The laser's tip on the line start (a second finger on its icon starts no second loop), a short
    // stroke, the first finger lifted.
    touchBegan(onScreen(eye->getLaserIcon()));
    touchBegan(onScreen(eye->getLaserIcon()), 2);
    EXPECT_EQ(idsOf("marker machine.mp3").size(), 1u);
    touchMoved(onScreen(eye, {243, 438}));
    touchMoved(onScreen(eye, {400, 438}));
    const float burnt = eye->getLaserTimer()->getPercentage();
    EXPECT_EQ(static_cast<int>(burnt), (400 - 280) * 10 / 42);
    touchEnded(onScreen(eye, {400, 438}));
    const auto loops = idsOf("marker machine.mp3");
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(stopped(loops[0])); // the loop plays only while the laser is held
    engine::Sprite* laser = eye->getLaserSprite();
    EXPECT_TRUE(laser->isVisible()); // left on the line
    EXPECT_TRUE(eye->getHandSprite()->isVisible());
    EXPECT_TRUE(laser->boundingBox().containsPoint(eye->getHandSprite()->getPosition()));

    // A touch on the laser takes it again, with one new loop; left of the last point nothing moves.
    touchBegan(onScreen(laser));
    EXPECT_EQ(idsOf("marker machine.mp3").size(), 2u);
    EXPECT_FALSE(eye->getHandSprite()->isVisible());
    EXPECT_EQ(played("USE THE LASER .mp3"), 1);
    touchMoved(onScreen(eye, {350, 438}));
    EXPECT_FLOAT_EQ(eye->getLaserTimer()->getPercentage(), burnt);
    touchMoved(onScreen(eye, {700, 438}));
    EXPECT_TRUE(Eye_Finish_Tool[6]);
    EXPECT_EQ(eye->getLaserIcon()->getOpacity(), 155);
    EXPECT_TRUE(eye->getLaserIcon()->isVisible());
    EXPECT_EQ(eye->getCreamIcon()->getOpacity(), 255);
    EXPECT_TRUE(stopped(idsOf("marker machine.mp3")[1]));
    touchEnded(onScreen(eye, {700, 438}));
    touchEnded(onScreen(eye->getLaserIcon()), 2);
}

// The cream tube (drawn 120 below the finger) catches the line start over a stretch a child's finger
// can hit, and the hint hand starts inside it.
TEST_F(EyeTest, TheCreamCatchesTheLineStartOverAtLeast48PointsWhereItsHintStarts) {
    const auto openAtCream = [this] {
        auto* eye = openShelf<phase1Eye_view2>(&phase1Eye_view2::scene);
        eye->getCreamIcon()->setOpacity(255);
        return eye;
    };
    // The tube taken and brought straight to `tube` (layer point); put back unless it caught the line.
    const auto catchesAt = [this](phase1Eye_view2* eye, Vec2 tube) {
        touchBegan(onScreen(eye->getCreamIcon()));
        touchMoved(onScreen(eye, tube + Vec2{0, 120}));
        const bool caught = eye->isCreamOnLine();
        touchEnded(onScreen(eye, tube + Vec2{0, 120}));
        return caught;
    };
    const float y = 594; // level with the line start
    float first = 0, last = 0;
    phase1Eye_view2* eye = openAtCream();
    for (float x = 100; x <= 400 && first == 0; x += 1)
        if (catchesAt(eye, {x, y})) first = x;
    eye = openAtCream();
    for (float x = 400; x >= 100 && last == 0; x -= 1)
        if (catchesAt(eye, {x, y})) last = x;
    ASSERT_GT(first, 0);
    EXPECT_GE(last - first, 48);

    eye = openAtCream();
    touchBegan(onScreen(eye->getCreamIcon()));
    const Vec2 hintStart = eye->getHintLayer()->getHintHand()->getPosition();
    touchEnded(onScreen(eye->getCreamIcon()));
    EXPECT_GE(hintStart.x, first);
    EXPECT_LE(hintStart.x, last);
    EXPECT_TRUE(catchesAt(eye, hintStart));
}

// A finger that follows the cream's hint hand along the line, from where the tube catches it to
// the hand's furthest fingertip, is done with the cream (it stopped at about 90 % before).
TEST_F(EyeTest, FollowingTheCreamsHintHandToItsEndFinishesTheCream) {
    auto* eye = openShelf<phase1Eye_view2>(&phase1Eye_view2::scene);
    eye->getCreamIcon()->setOpacity(255);
    touchBegan(onScreen(eye->getCreamIcon()));
    const engine::Sprite* hand = eye->getHintLayer()->getHintHand();
    const Vec2 start = hand->getPosition();
    float end = start.x;
    for (int i = 0; i < 70; ++i) {
        frames(1);
        // The hand points up-left: its fingertip near the picture's top-left corner.
        const engine::Size& size = hand->getContentSize();
        if (hand->isVisible())
            end = std::max(end, hand->convertToWorldSpace({size.width * 0.17f, size.height * 0.83f}).x);
    }
    touchMoved(onScreen(eye, start + Vec2{0, 120}));
    ASSERT_TRUE(eye->isCreamOnLine());
    for (int i = 1; i <= 20; ++i)
        touchMoved(onScreen(eye, {start.x + (end - start.x) * static_cast<float>(i) / 20, start.y + 120}));
    touchEnded(onScreen(eye, {end, start.y + 120}));
    EXPECT_TRUE(Eye_Finish_Tool[7]); // the cream
}

TEST_F(EyeTest, LashesEndThePhaseThreeSecondsLaterWithTheNextButtonPulsingAndTheBoardOpen) {
    auto* eye = openShelf<phase1Eye_view2>(&phase1Eye_view2::scene);
    cotton(eye);
    laser(eye);
    cream(eye);
    scissors(eye);
    for (int k = 5; k <= 8; ++k)
        ASSERT_TRUE(Eye_Finish_Tool[k]) << k;
    ASSERT_EQ(eye->getLashBox()->getOpacity(), 255);
    SettingPanel* panel = eye->getSettingPanel();
    ASSERT_EQ(panel, settingObj12);
    ASSERT_EQ(eye->getBoard(), inju_board);
    engine::MenuItem* next = panel->itemOf(SettingPanel::Button::Next);
    advance(1);
    const size_t actionsBefore = next->getNumberOfRunningActions();

    drag(onScreen(eye->getLashBox()), onScreen(eye, {435, 560}), 10);
    EXPECT_TRUE(Eye_Finish_Tool[9]);
    EXPECT_EQ(played("WOW MY EYES LOOK BEAUTIFUL .mp3"), 1);
    advance(2.9);
    EXPECT_FALSE(is_Popup_Open);
    EXPECT_EQ(next->getNumberOfRunningActions(), actionsBefore);
    advance(0.2);
    EXPECT_TRUE(is_Popup_Open);
    EXPECT_TRUE(eye->getBoard()->isCompleted());
    EXPECT_EQ(next->getNumberOfRunningActions(), actionsBefore + 1);
    const float a = panel->baseScale();
    advance(0.5);
    EXPECT_LT(next->getScaleX(), a - design::s() * 0.05f); // shrinking towards a − 0.1·s
    EXPECT_EQ(running(), "phase1Eye_view2");               // the scene does not leave by itself
}

} // namespace
