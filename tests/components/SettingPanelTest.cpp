/*
 * Drives the settings panel on a running scene: its row of buttons unfolds and folds in virtual
 * time, its switches change sound and music, and its other buttons change the scene or share a
 * picture. The panel and the tests share plain variables: Menu_Open_Close (1 closed, 2 open),
 * Runnnig_View for the phase, and sound_flag and music for the switches. The phase and screen
 * values are set before make(), and openRow() comes before the row's buttons are used, since these
 * ignore calls until they stand in place. The share tests add a real offscreen renderer and two
 * gate keepers, one off and one on.
 */
#include "ComponentTestKit.h"

#include "components/ParentalGateKeeper.h"
#include "components/SettingPanel.h"
#include "engine/actions/Actions.h"
#include "engine/director/Transition.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "scenes/Phase2_Face.h"
#include "scenes/Phase3_Lips1.h"
#include "scenes/Phase4_Nose1.h"
#include "scenes/phase1Eyeview1.h"
#include "screens/LevelScreen.h"

#include <filesystem>

using Button = SettingPanel::Button;
using engine::AudioOp;
using engine::Vec2;

namespace {

// Settings, Prev and Next can be touched while the row is closed; the other four only once it
// opens.
constexpr Button kAll[] = {Button::Settings, Button::Menu, Button::Voices, Button::Music,
                           Button::Share,    Button::Prev, Button::Next};

// Supplies the button pictures and a parent layer, and leaves making the panel to each test so
// that it can set the shared variables first.
class SettingPanelTest : public comptest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // Plain blue, a colour the share tests' background lacks, so a button left in a shared
        // picture would show up.
        for (const char* name : {"setting_setting.png", "setting_menu.png", "setting_vocal-on.png",
                                 "setting_vocal-off.png", "setting_sound-on.png", "setting_sound-off.png",
                                 "setting_share.png", "setting_prev.png", "setting_next.png"})
            comptest::writePicture(assets.path(), name, 80, 80, {0, 0, 255, 255});
        // Phase 2 has a neighbour on both sides, so Prev and Next are both usable unless a test
        // picks another phase.
        Runnnig_View = 2;
        layer = engine::Layer::create();
        scene->addChild(layer);
    }
    // Call this after setting the phase, flags and screen size, as the new panel takes its look
    // from them.
    engine::RefPtr<SettingPanel> make() {
        auto p = SettingPanel::create();
        EXPECT_TRUE(p);
        layer->addChild(p, 500, 1001);
        return p;
    }
    // Tells which state a switch shows by the name of its picture. A missing item, image or
    // texture gives no name, so the comparison fails instead of crashing.
    static std::string picture(engine::MenuItem* item) {
        auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
        auto* normal = sprite ? dynamic_cast<engine::Sprite*>(sprite->getNormalImage()) : nullptr;
        return normal && normal->getTexture() ? normal->getTexture()->name() : "";
    }
    // Counts from the last clearCalls(), so tests clear the record first when earlier steps would
    // add to it.
    int calls(AudioOp op) const {
        int n = 0;
        for (const auto& c : audio.calls())
            n += c.op == op;
        return n;
    }
    // The latest call wins. With no such call the result is -1, which matches no volume a test
    // expects.
    float lastVolume(AudioOp op) const {
        float v = -1;
        for (const auto& c : audio.calls())
            if (c.op == op) v = c.volume;
        return v;
    }
    // The row fully open (the settings flip is the longest part: 1.45 s).
    void openRow(SettingPanel& p) {
        p.Setting();
        advance(1.5);
    }
    // The scene the director shows after a transition: null when nothing changed.
    engine::Node* incomingLayer() const {
        // Also null for a transition of another type, so a destination check covers the round fade
        // as well. The layer of the new scene is taken to be its first child.
        auto* t = dynamic_cast<engine::TransitionRoundFade*>(director.getRunningScene());
        if (!t || !t->getInScene() || t->getInScene()->getChildren().empty()) return nullptr;
        EXPECT_FLOAT_EQ(t->getDuration(), 1.0f);
        return t->getInScene()->getChildren()[0].get();
    }
    engine::RefPtr<engine::Layer> layer;
};

