/*
 * Plays the title screen through simulated time and checks where its buttons settle, when input
 * opens, what is heard and which calls reach the host. A test that needs particular globals sets
 * them before opening the scene, then moves the clock with advance() and supplies input with tap()
 * or back(). Steps add up from the moment of opening, and many checks stand just before and just
 * after an expected moment, so changing one advance() shifts all the later checks of that test.
 */
#include "ScreenTestKit.h"

#include "screens/HelloWorld.h"

#include "engine/particles/ParticleSystem.h"
#include "tests/support/SpritePicture.h"

#include <filesystem>
#include <map>
#include <utility>

using engine::Vec2;

namespace {

using testsupport::pictureOf;

// Returns the first direct child that is a particle system at this z order, or null if there is
// none. Type and z are both tested, so another kind of node at the same z is passed over. The
// parent keeps ownership, so the pointer is good only while the child lives.
const engine::ParticleSystem* particleChild(const engine::Node& parent, int z) {
    for (const auto& child : parent.getChildren())
        if (auto* p = dynamic_cast<const engine::ParticleSystem*>(child.get());
            p && child->getLocalZOrder() == z)
            return p;
    return nullptr;
}

class TitleTest : public screentest::ScreenTest {
protected:
    // Globals that should affect how the screen is built must be set before this call. The result
    // is the live layer, not a copy, so later checks see it change as time advances.
    HelloWorld* open() {
        show(HelloWorld::scene());
        return runningLayer<HelloWorld>();
    }
    // The places of the buttons once they have slid in.
    static constexpr Vec2 kPlay{384, 590};
    // The resting place after the slide; the button starts off screen at (-300, 888).
    static constexpr Vec2 kMusic{184, 590};
    // The height on screen. On the 16:9 device the layer is raised by 44, so the button's own
    // position is expected at 960 - 44 = 916.
    static constexpr Vec2 kVoice{160, 960};
    static constexpr Vec2 kTitle{400, 800};
};

using screentest::DeviceCase;

class TitleLayout : public TitleTest, public ::testing::WithParamInterface<DeviceCase> {};

// Checks the layout at three moments: on opening, at 1.45 s just before the slide, and at 2.05 s
// when it is over.
TEST_P(TitleLayout, ButtonsSlideInAfterOneAndAHalfSecondsToTheirPlaces) {
    isIphone5 = GetParam().iphone5;
    // Set together with the device flag and before opening; the same value is then the expected
    // raise of the layer, 44 or 0.
    I5_Height = isIphone5 ? 44 : 0;
    const float i5 = static_cast<float>(I5_Height);
    HelloWorld* title = open();
    ASSERT_NE(title, nullptr);

    EXPECT_FLOAT_EQ(title->getPositionY(), i5);
    EXPECT_EQ(title->musicButton()->getPosition(), Vec2(-300, 888));
    EXPECT_EQ(title->voiceButton()->getPosition(), Vec2(60, 1450));
    EXPECT_EQ(title->playButton()->getPosition(), kPlay);
    EXPECT_FLOAT_EQ(title->title()->getScaleX(), 0);
    EXPECT_EQ(title->title()->getPosition(), kTitle);
    EXPECT_FLOAT_EQ(title->musicButton()->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(title->voiceButton()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(title->playButton()->getScale(), 1.0f);

    // Stops 0.05 s short of the 1.5 s wait, so a slide that starts early is caught.
    advance(1.45);
    EXPECT_EQ(title->musicButton()->getPosition(), Vec2(-300, 888)); // still waiting
    EXPECT_FLOAT_EQ(title->title()->getScaleY(), 1.0f);              // grown in 0.5 s
    // The total is now 2.05 s, which leaves the slide 0.55 s to finish.
    advance(0.6);
    // Unlike the voice button, this one keeps the same local position on both devices, so it rises
    // with the layer.
    EXPECT_EQ(title->musicButton()->getPosition(), kMusic);
    // Down by the layer's raise: on screen where the tablet has it, whole.
    EXPECT_EQ(title->voiceButton()->getPosition(), kVoice - Vec2(0, i5));
    // Converts the button's own anchor point to world space: a local 916 plus the raise of 44
    // gives 960 again.
    EXPECT_FLOAT_EQ(
        title->voiceButton()->convertToWorldSpace(title->voiceButton()->getAnchorPointInPoints()).y,
        kVoice.y);
    // The anchor alone does not show that the picture fits, so the top edge of the whole box is
    // held to the screen height.
    EXPECT_LE(screentest::worldBox(*title->voiceButton()).maxY(), 1024.0f);
    EXPECT_EQ(title->playButton()->getPosition(), kPlay);

    ASSERT_NE(title->doctor(), nullptr);
    EXPECT_FALSE(title->doctor()->isEmpty());
    EXPECT_FLOAT_EQ(title->doctor()->getScale(), 0.6f);
    EXPECT_EQ(title->doctor()->getPosition(), Vec2(55, 186));
    EXPECT_FLOAT_EQ(title->patient()->getScale(), 0.9f);
    EXPECT_EQ(title->patient()->getPosition(), Vec2(458.94f, 180.46f));

    const engine::ParticleSystem* snow = particleChild(*title, HelloWorld::kSnowZ);
    ASSERT_NE(snow, nullptr);
    // The snow is shifted up by the raise rather than down: its local y is 1024 + 44 = 1068 on the
    // 16:9 device.
    EXPECT_EQ(snow->getPosition(), Vec2(384, 1024 + i5));
}

INSTANTIATE_TEST_SUITE_P(Devices, TitleLayout,
                         ::testing::Values(DeviceCase{"Tablet", false}, DeviceCase{"SixteenByNine", true}),
                         testsupport::ByName());

// One moment on the timeline: seconds since opening, and whether touch and the keypad should be on
// by then.
struct SwitchTimes {
    double at;
    bool touch;
    bool keypad;
};

TEST_F(TitleTest, TouchComesOnAtFourSecondsAndTheKeypadAtTwo) {
    HelloWorld* title = open();
    // The rows lie 0.05 s either side of each switch and must stay in ascending order, because the
    // loop advances by the difference between neighbours.
    const SwitchTimes table[] = {{0.0, false, false}, {1.95, false, false}, {2.05, false, true},
                                 {3.95, false, true}, {4.05, true, true},   {10.0, true, true}};
    double now = 0;
    for (const auto& row : table) {
        // Turns the absolute time into a step, for example 2.05 - 1.95 = 0.1.
        advance(row.at - now);
        now = row.at;
        EXPECT_EQ(title->isTouchEnabled(), row.touch) << "at " << row.at;
        EXPECT_EQ(title->isKeypadEnabled(), row.keypad) << "at " << row.at;
    }
}

TEST_F(TitleTest, StartsTheMusicTheAmbienceTheVoiceAndTheHostCalls) {
    // Starts from a value other than 0, so the check after opening proves that the screen resets
    // it.
    Runnnig_View = 3;
    open();
    EXPECT_EQ(Runnnig_View, 0);
    EXPECT_EQ(host.count("showMore"), 1);
    const auto& calls = audio.calls();
    const auto musicPlay = firstMusicPlay();
    // Must come before the iterator is dereferenced below.
    ASSERT_NE(musicPlay, calls.end());
    EXPECT_EQ(musicPlay->file, "Plastic Surgery_Screen 1.mp3");
    EXPECT_TRUE(musicPlay->loop);
    // std::prev needs an earlier element, so the play must not be the first call recorded.
    ASSERT_NE(musicPlay, calls.begin());
    EXPECT_EQ(std::prev(musicPlay)->op, engine::AudioOp::MusicStop);
    EXPECT_EQ(played("Sea Ambiance.mp3"), 1);

    // This step and the next one bracket the 1 s mark, when the two mainScreen calls are due back
    // to back.
    advance(0.95);
    EXPECT_EQ(host.count("mainScreenFalse"), 0);
    advance(0.1);
    // Guards the size() - 2 index below, which would wrap round on a shorter list. Three covers
    // showMore and the two mainScreen calls.
    ASSERT_GE(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[host.calls.size() - 2].method, "mainScreenFalse");
    EXPECT_EQ(host.calls.back().method, "mainScreenTrue");
    EXPECT_EQ(played("velmora.mp3"), 0);
    advance(1.0);
    EXPECT_EQ(played("velmora.mp3"), 1);
    // Reaches 30.05 s, just past the second start of the ambience; the first came on opening.
    advance(28.0);
    EXPECT_EQ(played("Sea Ambiance.mp3"), 2); // every 30 s
    EXPECT_EQ(host.count("mainScreenTrue"), 1);
}

TEST_F(TitleTest, TapsDuringTheFirstFourSecondsDoNothing) {
    HelloWorld* title = open();
    advance(3.9);
    for (Vec2 p : {kPlay, kMusic, Vec2(160, 960), kTitle})
        tap(p);
    EXPECT_EQ(played("particle 1.mp3"), 0);
    EXPECT_EQ(played("Other button.mp3"), 0);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(sound_flag, 1);
    // Goes on to 6.9 s, so a late reaction to one of the early taps, such as leaving for the next
    // screen, would show as well.
    advance(3.0);
    EXPECT_EQ(running(), "HelloWorld");
    EXPECT_TRUE(title->isTouchEnabled());
}

TEST_F(TitleTest, PlayStopsEverythingAndRoundFadesToTheLevelScreenOnce) {
    HelloWorld* title = open();
    advance(4.1);
    tap(kPlay);
    EXPECT_FALSE(title->isTouchEnabled());
    EXPECT_FALSE(title->isKeypadEnabled());
    EXPECT_EQ(played("particle 1.mp3"), 1);
    EXPECT_EQ(host.count("hideMore"), 1);
    // These timers must end with the press, leaving the one that leads to the level screen as the
    // way on.
    for (const char* key :
         {"ScaleMyView", "IdelAnimation", "ButtonIdelEffect", "Call_Sea_Ambience", "Set_KeyPad_On"})
        EXPECT_FALSE(title->isScheduled(key)) << key;
    EXPECT_TRUE(title->isScheduled("GoTo_Level_Screen"));
    const engine::ParticleSystem* burst = particleChild(*title, HelloWorld::kPlayBurstZ);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), kPlay);

    tap(kPlay); // touch is off: no second press
    back();     // keypad is off
    EXPECT_EQ(played("particle 1.mp3"), 1);
    // The back key shows up at the host as getInstance, so a count of zero means the press was
    // ignored.
    EXPECT_EQ(host.count("getInstance"), 0);
    advance(0.15);
    EXPECT_NEAR(title->playButton()->getRotation(), 180, 1); // halfway round in 0.3 s
    // Now 0.95 s after the press; the next step crosses the 1 s mark at which the fade begins.
    advance(0.8);
    EXPECT_FALSE(director.isInTransition());
    advance(0.1);
    ASSERT_TRUE(director.isInTransition());
    ASSERT_TRUE(roundFadeInto("LevelScreen"));
    advance(1.0);
    EXPECT_EQ(running(), "LevelScreen");
}

// One switch and its state before the tap: 1 is on, 0 is off.
struct SwitchCase {
    const char* name;
    bool musicSwitch; // else the voice switch
    int before;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of SwitchCase;
// failures then show the row's name.
void PrintTo(const SwitchCase& row, std::ostream* out) {
    *out << row.name;
}

class TitleSwitches : public TitleTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TitleSwitches, ShowTheStateAndToggleVolumeAndPicture) {
    const SwitchCase c = GetParam();
    // A reference, so that the value set here and the one read after the tap are both the global
    // itself.
    int& flag = c.musicSwitch ? music : sound_flag;
    flag = c.before;
    HelloWorld* title = open();
    engine::Sprite* button = c.musicSwitch ? title->musicButton() : title->voiceButton();
    const auto volume = [&] {
        return c.musicSwitch ? audio.getBackgroundMusicVolume() : audio.getEffectsVolume();
    };
    const std::string on = c.musicSwitch ? "setting_sound-on.png" : "setting_vocal-on.png";
    const std::string off = c.musicSwitch ? "setting_sound-off.png" : "setting_vocal-off.png";

