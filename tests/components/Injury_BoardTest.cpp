/*
 * Drives one Injury_Board at a time through its life: assembled for a phase, opened as a popup,
 * ticked for finished tools, then closed by button, by key or by itself. The input is global
 * state, namely Runnnig_View for the phase and the *_Finish_Tool flags, set before the board is
 * built or opened. The tests then move time forward in exact amounts and read back scales,
 * positions, the tick cursor and the log of played sounds. The expected numbers therefore depend
 * on how the steps are split as well as on their sum.
 */
#include "ComponentTestKit.h"

#include "components/Injury_Board.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"

#include <algorithm>

using engine::Vec2;

namespace {

class Injury_BoardTest : public comptest::ComponentTest {
protected:
    // The base SetUp comes first because the panel is added to its scene. The panel carries
    // kSettingPanelTag so that the tests can watch it hide while a popup is open and return
    // afterwards.
    void SetUp() override {
        ComponentTest::SetUp();
        Runnnig_View = 2;
        panel = engine::Layer::create();
        scene->addChild(panel, 500, Injury_Board::kSettingPanelTag);
    }
    engine::RefPtr<Injury_Board> make() {
        auto b = Injury_Board::create();
        EXPECT_TRUE(b);
        scene->addChild(b, 1000);
        return b;
    }
    // Counts direct children only, so an emitter held deeper in the board is not included.
    static int systemsOn(engine::Node* node) {
        return static_cast<int>(
            std::count_if(node->getChildren().begin(), node->getChildren().end(), [](const auto& c) {
                return dynamic_cast<engine::ParticleSystem*>(c.get()) != nullptr;
            }));
    }
    engine::RefPtr<engine::Layer> panel;
};

TEST_F(Injury_BoardTest, AssemblyPlacesThePhasesBoardAndTicks) {
    struct Case {
        int phase;
        size_t ticks;
    };
    // Phase 0 is the case with no board and no ticks: everything must be parked at (10000, 10000).
    for (const Case& c : {Case{1, 9}, Case{2, 5}, Case{3, 9}, Case{4, 13}, Case{0, 0}}) {
        SCOPED_TRACE(c.phase);
        Runnnig_View = c.phase;
        auto b = make();
        EXPECT_EQ(Injury_Board::tickPositions(c.phase).size(), c.ticks);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(b->bigBoard(p)->getPosition(), p == c.phase ? Vec2(384, 512) : Vec2(10000, 10000)) << p;
        for (int k = 1; k <= Injury_Board::kTickCount; ++k) {
            EXPECT_FLOAT_EQ(b->tick(k)->getScaleX(), 0.0f);
            // Ticks are numbered from 1, so with phase 2's five positions ticks 1 to 5 are placed
            // and the rest stay parked.
            const bool used = static_cast<size_t>(k) <= c.ticks;
            EXPECT_EQ(b->tick(k)->getPosition() == Vec2(10000, 10000), !used) << k;
        }
        EXPECT_FLOAT_EQ(b->popup()->getScaleX(), 0.0f);
        EXPECT_EQ(b->popup()->getLocalZOrder(), b->smallBoardMenu()->getLocalZOrder() + 1);
        EXPECT_EQ(b->particles()->getLocalZOrder(), 1000);
        EXPECT_EQ(b->tickCursor(), 1);
        b->removeFromParent();
    }
    // The loop above ends on phase 0, so the phase is set again before the next board is built.
    Runnnig_View = 2;
    auto face = make();
    EXPECT_EQ(face->tick(2)->getPosition(), Vec2(535, 730));
    EXPECT_EQ(face->tick(5)->getPosition(), Vec2(312, 354));
}

TEST_F(Injury_BoardTest, SmallBoardComesDownByTheSceneRaiseOnTallPhonesAndPulses) {
    // The usual height is 834, so a raise of 44 puts the menu at 834 - 44 = 790.
    I5_Height = 44;
    auto b = make();
    EXPECT_EQ(b->smallBoardMenu()->getPosition(), Vec2(50, 790));
    step(0.5);
    step(0.3);
    EXPECT_NEAR(b->smallBoardItem()->getScaleX(), 1.15f, 1e-3);
    step(0.16);
    EXPECT_NEAR(b->smallBoardItem()->getScaleX(), 1.0f, 1e-3);
}

TEST_F(Injury_BoardTest, ToolCompleteJumpsAndSparklesWithoutSoundOrTick) {
    // The flag is set so that the last check means something: a finished tool alone must not show
    // its tick; only the popup does.
    Face_Finish_Tool[1] = true;
    auto b = make();
    b->Board_Tool_Complete_Action();
    EXPECT_EQ(systemsOn(b.get()), 1);
    // Relies on the sparkle being the last child, which its z order of 10000 agrees with.
    auto* sparkle = dynamic_cast<engine::ParticleSystem*>(b->getChildren().back().get());
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getLocalZOrder(), 10000);
    EXPECT_EQ(sparkle->getPosition(), Vec2(50, 834));
    step(0.5);
    EXPECT_NE(b->smallBoardMenu()->getPositionY(), 834.0f) << "mid-jump";
    step(0.55);
    EXPECT_NEAR(b->smallBoardMenu()->getPositionY(), 834.0f, 1e-3);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_FLOAT_EQ(b->tick(1)->getScaleX(), 0.0f);
}