TEST_F(SettingPanelTest, StartsClosedWithTheRowStackedAndTheSwitchesShowingTheirState) {
    // Left as if a row were open, to show that a new panel sets it back to 1. The sound flag is
    // off so that one switch differs from the other.
    Menu_Open_Close = 2;
    sound_flag = 0;
    auto p = make();
    EXPECT_EQ(Menu_Open_Close, 1);
    EXPECT_EQ(host.count("hideMore"), 1);
    for (Button b : kAll)
        EXPECT_EQ(p->menuOf(b)->getPosition(), p->closedPosition(b));
    EXPECT_EQ(p->menuOf(Button::Prev)->getPosition(), Vec2(150, 950));
    EXPECT_EQ(p->menuOf(Button::Next)->getPosition(), Vec2(720, 950));
    for (Button b : {Button::Menu, Button::Voices, Button::Music, Button::Share})
        EXPECT_FALSE(p->menuOf(b)->isTouchEnabled());
    for (Button b : {Button::Settings, Button::Prev, Button::Next})
        EXPECT_TRUE(p->menuOf(b)->isTouchEnabled());
    EXPECT_EQ(picture(p->itemOf(Button::Voices)), "setting_vocal-off.png");
    EXPECT_EQ(picture(p->itemOf(Button::Music)), "setting_sound-on.png");
    // The settings button lies above the share button in depth, so it covers the stack while the
    // row is closed.
    EXPECT_EQ(p->menuOf(Button::Settings)->getLocalZOrder(), 505);
    EXPECT_EQ(p->menuOf(Button::Share)->getLocalZOrder(), 501);
}

TEST_F(SettingPanelTest, ScalesFollowTheDesignFactorAndThePhoneClass) {
    // The factor is 1536 / 768 = 2, and the usual button scale of 0.7 becomes 0.7 × 2 = 1.4.
    My_ScreenSize = {1536, 2048}; // s = 2: a = 1.4, previous and next s × a = 2.8
    I5_Height = 44;
    auto p = make();
    EXPECT_FLOAT_EQ(p->itemOf(Button::Settings)->getScaleX(), 1.4f);
    EXPECT_FLOAT_EQ(p->itemOf(Button::Share)->getScaleX(), 1.4f);
    EXPECT_FLOAT_EQ(p->itemOf(Button::Prev)->getScaleX(), 2.8f);
    // The usual place (46, 950) doubles to (92, 1900), and taking off 44 gives 1856.
    EXPECT_EQ(p->menuOf(Button::Settings)->getPosition(), Vec2(92, 1856))
        << "lowered by I5: the scene's layer is raised by as much";
    p->removeFromParent();
    // Set only after the first panel is gone, so the second one is built for the phone. There Prev
    // and Next stay at 1.4, without the extra factor of 2.
    isIphone5 = true;
    auto phone = make();
    EXPECT_FLOAT_EQ(phone->itemOf(Button::Settings)->getScaleX(), 1.4f);
    EXPECT_FLOAT_EQ(phone->itemOf(Button::Prev)->getScaleX(), 1.4f);
    EXPECT_FLOAT_EQ(phone->itemOf(Button::Next)->getScaleX(), 1.4f);
}

TEST_F(SettingPanelTest, NoPreviousInTheEyePhaseAndNoNextInTheNosePhaseEvenAfterShow) {
    // Each end of the phases lacks one button: phase 1 has nothing before it and phase 4 nothing
    // after it.
    for (auto [phase, gone] : {std::pair{1, Button::Prev}, std::pair{4, Button::Next}}) {
        SCOPED_TRACE(phase);
        Runnnig_View = phase;
        auto p = make();
        engine::MenuItem* item = p->itemOf(gone);
        EXPECT_FALSE(item->isVisible());
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FLOAT_EQ(item->getScaleX(), 0.0f);
        // Hiding and showing runs over every item, so this would bring the missing button back if
        // showing did not leave it out.
        p->SettingHide();
        p->SettingShow();
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FLOAT_EQ(item->getScaleX(), 0.0f);
        p->removeFromParent();
    }
}