    EXPECT_EQ(pictureOf(button), c.before == 1 ? on : off);
    EXPECT_FLOAT_EQ(volume(), c.before == 1 ? 1.0f : 0.0f);
    advance(4.1);
    tap(c.musicSwitch ? kMusic : kVoice);
    // Flips the flag: 1 becomes 0 and 0 becomes 1.
    EXPECT_EQ(flag, 1 - c.before);
    EXPECT_EQ(pictureOf(button), c.before == 1 ? off : on);
    EXPECT_FLOAT_EQ(volume(), c.before == 1 ? 0.0f : 1.0f);
    EXPECT_EQ(played("Other button.mp3"), 1);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());    // the switch only changes the volume
    EXPECT_EQ(c.musicSwitch ? sound_flag : music, 1); // the other switch is untouched
    // A second tap straight away must restore the first state, which also shows that a switch
    // leaves touch on.
    tap(c.musicSwitch ? kMusic : kVoice);
    EXPECT_EQ(flag, c.before);
    EXPECT_EQ(pictureOf(button), c.before == 1 ? on : off);
}

INSTANTIATE_TEST_SUITE_P(Table, TitleSwitches,
                         ::testing::Values(SwitchCase{"MusicOn", true, 1}, SwitchCase{"MusicOff", true, 0},
                                           SwitchCase{"VoiceOn", false, 1}, SwitchCase{"VoiceOff", false, 0}),
                         testsupport::ByName());