TEST_F(Injury_BoardTest, PopupTicksEachSetFlagInTurnWithItsSound) {
    Face_Finish_Tool[1] = true;
    Face_Finish_Tool[3] = true;
    auto b = make();
    b->Popup_Btn_Action();
    EXPECT_TRUE(is_Popup_Open);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(b->smallBoardMenu()->isVisible());
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"tap.mp3"}));
    step(0.2);
    EXPECT_FLOAT_EQ(b->popup()->getScaleX(), 1.0f);
    EXPECT_EQ(b->tickCursor(), 2) << "flag 1 handled at 0.2 s";
    // Now at 0.49 s: flag 1 was handled at 0.2 s, so its tick starts to grow at 0.5 s.
    step(0.29);
    EXPECT_FLOAT_EQ(b->tick(1)->getScaleX(), 0.0f) << "tick 1 waits 0.3 s";
    step(0.1); // 0.59 s: the tick has run 0.39 s, growing to 0.9
    // Growth to 0.9 takes 0.1 s after the 0.3 s wait, so 0.39 s gives 0.9 * 0.09 / 0.1 = 0.81.
    EXPECT_NEAR(b->tick(1)->getScaleX(), 0.81f, 1e-3);
    EXPECT_EQ(played("TIC SOUND.mp3"), 0);
    step(0.02); // 0.61 s: reached 0.9, sound played, back towards 1
    EXPECT_EQ(played("TIC SOUND.mp3"), 1);
    EXPECT_NEAR(b->tick(1)->getScaleX(), 0.91f, 1e-3);
    step(0.36); // 0.97 s: tick 3, handled in the frame that passed 0.6 s, has run 0.36 s
    EXPECT_EQ(played("TIC SOUND.mp3"), 1);
    // The same curve for tick 3: 0.36 s less the wait leaves 0.06 s, and 0.9 * 0.06 / 0.1 = 0.54.
    EXPECT_NEAR(b->tick(3)->getScaleX(), 0.54f, 1e-3);
    step(0.06); // 1.03 s: tick 3 sounded
    EXPECT_EQ(played("TIC SOUND.mp3"), 2);
    EXPECT_NEAR(b->tick(1)->getScaleX(), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(b->tick(2)->getScaleX(), 0.0f) << "an unset flag leaves a gap";
    // Indices 4, 5 at 0.8 and 1.0 s; past the count at 1.2 s: cursor 0, updates stop.
    step(0.2);
    EXPECT_EQ(b->tickCursor(), 0);
    EXPECT_FALSE(b->isScheduled("InjuryBoard_Update"));
    // A long wait shows that nothing is still pending: no further tick, burst or closing.
    step(3.0);
    EXPECT_EQ(played("TIC SOUND.mp3"), 2);
    EXPECT_TRUE(is_Popup_Open) << "an ordinary popup waits for its close button";
    EXPECT_EQ(played("particle 2.mp3"), 0);
}

