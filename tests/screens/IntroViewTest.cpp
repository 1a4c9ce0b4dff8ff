/*
 * Checks the intro shown before a treatment phase: its picture, its hand-over by timer or touch,
 * the back key and the layout by device. The phase is a global set before opening, and it decides
 * both the picture and the scene that follows. Timer and touch lead to the same ending, a burst
 * and then a scene change half a second later, so several tests count bursts and sounds to show
 * that it runs only once. The last part opens the intro and the level screen in turn to check how
 * both squeeze to the size the host asks for.
 */
#include "ScreenTestKit.h"

#include "screens/IntroView.h"
#include "screens/LevelScreen.h"

#include "engine/particles/ParticleSystem.h"

#include <filesystem>

using engine::Vec2;

namespace {

class IntroTest : public screentest::ScreenTest {
protected:
    // The phase has to be stored first, because the intro chooses its picture by it while the
    // scene is built.
    IntroView* open(int phase) {
        Runnnig_View = phase;
        show(IntroView::scene());
        return runningLayer<IntroView>();
    }
    // Counts direct children that are particle systems at the phase burst's z order. A count,
    // rather than a search, lets a test tell one burst from two.
    int bursts(const engine::Node& layer) const {
        int n = 0;
        for (const auto& child : layer.getChildren())
            if (dynamic_cast<const engine::ParticleSystem*>(child.get()) &&
                child->getLocalZOrder() == IntroView::kPhaseBurstZ)
                ++n;
        return n;
    }
};

struct PhaseCase {
    int phase;
    const char* picture; // empty: none
    // The scene running about 5.5 s after opening. For phases 0 and 5, outside the range 1 to 4,
    // it is still the intro.
    const char* firstScene;
};

// Makes a failing row readable, for example "phase 2 opens Phase2_Face".
void PrintTo(const PhaseCase& row, std::ostream* out) {
    *out << "phase " << row.phase << " opens " << row.firstScene;
}

class IntroPhases : public IntroTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(IntroPhases, ShowsThePhasePictureAndHandsOverAfterFiveSeconds) {
    const PhaseCase c = GetParam();
    // All four pictures exist in every case, so a wrong choice shows up as a wrong file name and
    // not as a missing texture.
    for (const char* name : {"Intro_eye.png", "Intro_face.png", "Intro_lips.png", "Intro_nose.png"})
        comptest::writePicture(assets.path(), name, 300, 200);
    IntroView* intro = open(c.phase);
    ASSERT_NE(intro, nullptr);
    // An empty name means that no picture node may be created at all.
    if (*c.picture == '\0') {
        EXPECT_EQ(intro->introPicture(), nullptr);
    } else {
        ASSERT_NE(intro->introPicture(), nullptr);
        ASSERT_NE(intro->introPicture()->getTexture(), nullptr);
        // Only the last part of the path is compared, since the folder belongs to the test's own
        // assets.
        EXPECT_EQ(std::filesystem::path(intro->introPicture()->getTexture()->name()).filename(), c.picture);
        EXPECT_EQ(intro->introPicture()->getPosition(), Vec2(384, 512));
        EXPECT_EQ(intro->introPicture()->getLocalZOrder(), 1);
    }
    EXPECT_EQ(host.count("mainScreenFalse"), 1);
    EXPECT_TRUE(intro->isTouchEnabled());