TEST_F(SettingPanelTest, OpeningUnfoldsTheRowAndIgnoresTapsUntilItStands) {
    auto p = make();
    p->Setting();
    EXPECT_EQ(Menu_Open_Close, 2);
    EXPECT_EQ(played("Other button.mp3"), 1);
    for (Button b : {Button::Menu, Button::Voices, Button::Music, Button::Share})
        EXPECT_TRUE(p->menuOf(b)->isTouchEnabled()) << "touches on at once";
    // 0.3 s into the opening, the settings button is still flipping, so a second press changes
    // neither the state nor the click count.
    step(0.3);
    p->Setting();
    EXPECT_EQ(Menu_Open_Close, 2) << "ignored while the settings button flips";
    EXPECT_EQ(played("Other button.mp3"), 1);
    // The voices button reaches 350 after 0.3 + 0.4 s; before that its tap does nothing.
    p->Sound();
    // Touches are already on at this point, so it is the button's position that holds the switch
    // back.
    EXPECT_EQ(sound_flag, 1);
    advance(0.3); // 0.6 s
    EXPECT_NE(p->menuOf(Button::Voices)->getPositionX(), 350.0f);
    p->Sound();
    EXPECT_EQ(sound_flag, 1);
    // Brings the total to 1.5 s, past the longest part of the opening.
    advance(0.9);
    for (Button b : kAll)
        EXPECT_EQ(p->menuOf(b)->getPosition(), p->openPosition(b)) << static_cast<int>(b);
    EXPECT_EQ(p->menuOf(Button::Prev)->getPosition(), Vec2(550, 950));
    // Spun a whole turn.
    EXPECT_NEAR(p->itemOf(Button::Share)->getRotation(), 360.0f, 1e-3);
    // No action may be left on the settings button, and its scale must be back at 0.7; a leftover
    // would disturb the next flip.
    advance(0.3);
    EXPECT_EQ(p->itemOf(Button::Settings)->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(p->itemOf(Button::Settings)->getScaleX(), 0.7f);
}

TEST_F(SettingPanelTest, SwitchesToggleTheirFlagVolumeAndPicture) {
    auto p = make();
    openRow(*p);
    // Drops the click made by opening the row, so the count below belongs to the switch alone.
    audio.clearCalls();
    p->Sound();
    // The flag, the effects volume and the picture have to change together, as each is read in a
    // different place.
    EXPECT_EQ(sound_flag, 0);
    EXPECT_FLOAT_EQ(lastVolume(AudioOp::EffectVolume), 0.0f);
    EXPECT_EQ(picture(p->itemOf(Button::Voices)), "setting_vocal-off.png");
    EXPECT_EQ(played("Other button.mp3"), 1);
    p->Sound();
    EXPECT_EQ(sound_flag, 1);
    EXPECT_FLOAT_EQ(lastVolume(AudioOp::EffectVolume), 1.0f);
    EXPECT_EQ(picture(p->itemOf(Button::Voices)), "setting_vocal-on.png");
    p->Sound_bg();
    EXPECT_EQ(music, 0);
    EXPECT_FLOAT_EQ(lastVolume(AudioOp::MusicVolume), 0.0f);
    EXPECT_EQ(picture(p->itemOf(Button::Music)), "setting_sound-off.png");
    // Both calls come from the two presses of the voices switch.
    EXPECT_EQ(calls(AudioOp::EffectVolume), 2) << "the music switch leaves the effects volume alone";
    // Press feedback: down to a − 0.1·s in 0.2 s, back in 0.25 s.
    step(0.2);
    // With a = 0.7 and s = 1 the pressed scale is 0.7 − 0.1 = 0.6.
    EXPECT_NEAR(p->itemOf(Button::Music)->getScaleX(), 0.6f, 1e-4);
    step(0.25);
    EXPECT_NEAR(p->itemOf(Button::Music)->getScaleX(), 0.7f, 1e-4);
}

TEST_F(SettingPanelTest, ClosingFoldsBackAndTapsDuringFoldingAreIgnored) {
    auto p = make();
    openRow(*p);
    p->Setting();
    // The state changes at once, but touches stay on until the next frame, so the two are checked
    // on either side of a frame.
    EXPECT_EQ(Menu_Open_Close, 1);
    EXPECT_TRUE(p->menuOf(Button::Menu)->isTouchEnabled()) << "touches go off in the next frame";
    frames(1);
    for (Button b : {Button::Menu, Button::Voices, Button::Music, Button::Share})
        EXPECT_FALSE(p->menuOf(b)->isTouchEnabled());
    advance(0.15);
    // The closing click is already on record. Clearing it means any call from here on comes from a
    // tap that should have been ignored.
    audio.clearCalls();
    p->Menu(); // its menu has left 150
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(director.getRunningScene(), scene.get());
    tap(p->openPosition(Button::Share)); // still there, but its touches are off
    tap(p->openPosition(Button::Voices));
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(sound_flag, 1);
    // Together with the 0.15 s above this gives the row time to fold fully.
    advance(1.2);
    for (Button b : kAll)
        EXPECT_EQ(p->menuOf(b)->getPosition(), p->closedPosition(b)) << static_cast<int>(b);
    advance(0.5);
    EXPECT_EQ(p->itemOf(Button::Settings)->getNumberOfRunningActions(), 0u);
    // Open and close again: the row works as before, every time.
    for (int round = 0; round < 3; ++round) {
        openRow(*p);
        EXPECT_EQ(Menu_Open_Close, 2);
        p->Sound();
        EXPECT_EQ(sound_flag, round % 2 == 0 ? 0 : 1) << round;
        p->Setting();
        // Long enough for the row and the settings flip to finish, so the next openRow() is not
        // ignored.
        advance(1.8);
        for (Button b : kAll)
            EXPECT_EQ(p->menuOf(b)->getPosition(), p->closedPosition(b));
    }
}

TEST_F(SettingPanelTest, TheSettingsButtonWorksByTouch) {
    auto p = make();
    // The settings button's place, which is the same with the row closed or open.
    tap({46, 950});
    EXPECT_EQ(Menu_Open_Close, 2);
    advance(1.5);
    // The voices button's open place. The tap works only after the row has reached it.
    tap({350, 950});
    EXPECT_EQ(sound_flag, 0);
    tap({46, 950});
    EXPECT_EQ(Menu_Open_Close, 1);
}

TEST_F(SettingPanelTest, MenuGoesToTheLevelScreenOnlyWhenTheRowIsOpen) {
    auto p = make();
    p->Menu();
    EXPECT_EQ(director.getRunningScene(), scene.get());
    // Still the one call from making the panel: with the row closed, the menu button does nothing.
    EXPECT_EQ(host.count("hideMore"), 1);
    openRow(*p);
    p->Menu();
    EXPECT_EQ(host.count("hideMore"), 2);
    EXPECT_EQ(calls(AudioOp::EffectStopAll), 1);
    // Set back to closed on leaving, although the row itself was never folded.
    EXPECT_EQ(Menu_Open_Close, 1);
    EXPECT_NE(dynamic_cast<LevelScreen*>(incomingLayer()), nullptr);
}

TEST_F(SettingPanelTest, PreviousAndNextGoToTheNeighbouringPhase) {
    // One row per press. A null isDestination marks a press beyond the first or last phase, where
    // the scene must stay.
    struct Case {
        int phase;
        bool next;
        bool (*isDestination)(engine::Node*);
    };
    const Case cases[] = {
        {2, false, [](engine::Node* n) { return dynamic_cast<phase1Eyeview1*>(n) != nullptr; }},
        {3, false, [](engine::Node* n) { return dynamic_cast<Phase2_Face*>(n) != nullptr; }},
        {4, false, [](engine::Node* n) { return dynamic_cast<Phase3_Lips1*>(n) != nullptr; }},
        {1, true, [](engine::Node* n) { return dynamic_cast<Phase2_Face*>(n) != nullptr; }},
        {2, true, [](engine::Node* n) { return dynamic_cast<Phase3_Lips1*>(n) != nullptr; }},
        {3, true, [](engine::Node* n) { return dynamic_cast<Phase4_Nose1*>(n) != nullptr; }},
        {1, false, nullptr},
        {4, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + (c.next ? " next" : " prev"));
        // A fresh running scene for each case.
        scene = engine::Scene::create();
        director.replaceScene(scene);
        // Lets the director take up the new scene without moving time on.
        step(0);
        layer = engine::Layer::create();
        scene->addChild(layer);
        // Has to come before make(), which disables the button that has no neighbour in this
        // phase.
        Runnnig_View = c.phase;
        auto p = make();
        // An empty timer on the panel's parent, there only to see whether leaving the scene
        // removes it.
        layer->schedule(
            "scene_timer", [](float) {}, 1.0f);
        audio.clearCalls();
        c.next ? p->Next() : p->Prev();
        EXPECT_FALSE(layer->isScheduled("scene_timer")) << "the scene's callbacks are unscheduled";
        // A disabled button cannot start a second change while the first is running. At the two
        // ends it was disabled from the start.
        EXPECT_FALSE(p->itemOf(c.next ? Button::Next : Button::Prev)->isEnabled());
        EXPECT_EQ(calls(AudioOp::EffectStopAll), 1);
        // Only going back resumes the music; going forward leaves it as it is.
        EXPECT_EQ(calls(AudioOp::MusicResume), c.next ? 0 : 1);
        EXPECT_EQ(played("Other button.mp3"), 1);
        if (c.isDestination) {
            EXPECT_TRUE(c.isDestination(incomingLayer()));
        } else {
            EXPECT_EQ(director.getRunningScene(), scene.get()) << "no phase beyond the ends";
        }
        // Outlasts the one-second fade, so the next case does not replace a scene in the middle of
        // a transition.
        advance(1.2);
    }
}

TEST_F(SettingPanelTest, NextPulsesAtTheEndOfAPhase) {
    auto p = make();
    p->level_finish_action();
    // One pulse is 0.5 s down to 0.6 and 0.5 s back to 0.7.
    step(0.5);
    EXPECT_NEAR(p->itemOf(Button::Next)->getScaleX(), 0.6f, 1e-4);
    step(0.5);
    EXPECT_NEAR(p->itemOf(Button::Next)->getScaleX(), 0.7f, 1e-4);
    // After another 1000 s an action still runs, so the pulse repeats and is not a fixed number of
    // beats.
    for (int i = 0; i < 100; ++i)
        step(10.0);
    EXPECT_GT(p->itemOf(Button::Next)->getNumberOfRunningActions(), 0u);
}

TEST_F(SettingPanelTest, HideAndShowTouchOnlyTheItems) {
    auto p = make();
    p->SettingHide();
    for (Button b : kAll) {
        EXPECT_FALSE(p->itemOf(b)->isVisible());
        // The menus stay visible throughout, so hiding works on the items inside them and not on
        // their containers.
        EXPECT_TRUE(p->menuOf(b)->isVisible());
    }
    p->SettingShow();
    for (Button b : kAll)
        EXPECT_TRUE(p->itemOf(b)->isVisible());
}

// Share draws through a real offscreen renderer. The parental gate is off unless a test turns it on.
class SettingPanelShareTest : public SettingPanelTest {
protected:
    void SetUp() override {
        SettingPanelTest::SetUp();
        // A keeper built with false answers every request with a pass at once, so Share() finishes
        // within the call.
        ParentalGateKeeper::setCurrent(&gateOff);
        // The same size as the design area, so one pixel stands for one design point.
        renderer = engine::SdlRenderer::createOffscreen(768, 1024);
        ASSERT_TRUE(renderer);
        // The render texture draws through the texture cache's renderer; the frames stay undrawn.
        textures.setRenderer(renderer.get());
        // Background: green top half, red bottom half.
        engine::Image bg(768, 1024);
        // Image rows run from the top down, so the first 512 rows are the upper half. Two colours
        // let a picture saved upside down be noticed.
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 768; ++x)
                bg.setPixel(x, y,
                            y < 512 ? engine::Color4B{0, 255, 0, 255} : engine::Color4B{255, 0, 0, 255});
        ASSERT_TRUE(bg.savePng((assets.path() / "bg.png").string()));
        auto background = engine::Sprite::create("bg.png");
        // Centred to fill the whole design area, at depth 0 and so below the panel at 500.
        background->setPosition(384, 512);
        layer->addChild(background, 0);
    }
    // The order matters: the scene goes first, then the textures, and the renderer last, because
    // textures belong to the renderer that made them.
    void TearDown() override {
        SettingPanelTest::TearDown();
        ParentalGateKeeper::setCurrent(nullptr);
        textures.removeAll();
        textures.setRenderer(nullptr);
        renderer.reset();
    }
    std::filesystem::path shot() const { return writable.path() / "Image_Save.png"; }
    // Two fingers on the gate's target, held for `seconds`.
    void holdGate(double seconds) {
        // A failed assertion ends only this helper; the test that called it goes on.
        ASSERT_TRUE(gateOn.openGate());
        engine::Sprite* target = gateOn.openGate()->target();
        const engine::Size size = target->getContentSize();
        // The fingers land 30 to each side of the middle and are never lifted here, so a test can
        // let more time pass on the same hold.
        touchBegan(target->convertToWorldSpace({size.width / 2 - 30, size.height / 2}), 1);
        touchBegan(target->convertToWorldSpace({size.width / 2 + 30, size.height / 2}), 2);
        advance(seconds);
    }
    std::unique_ptr<engine::SdlRenderer> renderer;
    ParentalGateKeeper gateOff{false};
    ParentalGateKeeper gateOn;
};