TEST_F(Injury_BoardTest, OpeningTwiceDoesNothingAndCloseResetsEverything) {
    Face_Finish_Tool[1] = true;
    auto b = make();
    b->Popup_Btn_Action();
    b->Popup_Btn_Action();
    EXPECT_EQ(played("tap.mp3"), 1);
    step(1.0);
    b->Popup_Close_Action();
    EXPECT_FALSE(is_Popup_Open);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(b->smallBoardMenu()->isVisible());
    EXPECT_EQ(played("tap.mp3"), 2);
    EXPECT_EQ(b->tickCursor(), 1);
    EXPECT_FLOAT_EQ(b->tick(1)->getScaleX(), 0.0f);
    EXPECT_EQ(b->popup()->getAnchorPoint(), Vec2(1, 1));
    advance(0.25);
    EXPECT_FLOAT_EQ(b->popup()->getScaleX(), 0.0f);
    EXPECT_FALSE(b->popup()->isVisible());
    b->Popup_Close_Action();
    EXPECT_EQ(played("tap.mp3"), 2) << "closing a closed board does nothing";
    // Reopening rebuilds the ticks from scratch.
    b->Popup_Btn_Action();
    advance(0.65);
    EXPECT_GT(b->tick(1)->getScaleX(), 0.9f);
    // The count spans both openings. The first was closed before its tick had sounded, so this one
    // sound belongs to the reopened board.
    EXPECT_EQ(played("TIC SOUND.mp3"), 1);
}

TEST_F(Injury_BoardTest, CompletionBoardBurstsThenClosesItselfAndTheSmallBoardStaysGone) {
    for (int k = 1; k <= 5; ++k)
        Face_Finish_Tool[k] = true;
    auto b = make();
    b->View_Completed();
    EXPECT_TRUE(b->isCompleted());
    // The close button is moved far off the screen, so this board cannot be closed by touch.
    EXPECT_EQ(b->closeMenu()->getPosition(), Vec2(11111111, 111111));
    EXPECT_TRUE(effectsPlayed().empty()) << "no tap sound on the completion board";
    b->View_Completed();
    EXPECT_TRUE(is_Popup_Open);
    // Indices 1–5 at 0.2 … 1.0 s, past the count at 1.2 s; burst 0.5 s later, close 1.0 s after that.
    step(1.2);
    EXPECT_EQ(b->tickCursor(), 0);
    // 1.69 s, just short of the burst at 1.2 + 0.5 = 1.7 s. The steps below bracket the closing
    // the same way: still open at 2.19 s, closed at 2.21 s, so it falls 1.0 s after the count is
    // passed.
    step(0.49);
    EXPECT_EQ(played("particle 2.mp3"), 0);
    step(0.02);
    EXPECT_EQ(played("particle 2.mp3"), 1);
    EXPECT_EQ(played("TIC SOUND.mp3"), 5);
    step(0.48);
    EXPECT_TRUE(is_Popup_Open);
    step(0.02);
    EXPECT_FALSE(is_Popup_Open);
    EXPECT_TRUE(panel->isVisible());
    // Opening was silent, so this single tap comes from the board closing itself.
    EXPECT_EQ(played("tap.mp3"), 1);
    EXPECT_FALSE(b->smallBoardMenu()->isVisible());
    EXPECT_EQ(b->tickCursor(), 1);
}