class TitleTap : public TitleTest, public ::testing::WithParamInterface<int> {};

// Listed languages and others (0 "ad", 25 "it", 55 out of the list): the one title answers alike.
TEST_P(TitleTap, SpinsSpeaksAndClosesTouchForTwoSeconds) {
    LanguageID = GetParam();
    HelloWorld* title = open();
    advance(4.1);
    // Counted beforehand because the title may already be running actions; the tap has to add
    // exactly one.
    const size_t actionsBefore = title->title()->getNumberOfRunningActions();
    tap(kTitle);
    // Once from the greeting at about 2 s and once from the tap.
    EXPECT_EQ(played("velmora.mp3"), 2);
    EXPECT_EQ(title->title()->getNumberOfRunningActions(), actionsBefore + 1);
    EXPECT_FALSE(title->isTouchEnabled());
    // 1.9 s and then 2.1 s after the tap, either side of the two-second lock.
    advance(1.9);
    EXPECT_FALSE(title->isTouchEnabled());
    advance(0.2);
    EXPECT_TRUE(title->isTouchEnabled());
    EXPECT_EQ(running(), "HelloWorld");
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleTap,
                         ::testing::Values(2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54, 0, 25, 55));

TEST_F(TitleTest, BackKeyOnlyCallsTheHostOnceTheKeypadIsOn) {
    open();
    advance(1.9);
    back();
    EXPECT_EQ(host.count("getInstance"), 0);
    advance(0.2);
    back();
    EXPECT_EQ(host.count("getInstance"), 1);
    // Waits longer to show that the key does not lead away from the title, even with a delay.
    advance(3.0);
    EXPECT_EQ(running(), "HelloWorld");
}

