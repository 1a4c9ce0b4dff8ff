/*
 * Checks the level screen, where a player picks one of four phases or goes back to the title. The
 * tests open it with chosen globals, step the clock across each timed event and use recorded host
 * and audio calls as evidence. A choice closes the other ways out, plays a burst and a pulse, and
 * only then fades to the intro, so the choice test keeps pressing during that wait. The remaining
 * tests cover the two ways back and the repeating idle motions, whose checks rely on times summed
 * since opening.
 */
#include "ScreenTestKit.h"

#include "screens/LevelScreen.h"

#include "engine/director/Transition.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Indexed by phase less one: the first entry opens phase 1. These are positions within the layer.
constexpr Vec2 kButtons[4] = {{343, 112}, {453, 409}, {453, 618}, {353, 805}};
// The place on screen; in the raised layer the menu itself is expected at 950 - 44 = 906.
constexpr Vec2 kBackItem{70, 950};

class LevelTest : public screentest::ScreenTest {
protected:
    LevelScreen* open() {
        show(LevelScreen::scene());
        return runningLayer<LevelScreen>();
    }
    // While a fade runs, the transition is itself the running scene. Returns null when there is no
    // round fade, so callers assert before using it.
    engine::TransitionRoundFade* roundFade() const {
        return dynamic_cast<engine::TransitionRoundFade*>(director.getRunningScene());
    }
};

TEST_F(LevelTest, ClearsEveryFinishedToolFlagEachTimeItIsBuilt) {
    // The second pass raises the flags again and rebuilds, which shows that they are cleared by
    // each build and not just by the first.
    for (int pass = 0; pass < 2; ++pass) {
        std::fill(std::begin(Eye_Finish_Tool), std::end(Eye_Finish_Tool), true);
        std::fill(std::begin(Face_Finish_Tool), std::end(Face_Finish_Tool), true);
        std::fill(std::begin(Lip_Finish_Tool), std::end(Lip_Finish_Tool), true);
        std::fill(std::begin(Nose_Finish_Tool), std::end(Nose_Finish_Tool), true);
        open();
        EXPECT_TRUE(
            std::none_of(std::begin(Eye_Finish_Tool), std::end(Eye_Finish_Tool), [](bool b) { return b; }));
        EXPECT_TRUE(
            std::none_of(std::begin(Face_Finish_Tool), std::end(Face_Finish_Tool), [](bool b) { return b; }));
        EXPECT_TRUE(
            std::none_of(std::begin(Lip_Finish_Tool), std::end(Lip_Finish_Tool), [](bool b) { return b; }));
        EXPECT_TRUE(
            std::none_of(std::begin(Nose_Finish_Tool), std::end(Nose_Finish_Tool), [](bool b) { return b; }));
    }
    EXPECT_EQ(host.count("mainScreenFalse"), 4); // twice per build
}

// Adds the expected raise to the device flag, so the test can compare it with what the screen
// works out.
struct DeviceCase {
    const char* name;
    bool iphone5;
    float raise;
};

void PrintTo(const DeviceCase& row, std::ostream* out) {
    *out << row.name;
}

class LevelLayout : public LevelTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(LevelLayout, ButtonsBackItemAndTheSixteenByNineRaise) {
    // I5_Height is left alone here, since opening the screen is expected to set it from this flag.
    isIphone5 = GetParam().iphone5;
    LevelScreen* level = open();
    EXPECT_EQ(I5_Height, static_cast<int>(GetParam().raise));
    EXPECT_FLOAT_EQ(level->getPositionY(), GetParam().raise);
    for (int i = 0; i < LevelScreen::kLevelCount; ++i) {
        engine::Sprite* button = level->levelButton(i);
        // The level buttons are not moved down, so they stand 44 higher on screen on the 16:9
        // device, unlike the back item.
        EXPECT_EQ(button->getPosition(), kButtons[i]) << i;
        EXPECT_EQ(button->getTag(), LevelScreen::kSelectable);
        EXPECT_EQ(button->getLocalZOrder(), 3);
    }
    // Down by the layer's raise: on screen where the tablet has it, whole.
    EXPECT_EQ(level->backMenu()->getPosition(), kBackItem - Vec2(0, GetParam().raise));
    // Checks the edges of the whole item, because a correct position could still leave part of it
    // off screen.
    EXPECT_LE(screentest::worldBox(*level->backItem()).maxY(), 1024.0f);
    EXPECT_GE(screentest::worldBox(*level->backItem()).minX(), 0.0f);
    EXPECT_FLOAT_EQ(level->backItem()->getScale(), 1.0f);
    EXPECT_TRUE(level->isTouchEnabled());
    EXPECT_FALSE(level->isKeypadEnabled());
}

INSTANTIATE_TEST_SUITE_P(Devices, LevelLayout,
                         ::testing::Values(DeviceCase{"Tablet", false, 0},
                                           DeviceCase{"SixteenByNine", true, 44}),
                         testsupport::ByName());