TEST_F(Injury_BoardTest, BackKeyClosesTheCompletionBoardLikeTheCloseButtonWithoutSound) {
    auto b = make();
    b->View_Completed();
    step(0.5);
    b->Close_ByKeyBAck();
    EXPECT_FALSE(is_Popup_Open);
    // Unlike the board that closes itself, one closed by key gives the small board back.
    EXPECT_TRUE(b->smallBoardMenu()->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(b->isScheduled("InjuryBoard_Update"));
    EXPECT_TRUE(effectsPlayed().empty());
    // Runs past the time the burst would have come, to show that closing early cancels it.
    step(3.0);
    EXPECT_EQ(played("particle 2.mp3"), 0);
}

TEST_F(Injury_BoardTest, EveryFlagOfTheLongestPhaseStaysInsideItsArray) {
    for (int phase : {1, 4}) {
        SCOPED_TRACE(phase);
        Runnnig_View = phase;
        std::fill(std::begin(Eye_Finish_Tool), std::end(Eye_Finish_Tool), true);
        std::fill(std::begin(Nose_Finish_Tool), std::end(Nose_Finish_Tool), true);
        // Cleared for each phase, so that the second count does not include the first phase's
        // sounds.
        audio.clearCalls();
        auto b = make();
        b->Popup_Btn_Action();
        // 4.2 s is ample: flag 13 is handled at 13 * 0.2 = 2.6 s and sounds about 0.4 s later.
        advance(0.2 * 16 + 1.0);
        EXPECT_EQ(played("TIC SOUND.mp3"), phase == 1 ? 9 : 13);
        // Closing resets is_Popup_Open, which outlives the board; left true, it would make the
        // next phase's opening do nothing.
        b->Close_ByKeyBAck();
        b->removeFromParent();
    }
}

TEST_F(Injury_BoardTest, TheSmallBoardOpensThePopupByTouch) {
    // The pictures must exist before the board is built, as they give the items the sizes that
    // touches are tested against.
    comptest::writePicture(assets.path(), "Injury_Small_Borad.png", 80, 80);
    comptest::writePicture(assets.path(), "Injury_Borad_Close.png", 60, 60);
    comptest::writePicture(assets.path(), "Complete_PopupBg.png", 700, 900);
    auto b = make();
    // The closed popup takes no touch meant for the scene.
    EXPECT_FALSE(b->popup()->isVisible());
    tap({50, 834});
    EXPECT_TRUE(is_Popup_Open);
    step(0.3);
    tap({600, 944});
    EXPECT_FALSE(is_Popup_Open);
    EXPECT_EQ(played("tap.mp3"), 2);
}

} // namespace

namespace {

// Under a uniform fit the popup's dim reaches into the bands, through the scene's squeeze too; on a
// screen the design area fills it keeps its own size.
TEST_F(Injury_BoardTest, TheOpenBoardsDimCoversTheWholeScreen) {
    comptest::writePicture(assets.path(), "Complete_PopupBg.png", 768, 1320);
    struct Case {
        float frameW, frameH, squeeze, bottom, top; // design points the dim must reach
    };
    // 1080 / 768 = 1.40625 pixels a point, so 2400 pixels show 1706.7 points: (1706.7 - 1024) / 2
    // = 341.3 beyond each end. Squeezed to 0.85, the dim needs about 2008 points of its own height
    // to span that. On 768 x 1024 the 1320-point picture, centred at 512, runs from -148 to 1172.
    for (const Case& c : {Case{1080, 2400, 1.0f, -341.3f, 1365.3f}, Case{1080, 2400, 0.85f, -341.3f, 1365.3f},
                          Case{768, 1024, 1.0f, -148.0f, 1172.0f}}) {
        SCOPED_TRACE(c.frameW * 10 + c.squeeze);
        director.setFrameSize(c.frameW, c.frameH);
        director.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ShowAll);
        auto holder = engine::Layer::create();
        holder->setScaleY(c.squeeze);
        scene->addChild(holder, 1000);
        auto b = Injury_Board::create();
        ASSERT_TRUE(b);
        holder->addChild(b);
        // The previous round leaves its popup open, and with the flag still set View_Completed
        // would not open this one.
        is_Popup_Open = false;
        b->View_Completed();
        step(0.3);
        engine::MenuItem* dim = b->popupBackground();
        const engine::Size size = dim->getContentSize();
        // Measured in world space, so that the holder's squeeze and the popup's own scale both
        // count.
        const engine::Rect box =
            dim->nodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
        EXPECT_LE(box.minY(), c.bottom + 0.5f);
        EXPECT_GE(box.maxY(), c.top - 0.5f);
        EXPECT_LE(box.minX(), 0.5f);
        EXPECT_GE(box.maxX(), 767.5f);
        if (c.frameW == 768) {
            EXPECT_NEAR(box.maxY() - box.minY(), 1320, 0.5f); // unchanged
        }
        holder->removeFromParent();
    }
}

} // namespace