    // 4.95 s and then 5.05 s, either side of the five-second timer.
    advance(4.95);
    EXPECT_EQ(played("particle 2.mp3"), 0);
    advance(0.1);
    EXPECT_EQ(played("particle 2.mp3"), 1);
    EXPECT_EQ(played("other button.mp3"), 1);
    EXPECT_EQ(bursts(*intro), 1);
    // Input closes together with the burst, so nothing can start a second hand-over in the half
    // second that is left.
    EXPECT_FALSE(intro->isTouchEnabled());
    EXPECT_FALSE(intro->isKeypadEnabled());
    // 5.45 s, still the intro; the next step reaches 5.55 s, past the change at about 5.5 s.
    advance(0.4);
    EXPECT_EQ(running(), "IntroView");
    advance(0.1);
    EXPECT_FALSE(director.isInTransition()); // no transition
    EXPECT_EQ(running(), c.firstScene);
}

INSTANTIATE_TEST_SUITE_P(Table, IntroPhases,
                         ::testing::Values(PhaseCase{1, "Intro_eye.png", "phase1Eyeview1"},
                                           PhaseCase{2, "Intro_face.png", "Phase2_Face"},
                                           PhaseCase{3, "Intro_lips.png", "Phase3_Lips1"},
                                           PhaseCase{4, "Intro_nose.png", "Phase4_Nose1"},
                                           PhaseCase{0, "", "IntroView"}, PhaseCase{5, "", "IntroView"}));

TEST_F(IntroTest, ATouchAtFourSecondsCancelsTheTimerOneBurstOneHandOver) {
    IntroView* intro = open(2);
    advance(4.0);
    ASSERT_TRUE(intro->isKeypadEnabled());
    // The press alone starts the hand-over; the checks that follow run before the finger is
    // lifted.
    touchBegan({300, 300});
    EXPECT_FALSE(intro->isTouchEnabled());
    EXPECT_FALSE(intro->isKeypadEnabled());
    EXPECT_FALSE(intro->isScheduled("callPlay"));
    EXPECT_EQ(intro->touchPoint(), Vec2(300, 300));
    EXPECT_EQ(played("particle 2.mp3"), 1);
    EXPECT_EQ(bursts(*intro), 1);
    touchEnded({300, 300});
    tap({400, 400}); // touch is off now
    back();          // and the keypad
    EXPECT_EQ(played("particle 2.mp3"), 1);
    // The touch stops the effects once. The back key would do so too when accepted, so a count of
    // one shows it was ignored.
    EXPECT_EQ(audioOps(engine::AudioOp::EffectStopAll), 1);
    // Half a second is measured from the touch at 4 s, not from the cancelled timer: 4.45 s is too
    // early, 4.55 s is past it.
    advance(0.45);
    EXPECT_EQ(running(), "IntroView");
    advance(0.1);
    EXPECT_EQ(running(), "Phase2_Face");
    // Runs to 6.55 s, well past the 5 s at which the timer would have fired.
    advance(2.0);
    EXPECT_EQ(played("particle 2.mp3"), 1);
}

TEST_F(IntroTest, TheBurstIsAtTheTopCentre) {
    IntroView* intro = open(1);
    advance(5.05);
    for (const auto& child : intro->getChildren())
        if (child->getLocalZOrder() == IntroView::kPhaseBurstZ) {
            EXPECT_EQ(child->getPosition(), Vec2(384, 1024));
        }
    // The loop above checks nothing if there is no burst, so the count is needed to make the test
    // meaningful.
    EXPECT_EQ(bursts(*intro), 1);
}

TEST_F(IntroTest, BackKeyIsIgnoredBeforeThreeAndAHalfSecondsAndLeavesForTheLevelScreenAfter) {
    IntroView* intro = open(3);
    // 3.4 s and later 3.6 s, either side of the moment the keypad opens.
    advance(3.4);
    back();
    EXPECT_EQ(running(), "IntroView");
    EXPECT_FALSE(director.isInTransition());
    advance(0.2);
    back();
    EXPECT_FALSE(intro->isKeypadEnabled());
    EXPECT_FALSE(intro->isScheduled("callPlay"));
    EXPECT_EQ(audioOps(engine::AudioOp::EffectStopAll), 1);
    ASSERT_TRUE(roundFadeInto("LevelScreen"));
    advance(1.05);
    EXPECT_EQ(running(), "LevelScreen");
    EXPECT_EQ(played("particle 2.mp3"), 0); // the 5 s timer went with the intro
}

using screentest::DeviceCase;

class IntroLayout : public IntroTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(IntroLayout, BackgroundByDeviceClassAndTheRaise) {
    // Both backgrounds exist in both cases, so only the device flag can decide which one is
    // loaded.
    comptest::writePicture(assets.path(), "Intro_bg-iphone5.png", 40, 40);
    comptest::writePicture(assets.path(), "Intro_bg_ipad.png", 40, 40);
    // Only the flag is set here; the raise of 44 has to follow from it when the screen opens.
    isIphone5 = GetParam().iphone5;
    IntroView* intro = open(1);
    ASSERT_NE(intro->background()->getTexture(), nullptr);
    EXPECT_EQ(std::filesystem::path(intro->background()->getTexture()->name()).filename(),
              isIphone5 ? "Intro_bg-iphone5.png" : "Intro_bg_ipad.png");
    EXPECT_EQ(intro->background()->getPosition(), Vec2(384, 512));
    EXPECT_EQ(intro->background()->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(intro->getPositionY(), isIphone5 ? 44.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Devices, IntroLayout,
                         ::testing::Values(DeviceCase{"Tablet", false}, DeviceCase{"SixteenByNine", true}),
                         testsupport::ByName());

// A size asked for by the host before opening, with the anchor and height scale the screen should
// have at once.
struct ScreenSqueezeCase {
    const char* name;
    bool level; // else the intro
    float pixels;
    float anchorY, scaleY;
};

void PrintTo(const ScreenSqueezeCase& row, std::ostream* out) {
    *out << row.name;
}

class BannerScreens : public IntroTest, public ::testing::WithParamInterface<ScreenSqueezeCase> {};

// Both banner screens squeeze themselves at start, and follow the host afterwards.
TEST_P(BannerScreens, SqueezeAtStartAndOnTheHostsWord) {
    const ScreenSqueezeCase c = GetParam();
    // Must be set before the scene is shown, because the squeeze at start reads it then.
    ScalePixels = c.pixels;
    testsupport::LogCapture log;
    Runnnig_View = 1;
    show(c.level ? LevelScreen::scene() : IntroView::scene());
    // The two layer types have no common pointer type for the conditional, so each side is cast to
    // Node. A null layer stays null and is caught below.
    engine::Node* layer = c.level ? static_cast<engine::Node*>(runningLayer<LevelScreen>())
                                  : static_cast<engine::Node*>(runningLayer<IntroView>());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(log.count("CALL INIT"), 1);
    EXPECT_FLOAT_EQ(layer->getAnchorPoint().y, c.anchorY);
    EXPECT_NEAR(layer->getScaleY(), c.scaleY, 1e-5);

    // The same request follows every row, so the result must not depend on the first squeeze:
    // after -49 the anchor moves from 0 to 1.
    ScalePixels = 51;
    IsScaleWithAnimation = true;
    advance(0.6);
    EXPECT_FLOAT_EQ(layer->getAnchorPoint().y, 1.0f);
    EXPECT_NEAR(layer->getScaleY(), 0.51f, 1e-5);
    // Logged when the animated change is done, whereas the title screen makes the same change
    // without a message.
    EXPECT_EQ(log.count("My Scaleing Done 4"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BannerScreens,
                         ::testing::Values(ScreenSqueezeCase{"LevelNegative", true, -49, 0, 0.52f},
                                           ScreenSqueezeCase{"LevelFull", true, 101, 1, 1.01f},
                                           ScreenSqueezeCase{"IntroNegative", false, -49, 0, 0.52f},
                                           ScreenSqueezeCase{"IntroFull", false, 100, 1, 1.0f}),
                         testsupport::ByName());

} // namespace