// The music switch and the volume expected for it.
class LevelMusic : public LevelTest, public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(LevelMusic, PlaysTheSecondTuneAtTheSwitchVolume) {
    music = GetParam().first;
    open();
    const auto play = firstMusicPlay();
    // Checked in the off case as well: the tune is started even then, only at volume 0.
    ASSERT_NE(play, audio.calls().end());
    EXPECT_EQ(play->file, "Plastic Surgery_Screen 2.mp3");
    EXPECT_TRUE(play->loop);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), GetParam().second);
}

// Switched on, the music plays at 0.1 here, not at full volume.
INSTANTIATE_TEST_SUITE_P(Switch, LevelMusic, ::testing::Values(std::pair{1, 0.1f}, std::pair{0, 0.0f}));

TEST_F(LevelTest, AdvertAtOneAndAHalfSecondsMoreButtonAtTwoKeypadAtThreeAndAHalf) {
    LevelScreen* level = open();
    // The steps add up to 1.45, 1.55, 2.05, 3.45 and 3.55 s, so each event is crossed by a short
    // step.
    advance(1.45);
    EXPECT_EQ(host.count("showInterstitialAd"), 0);
    advance(0.1);
    EXPECT_EQ(host.count("showInterstitialAd"), 1);
    EXPECT_EQ(host.count("showMore"), 0);
    advance(0.5);
    EXPECT_EQ(host.count("showMore"), 1);
    advance(1.4);
    EXPECT_FALSE(level->isKeypadEnabled());
    // Pressed at 3.45 s, just before the keypad opens, so it must have no effect.
    back();
    EXPECT_EQ(running(), "LevelScreen");
    advance(0.1);
    EXPECT_TRUE(level->isKeypadEnabled());
    // Ten more seconds show that the advert and the button request do not repeat.
    advance(10);
    EXPECT_EQ(host.count("showInterstitialAd"), 1);
    EXPECT_EQ(host.count("showMore"), 1);
}

class LevelChoice : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelChoice, SelectsThePhaseCelebratesAndRoundFadesToTheIntro) {
    const int phase = GetParam();
    LevelScreen* level = open();
    // Waits until the keypad is on, so that finding it off later is the work of the tap.
    advance(4.0);
    ASSERT_TRUE(level->isKeypadEnabled());
    tap(kButtons[phase - 1]);

    EXPECT_EQ(Runnnig_View, phase);
    // All four are locked, including the one that was pressed.
    for (int i = 0; i < LevelScreen::kLevelCount; ++i)
        EXPECT_EQ(level->levelButton(i)->getTag(), LevelScreen::kNotSelectable);
    EXPECT_FALSE(level->isKeypadEnabled());
    EXPECT_FALSE(level->backItem()->isEnabled());
    EXPECT_FALSE(level->backMenu()->isEnabled());
    EXPECT_EQ(played("particle 1.mp3"), 1);
    const engine::ParticleSystem* burst = nullptr;
    // Has no early exit, so the last particle system at this z order is the one kept.
    for (const auto& child : level->getChildren())
        if (auto* p = dynamic_cast<const engine::ParticleSystem*>(child.get());
            p && child->getLocalZOrder() == 10000)
            burst = p;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), kButtons[phase - 1]);

    // The pulse: up to 1.1 in 0.5 s, back in 0.5 s.
    advance(0.5);
    EXPECT_NEAR(level->levelButton(phase - 1)->getScale(), 1.1f, 1e-4);
    advance(0.5);
    EXPECT_NEAR(level->levelButton(phase - 1)->getScale(), 1.0f, 1e-4);

    // Nothing else is taken meanwhile: other buttons, the back item, the back key.
    tap(kButtons[phase % 4]);
    tap(kBackItem);
    back();
    // The other button tapped was the next one round: phase 1 gives index 1, and phase 4 gives 4 %
    // 4 = 0. Had it been taken, the phase would have changed.
    EXPECT_EQ(Runnnig_View, phase);
    EXPECT_EQ(played("Other button.mp3"), 0);
    EXPECT_EQ(host.count("hideMore"), 0);

    // 1.45 s after the tap; the next step reaches 1.55 s and crosses the start of the fade at 1.5
    // s.
    advance(0.45);
    EXPECT_EQ(host.count("hideMore"), 0);
    advance(0.1);
    EXPECT_EQ(host.count("hideMore"), 1);
    // Stops here when no fade is running, before the pointer is used.
    ASSERT_NE(roundFade(), nullptr);
    EXPECT_FLOAT_EQ(roundFade()->getDuration(), 1.0f);
    EXPECT_EQ(sceneName(roundFade()->getInScene()), "IntroView");
    advance(1.0);
    EXPECT_EQ(running(), "IntroView");
}

INSTANTIATE_TEST_SUITE_P(Phases, LevelChoice, ::testing::Values(1, 2, 3, 4));