TEST_F(SettingPanelShareTest, TheGateStandsBeforeTheShareAndThePictureShowsNeitherGateNorPanel) {
    // Replaces the keeper that SetUp() chose, so the share now has to wait for a real gate.
    ParentalGateKeeper::setCurrent(&gateOn);
    auto p = make();
    openRow(*p);
    tap(p->openPosition(Button::Share));
    EXPECT_TRUE(gateOn.openGate());
    EXPECT_FALSE(p->itemOf(Button::Share)->isEnabled()) << "the share lock runs from the tap";
    // 1.9 s is not yet enough. The 0.1 s further down completes the two seconds and lets the share
    // go ahead.
    holdGate(1.9);
    EXPECT_EQ(host.count("SaveImageAndroidJNI"), 0) << "nothing leaves before the gate is passed";
    EXPECT_FALSE(std::filesystem::exists(shot()));
    advance(0.1);
    ASSERT_EQ(host.count("SaveImageAndroidJNI"), 1);
    EXPECT_EQ(gateOn.openGate(), nullptr);
    // The picture is read back from disk, so the test sees what the share sheet would be given.
    auto image = engine::Image::load(shot().string());
    ASSERT_TRUE(image);
    // Whatever layer the gate stands on, its dimming must not reach the picture: bare background.
    for (int y : {10, 300, 500, 700, 1000})
        for (int x : {10, 384, 700})
            EXPECT_EQ(image->pixel(x, y),
                      (y < 512 ? engine::Color4B{0, 255, 0, 255} : engine::Color4B{255, 0, 0, 255}))
                << x << "," << y;
}