TEST_F(TitleTest, DoesNotSqueezeAtStartButFollowsTheHostSilently) {
    ScalePixels = -50;
    IsScaleWithAnimation = true;
    // Starts before the scene is opened, so messages logged during construction are caught too.
    testsupport::LogCapture log;
    HelloWorld* title = open();
    EXPECT_FLOAT_EQ(title->getScaleY(), 1.0f);
    advance(0.1); // the first frame's check applies the raised flag, animated
    EXPECT_FALSE(IsScaleWithAnimation.load());
    advance(0.5);
    // A negative value squeezes towards the bottom edge: -50 gives half height with the anchor at
    // y 0.
    EXPECT_NEAR(title->getScaleY(), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(title->getAnchorPoint().y, 0.0f);
    ScalePixels = 101;
    // The screen lowered the flag when it took the first request, so a new size needs it raised
    // again.
    IsScaleWithAnimation = true;
    advance(0.6);
    // A positive value anchors at the top and is not capped at full size: 101 gives 1.01.
    EXPECT_NEAR(title->getScaleY(), 1.01f, 1e-5);
    EXPECT_FLOAT_EQ(title->getAnchorPoint().y, 1.0f);
    EXPECT_EQ(log.count("My Scaleing"), 0);
    EXPECT_EQ(log.count("CALL INIT"), 0);
}

TEST_F(TitleTest, IdleAnimationsPlayTheTablePairsOnBothCharacters) {
    HelloWorld* title = open();
    std::vector<std::string> doctor, patient;
    title->doctor()->setStartListener(
        [&](const engine::AnimationEvent& e) { doctor.push_back(e.animation); });
    title->patient()->setStartListener(
        [&](const engine::AnimationEvent& e) { patient.push_back(e.animation); });
    // Long enough for at least 50 starts, one every 1.8 s or faster, so that each pair gets a
    // chance to appear.
    advance(90);
    ASSERT_GE(doctor.size(), 50u);
    // The loop uses one index for both lists, so their lengths must agree before it runs.
    ASSERT_EQ(doctor.size(), patient.size());
    // Doctor's animation to patient's. The names match except for Look_Right, which the patient
    // answers with Look_Left.
    const std::map<std::string, std::string> patientFor = {
        {"Happy", "Happy"},     {"Happy_Eb", "Happy_Eb"},   {"Idle", "Idle"},
        {"Idle_Eb", "Idle_Eb"}, {"Look_Left", "Look_Left"}, {"Look_Right", "Look_Left"}};
    std::map<std::string, int> seen;
    for (size_t i = 0; i < doctor.size(); ++i) {
        // Stops on an unknown name before at() would throw.
        ASSERT_TRUE(patientFor.count(doctor[i])) << doctor[i];
        EXPECT_EQ(patient[i], patientFor.at(doctor[i])) << "pair " << i;
        ++seen[doctor[i]];
    }
    // Keys are the doctor's animations, so six of them mean that each row of the table was played.
    EXPECT_EQ(seen.size(), 6u);
}

} // namespace