TEST_F(LevelTest, ATapOutsideTheButtonsOnlyLogsItsPosition) {
    LevelScreen* level = open();
    // Created after opening, so that only messages from the tap onwards are counted.
    testsupport::LogCapture log;
    tap({10, 500});
    // The message carries the tapped coordinates, 10 and 500.
    EXPECT_EQ(log.count("ccp(POSX*10,POSY*500)"), 1);
    EXPECT_EQ(Runnnig_View, 0);
    EXPECT_EQ(level->levelButton(0)->getTag(), LevelScreen::kSelectable);
    EXPECT_EQ(played("particle 1.mp3"), 0);
}

TEST_F(LevelTest, BackKeyAfterThreeAndAHalfSecondsRoundFadesToTheTitleInOneSecond) {
    open();
    advance(3.6);
    back();
    EXPECT_EQ(audioOps(engine::AudioOp::EffectStopAll), 1);
    ASSERT_NE(roundFade(), nullptr);
    EXPECT_FLOAT_EQ(roundFade()->getDuration(), 1.0f);
    EXPECT_EQ(sceneName(roundFade()->getInScene()), "HelloWorld");
    // Just over the one-second fade, after which the title itself is the running scene.
    advance(1.05);
    EXPECT_EQ(running(), "HelloWorld");
}

TEST_F(LevelTest, BackItemRoundFadesToTheTitleInOneAndAHalfSeconds) {
    LevelScreen* level = open();
    // The back item already answers at 0.2 s, while the back key has to wait 3.5 s.
    advance(0.2);
    tap(kBackItem);
    EXPECT_EQ(played("Other button.mp3"), 1);
    EXPECT_FALSE(level->isTouchEnabled());
    // The menu has a touch switch of its own, so closing the layer's is not enough to block a
    // second press.
    EXPECT_FALSE(level->backMenu()->isTouchEnabled());
    ASSERT_NE(roundFade(), nullptr);
    EXPECT_FLOAT_EQ(roundFade()->getDuration(), 1.5f);
    // 1.4 s is still inside the 1.5 s fade, and 1.55 s is past it.
    advance(1.4);
    EXPECT_TRUE(director.isInTransition());
    advance(0.15);
    EXPECT_EQ(running(), "HelloWorld");
}

TEST_F(LevelTest, BackItemPulsesEveryFourSeconds) {
    LevelScreen* level = open();
    // The pulse starts at 3 s, peaks at 3.5 s and is back at 4 s. The last step lands on 7.5 s,
    // the next peak, four seconds after the first.
    advance(3.0);
    EXPECT_NEAR(level->backItem()->getScale(), 1.0f, 1e-4);
    advance(0.5);
    EXPECT_NEAR(level->backItem()->getScale(), 1.1f, 1e-4);
    advance(0.5);
    EXPECT_NEAR(level->backItem()->getScale(), 1.0f, 1e-4);
    advance(3.5);
    EXPECT_NEAR(level->backItem()->getScale(), 1.1f, 1e-4);
}

TEST_F(LevelTest, HouseOrHospitalShakesEveryThreeSeconds) {
    LevelScreen* level = open();
    // Copies of the resting places, against which each shake and each return is measured.
    const Vec2 house = level->house()->getPosition(), hospital = level->hospital()->getPosition();
    EXPECT_EQ(house, Vec2(736, 810));
    EXPECT_EQ(hospital, Vec2(203, 919));
    int houseShakes = 0, hospitalShakes = 0;
    double now = 0;
    for (int k = 1; k <= 12; ++k) {
        // Steps to 0.2 s after the k-th shake begins: 3.2 s at first, then 6.2 - 3.9 = 2.3 s
        // further.
        advance(3.0 * k + 0.2 - now); // 0.2 s into a shake: the shaking one stands 2 to the left
        // A shift of 2 is expected, so a threshold of 1 tells a shaking node from a resting one
        // despite rounding.
        const bool houseMoved = level->house()->getPositionX() < house.x - 1;
        const bool hospitalMoved = level->hospital()->getPositionX() < hospital.x - 1;
        // Exactly one of the two has to move; both or neither fails.
        EXPECT_NE(houseMoved, hospitalMoved) << "shake " << k;
        // The bool adds 0 or 1.
        houseShakes += houseMoved;
        hospitalShakes += hospitalMoved;
        advance(0.7); // the two pairs of 0.2 s moves are done
        // The absolute time reached, 3k + 0.2 + 0.7, kept so that the next step is worked out from
        // it.
        now = 3.0 * k + 0.9;
        EXPECT_NEAR(level->house()->getPositionX(), house.x, 1e-3);
        EXPECT_NEAR(level->hospital()->getPositionX(), hospital.x, 1e-3);
    }
    // The draw picks either of them.
    EXPECT_EQ(houseShakes + hospitalShakes, 12);
    // A draw stuck on one node would still give twelve shakes in total, so each count is checked
    // by itself.
    EXPECT_GT(houseShakes, 0);
    EXPECT_GT(hospitalShakes, 0);
}

} // namespace