TEST_F(SettingPanelShareTest, AClosedGateSharesNothingAndTheLockStillHolds) {
    ParentalGateKeeper::setCurrent(&gateOn);
    auto p = make();
    openRow(*p);
    tap(p->openPosition(Button::Share));
    // The back key closes the gate, which answers the share with a refusal.
    director.handleKeyBackClicked();
    EXPECT_EQ(gateOn.openGate(), nullptr);
    // Well past the 1.5 s lock, so a share that was merely late would have shown up by now.
    advance(3);
    EXPECT_EQ(host.count("SaveImageAndroidJNI"), 0);
    EXPECT_FALSE(std::filesystem::exists(shot()));
    EXPECT_TRUE(p->itemOf(Button::Share)->isEnabled());
    tap(p->openPosition(Button::Share));
    EXPECT_TRUE(gateOn.openGate()) << "a new share asks again";
}

TEST_F(SettingPanelShareTest, SavesTheSceneWithoutThePanelsButtonsUprightThenOpensTheShareSheet) {
    auto p = make();
    openRow(*p);
    // Capturing starts after the row is open, so only messages from the share are counted.
    testsupport::LogCapture log;
    p->Share();
    EXPECT_FALSE(p->itemOf(Button::Share)->isEnabled());
    ASSERT_TRUE(std::filesystem::exists(shot()));
    EXPECT_EQ(log.count("Image Captured Successfully"), 1);
    ASSERT_EQ(host.count("SaveImageAndroidJNI"), 1);
    // The host receives the bare file name, not the full path.
    EXPECT_EQ(host.calls.back().argument, std::optional<std::string>("Image_Save.png"));
    auto image = engine::Image::load(shot().string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 768);
    EXPECT_EQ(image->height, 1024);
    // Upright: green at the top; the settings button's spot (46, 950) shows the background, not blue.
    EXPECT_EQ(image->pixel(384, 10), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(image->pixel(384, 1000), (engine::Color4B{255, 0, 0, 255}));
    // Design points count upwards and image rows downwards, so height 950 is row 1024 − 950 = 74,
    // in the green half.
    EXPECT_EQ(image->pixel(46, 1024 - 950), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(image->pixel(450, 1024 - 950), (engine::Color4B{0, 255, 0, 255}));
    for (Button b : kAll)
        EXPECT_TRUE(p->menuOf(b)->isVisible()) << "shown again";
    // The 1.5 s lock: the disabled item takes no tap.
    tap(p->openPosition(Button::Share));
    EXPECT_EQ(host.count("SaveImageAndroidJNI"), 1);
    // 1.45 s is just inside the lock and the next 0.1 s brings it to 1.55 s, just past it.
    advance(1.45);
    EXPECT_FALSE(p->itemOf(Button::Share)->isEnabled());
    advance(0.1);
    EXPECT_TRUE(p->itemOf(Button::Share)->isEnabled());
    tap(p->openPosition(Button::Share));
    EXPECT_EQ(host.count("SaveImageAndroidJNI"), 2);
}

TEST_F(SettingPanelShareTest, TallPhonesShareA320By568Picture) {
    // Set before make(), like the other screen values, so the panel is built and shared as on a
    // tall phone.
    isIphone5 = true;
    auto p = make();
    openRow(*p);
    p->Share();
    auto image = engine::Image::load(shot().string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 568);
    // Rows 5 and 560 lie close to the two edges of the 568, so the background has to reach both
    // and be upright.
    EXPECT_EQ(image->pixel(160, 5), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(image->pixel(160, 560), (engine::Color4B{255, 0, 0, 255}));
}

// The share sheet re-creates the drawing surface on a phone: what the scene showed before the share
// must come back with the new surface, and a picture nothing shows any more is let go.
TEST_F(SettingPanelShareTest, TheScenesPicturesSurviveTheSurfaceTheShareSheetRecreates) {
    auto p = make();
    openRow(*p);
    comptest::writePicture(assets.path(), "unshown.png", 8, 8, {0, 0, 255, 255});
    // The sprite is a temporary and is gone at the end of this line, which leaves its texture in
    // the cache with no user.
    ASSERT_TRUE(engine::Sprite::create("unshown.png")->getTexture()); // loaded, then held by nothing
    p->Share();
    // The background sprite still holds its texture, so the share keeps that one while it drops
    // the unused one.
    EXPECT_TRUE(textures.find("bg.png"));
    EXPECT_FALSE(textures.find("unshown.png"));

    // The old renderer is kept alive until the test ends, because the cached textures still belong
    // to it until they are loaded again.
    const auto old = std::move(renderer);
    renderer = engine::SdlRenderer::createOffscreen(768, 1024);
    ASSERT_TRUE(renderer);
    textures.setRenderer(renderer.get());
    EXPECT_EQ(textures.reloadAll(), 0);
    renderer->beginFrame({0, 0, 0, 255});
    // The scene is drawn by hand here, since the frames stepped by the tests are not drawn.
    scene->visit(*renderer, director.designToTargetTransform(renderer->outputSize()));
    renderer->endFrame();
    auto image = renderer->readPixels();
    ASSERT_TRUE(image);
    // The right colours in both halves show that the sprite made before the share draws with its
    // reloaded texture.
    EXPECT_EQ(image->pixel(384, 10), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(image->pixel(384, 1000), (engine::Color4B{255, 0, 0, 255}));
}

TEST_F(SettingPanelShareTest, AFailedSaveIsLoggedAndTheHostIsNotCalled) {
    // Not even the parent of this folder exists, so writing the picture has to fail.
    files.setWritableFolder(writable.path() / "missing" / "deeper");
    auto p = make();
    openRow(*p);
    testsupport::LogCapture log;
    p->Share();
    EXPECT_FALSE(std::filesystem::exists(writable.path() / "missing" / "deeper" / "Image_Save.png"));
    EXPECT_EQ(host.count("SaveImageAndroidJNI"), 0);
    EXPECT_EQ(log.count("Image Captured Successfully"), 0);
    EXPECT_EQ(log.count("Image Capture Failed"), 1);
    // One click from opening the row and one from the share, which is heard even though the save
    // fails.
    EXPECT_EQ(played("Other button.mp3"), 2);
}

} // namespace
