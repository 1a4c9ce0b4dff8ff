// The face scene on a real director with the generated assets: the skeleton's edge cases (dimmed
// icons, putting back, voice lines once, the fixed squeeze, the back key) and the face's own rules.

#include "tests/scenes/SceneTestKit.h"

#include "components/HintAnimation.h"
#include "engine/particles/ParticleSystem.h"
#include "scenes/Phase2_Face.h"
#include "screens/LevelScreen.h"

#include <algorithm>
#include <vector>

using engine::Vec2;

namespace {

// Drives the face scene by touches. Targets are given in the face's own layer points and turned
// into screen points just before use, since the layer is scaled and a raw layer point would land
// beside its target.
class FaceTest : public scenetest::SceneTest {
protected:
    // Comes back after 1.5 virtual seconds, which count towards the times since the start in the
    // tests below.
    Phase2_Face* openFace() { return openShelf<Phase2_Face>(&Phase2_Face::scene); }
    // A finger on a layer point of the face.
    Vec2 at(const Phase2_Face* face, Vec2 layerPoint) const { return onScreen(face, layerPoint); }
    Vec2 iconOf(const Phase2_Face* face, int tool) const { return onScreen(face->getToolIcon(tool)); }
    // Exact equality is meant: a sprite that is out of use is expected at the parking place
    // itself, whatever its visibility.
    static bool parked(const engine::Node* node) { return node->getPosition() == treatment::kParked; }
    // Judged by the Settings button alone; the board test asks the panel node itself instead.
    static bool panelShown(Phase2_Face* face) {
        return face->getSettingPanel()->itemOf(SettingPanel::Button::Settings)->isVisible();
    }
    static bool anyStepHintShown(Phase2_Face* face) {
        for (int n = 1; n <= 6; ++n)
            if (face->getStepHint(n)->isVisible()) return true;
        return false;
    }
    // Down at `from`, moves every 10 points along the layer points, one a frame, and up.
    void sweep(const Phase2_Face* face, Vec2 from, const std::vector<Vec2>& layerPoints) {
        // `from` is already a screen point, unlike the list, so an icon's place can be passed as
        // it is. With an empty list the finger goes down and up in the same place.
        touchBegan(from);
        Vec2 last = from;
        for (Vec2 p : layerPoints) {
            const Vec2 to = at(face, p);
            // The count is cut down, so 95 points give 9 moves of about 10.6 each. At least one
            // move is needed, or a target less than 10 points away would never be reached. The
            // small steps matter because sites on the way react to the needle; one long jump would
            // skip them.
            const int n = std::max(1, static_cast<int>((to - last).length() / 10));
            for (int i = 1; i <= n; ++i) {
                touchMoved(last + (to - last) * (static_cast<float>(i) / static_cast<float>(n)));
                frames(1);
            }
            last = to;
        }
        touchEnded(last);
    }
    // Icon `tool` made the available one (as the previous step's end leaves it), on the shelf row.
    void makeAvailable(Phase2_Face* face, int tool, Vec2 layerPlace) {
        // Sets only the place and the opacity: an icon at 255 can be picked up, one at 100 cannot.
        // The finish flags of the earlier steps stay as they are.
        face->getToolIcon(tool)->setPosition(layerPlace);
        face->getToolIcon(tool)->setOpacity(255);
    }
};

// ---- Dimmed icons --------------------------------------------------------------------------------

class DimmedIconTest : public FaceTest, public ::testing::WithParamInterface<int> {};

TEST_P(DimmedIconTest, ATapOnADimmedIconPicksNothingAndIsSilentWhileTheAvailableOnePicks) {
    Phase2_Face* face = openFace();
    const int dimmed = GetParam();
    // Precondition: if the icon were not dimmed, the silence checked below would prove nothing.
    ASSERT_EQ(face->getToolIcon(dimmed)->getOpacity(), 100);
    // Compared as a difference, so effects played while the scene opened do not count.
    const size_t before = effectsPlayed().size();

    tap(iconOf(face, dimmed));
    frames(1);
    EXPECT_EQ(face->getActiveTool(), 0);
    EXPECT_EQ(effectsPlayed().size(), before);
    EXPECT_TRUE(face->getHandSprite()->isVisible());
    EXPECT_TRUE(panelShown(face));

    // The counterpart: the same kind of touch on icon 1 does pick, so the dimmed icon was not
    // quiet merely because touches fail to arrive.
    touchBegan(iconOf(face, 1));
    EXPECT_EQ(face->getActiveTool(), Phase2_Face::kFirstToolCode);
    EXPECT_EQ(played("tap button.mp3"), 1);
    EXPECT_EQ(played("GIVE THE INJECTION .mp3"), 1);
    EXPECT_FALSE(face->getHandSprite()->isVisible());
}

// These are tools that start dimmed; tool 1 is the available one.
INSTANTIATE_TEST_SUITE_P(Icons, DimmedIconTest, ::testing::Values(2, 3, 4));

// ---- Putting back ----------------------------------------------------------------------------------

TEST_F(FaceTest, TheSyringePutBackShortOfItsTargetLeavesAllAsBeforeAndItsLineIsNotRepeated) {
    Phase2_Face* face = openFace();
    // Taken once before the pick-up and used again for the second touch below.
    const Vec2 icon = iconOf(face, 1);
    drag(icon, icon + Vec2{60, 60}, 10); // well short of R1
    frames(1);

    EXPECT_EQ(face->getActiveTool(), Phase2_Face::kNoTool);
    EXPECT_TRUE(face->getToolIcon(1)->isVisible());
    EXPECT_TRUE(pulsing(face->getToolIcon(1)));
    EXPECT_TRUE(parked(face->getToolSprite(1)));
    // The probe has to go away together with the sprite, so that nothing is left lying on the
    // layer to meet a target.
    EXPECT_TRUE(parked(face->getHitProbe()));
    EXPECT_TRUE(face->getHandSprite()->isVisible());
    EXPECT_TRUE(panelShown(face));
    EXPECT_FALSE(anyStepHintShown(face));
    EXPECT_EQ(face->getHintLayer()->getRoundHint()->getPosition(), HintAnimation::kParked);

    touchBegan(icon);
    EXPECT_EQ(face->getActiveTool(), Phase2_Face::kFirstToolCode);
    EXPECT_TRUE(face->getStepHint(1)->isVisible());
    EXPECT_FALSE(panelShown(face));
    // The count is still 1 after two pick-ups, while the button sound has played at both.
    EXPECT_EQ(played("GIVE THE INJECTION .mp3"), 1);
    EXPECT_EQ(played("tap button.mp3"), 2);
}

TEST_F(FaceTest, TheLaserSoundStopsWhenTheLaserIsPutBack) {
    Phase2_Face* face = openFace();
    // Passing the icon's own position changes nothing but its opacity.
    makeAvailable(face, 2, face->getToolIcon(2)->getPosition());
    const Vec2 icon = iconOf(face, 2);
    touchBegan(icon);
    ASSERT_EQ(played("laser.mp3"), 1);
    unsigned laserId = 0;
    // Keeps the id of the last matching play, which is the only one so far, as asserted above.
    for (const engine::AudioCall& c : audio.calls())
        if (c.op == engine::AudioOp::EffectPlay && c.file == "laser.mp3") laserId = c.id;
    touchMoved(icon + Vec2{20, 20});
    touchEnded(icon + Vec2{20, 20});

    bool stopped = false;
    for (const engine::AudioCall& c : audio.calls())
        stopped |= c.op == engine::AudioOp::EffectStop && c.id == laserId;
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(face->getToolIcon(2)->isVisible());
    EXPECT_TRUE(parked(face->getSiteMarker(1)));

    touchBegan(icon); // the loop starts again at every pick-up; the line only once
    EXPECT_EQ(played("laser.mp3"), 2);
    EXPECT_EQ(played("USE THE LASER .mp3"), 1);
}

// ---- The first syringe ---------------------------------------------------------------------------

TEST_F(FaceTest, ThePlacedSyringeStaysWhenTheFingerLiftsAndOnlyATapOnItInjects) {
    Phase2_Face* face = openFace();
    drag(iconOf(face, 1), at(face, {450, 400}));
    const Vec2 placed = face->getToolSprite(1)->getPosition();
    // The finger lifted at {450, 400}, yet the syringe stands at {625, 463}: once it catches, it
    // goes to a fixed place and no longer follows the touch.
    EXPECT_EQ(placed, Vec2(625, 463));
    EXPECT_EQ(face->getActiveTool(), Phase2_Face::kNoTool);
    advance(1.0);
    EXPECT_EQ(face->getToolSprite(1)->getPosition(), placed);
    // A whole second without a tap must not start the injection.
    EXPECT_EQ(played("injection.mp3"), 0);

    // This point lies 24 left of and 25 above the syringe's position, so the tap falls on the
    // placed syringe.
    tap(at(face, {601, 488}));
    EXPECT_EQ(played("injection.mp3"), 1);
    EXPECT_EQ(face->getToolSprite(1)->getRotation(), 360);
    EXPECT_TRUE(charcter->isSleeping());
    advance(1.3);
    // Checked 1.3 s and again 1.5 s after the tap, which brackets the release at 1.4 s.
    EXPECT_FALSE(Face_Finish_Tool[1]);
    advance(0.2); // release_syringe1 1.4 s after the tap
    EXPECT_TRUE(Face_Finish_Tool[1]);
    // The step hands over here: the used icon dims to 100 and the next one rises to 255.
    EXPECT_EQ(face->getToolIcon(1)->getOpacity(), 100);
    EXPECT_EQ(face->getToolIcon(2)->getOpacity(), 255);
    EXPECT_TRUE(parked(face->getToolSprite(1)));
}

// ---- The second syringe ----------------------------------------------------------------------------

TEST_F(FaceTest, AChosenSiteIsNotOfferedAgainAndATapDuringTheInjectionDoesNothing) {
    Phase2_Face* face = openFace();
    // The second syringe is tool 6, though it is drawn with tool sprite 1, as the opacity checks
    // below show.
    makeAvailable(face, 6, {571, 117});
    const Vec2 icon = iconOf(face, 6);
    // To the forehead from the right, where no other site lies on the way.
    sweep(face, icon, {{740, 150}, {740, 760}, {600, 760}});
    EXPECT_EQ(face->getInjectionSite(), 2);
    EXPECT_FALSE(face->getToolIcon(6)->isVisible());
    EXPECT_FALSE(face->getSiteMarker(1)->isVisible());

    tap(at(face, {218, 725}));
    // The count rises at the tap itself and not when the injection ends.
    EXPECT_EQ(face->getBotoxCount(), 1);
    // 250 instead of 255 lasts as long as the injection runs, and is back at 255 once it is over.
    EXPECT_EQ(face->getToolSprite(1)->getOpacity(), 250);
    advance(0.5);
    // Half a second in, the injection is still running, so neither the count nor the sound may go
    // up.
    tap(at(face, {218, 725}));
    EXPECT_EQ(face->getBotoxCount(), 1);
    EXPECT_EQ(played("injection.mp3"), 1);
    // This makes 1.3 s since the first tap, past the release at 1.2 s, and the icon is back on the
    // shelf for the next sweep.
    advance(0.8);
    EXPECT_TRUE(face->getToolIcon(6)->isVisible());
    EXPECT_EQ(face->getToolSprite(1)->getOpacity(), 255);

    // Over the faded forehead again, then down onto eye site B.
    sweep(face, icon, {{740, 150}, {740, 760}, {627, 760}, {627, 600}});
    // Site 4 and not 2: the path crosses the forehead again at height 760, but a used site no
    // longer catches the needle.
    EXPECT_EQ(face->getInjectionSite(), 4);
    EXPECT_FALSE(face->getSiteMarker(1)->isVisible());
    EXPECT_FALSE(face->getSiteMarker(5)->isVisible());
}

TEST_F(FaceTest, EachEyeSitesBurstShowsOnThatSitesOwnRectangle) {
    Phase2_Face* face = openFace();
    makeAvailable(face, 6, {571, 117});
    // Walks all children and keeps the last particle system, so earlier bursts that are still on
    // the layer do not matter. Gives null when there is none.
    const auto lastBurst = [face]() -> const engine::Node* {
        const engine::Node* last = nullptr;
        for (const auto& child : face->getParticleLayer()->getChildren())
            if (dynamic_cast<const engine::ParticleSystem*>(child.get()) != nullptr) last = child.get();
        return last;
    };
    struct Injection {
        std::vector<Vec2> path;
        int site;
        Vec2 tap, burst; // the burst at the rectangle the needle was brought to
    };
    // The forehead has to come first, because the ways to both eye sites cross it and an open
    // forehead would catch the needle. The tap goes to the placed syringe, which lies apart from
    // the site: {218, 725} against a burst at {387, 725}.
    const Injection injections[] = {
        {{{740, 150}, {740, 760}, {560, 760}}, 2, {218, 725}, {387, 725}},             // forehead
        {{{740, 150}, {740, 760}, {627, 760}, {627, 600}}, 4, {264, 549}, {427, 590}}, // B: R2
        {{{740, 150}, {740, 760}, {537, 760}, {537, 600}}, 0, {511, 625}, {337, 587}}, // A: R3
    };
    for (const Injection& injection : injections) {
        sweep(face, iconOf(face, 6), injection.path);
        // Stops the test on a wrong site, as the tap and burst points of the row would then belong
        // to another one.
        ASSERT_EQ(face->getInjectionSite(), injection.site);
        tap(at(face, injection.tap));
        advance(0.95); // the burst follows 0.9 s after the tap
        ASSERT_NE(lastBurst(), nullptr);
        EXPECT_EQ(lastBurst()->getPosition(), injection.burst) << "site " << injection.site;
        // With the 0.95 s above this makes 1.3 s, past the release at 1.2 s, so icon 6 can be
        // picked up for the next row.
        advance(0.35);
    }
}

// ---- Squeeze ---------------------------------------------------------------------------------------

class FixedSqueezeTest : public FaceTest, public ::testing::WithParamInterface<float> {};

TEST_P(FixedSqueezeTest, TheFaceIsAt085AboutItsCentreWhateverTheBanner) {
    // Both globals are set before the scene opens, so a squeeze that followed them would show in
    // the scale.
    ScalePixels = GetParam();
    IsScaleWithAnimation = true;
    Phase2_Face* face = openFace();
    // Only the height is squeezed; the width stays at full scale.
    EXPECT_FLOAT_EQ(face->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(face->getScaleX(), 1.0f);
    EXPECT_EQ(face->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

// One negative and one positive value, so a dependence in either direction would be caught.
INSTANTIATE_TEST_SUITE_P(Banner, FixedSqueezeTest, ::testing::Values(-50.0f, 100.0f));

// ---- Back key --------------------------------------------------------------------------------------

TEST_F(FaceTest, TheBackKeyDoesNothingInTheFirst35SecondsAndThenLeavesForTheLevelScreen) {
    openFace();
    // Pressed 1.5 s after the start, while the key is still off. The press must not be remembered
    // either: half a second later the scene is the same.
    back();
    advance(0.5);
    EXPECT_EQ(running(), "Phase2_Face");
    advance(1.6); // 3.6 s since the start
    back();
    // The effects stop at the key press, before the change of scene has run.
    EXPECT_GE(audioOps(engine::AudioOp::EffectStopAll), 1);
    advance(1.1);
    EXPECT_EQ(running(), "LevelScreen");
}

TEST_F(FaceTest, TheBackKeyWithTheBoardOpenOnlyClosesTheBoard) {
    Phase2_Face* face = openFace();
    // Brings the time to 3.6 s, when the key already works; earlier, staying in the scene would
    // say nothing about the board.
    advance(2.1);
    engine::Menu* small = face->getBoard()->smallBoardMenu();
    tap(onScreen(small));
    // Without an open board the key press below would simply leave the scene.
    ASSERT_TRUE(is_Popup_Open);
    EXPECT_FALSE(face->getSettingPanel()->isVisible());
    back();
    // Longer than the 1.1 s in which the previous test reaches the level screen, so a leave that
    // had begun would be seen.
    advance(1.2);
    ASSERT_EQ(running(), "Phase2_Face");
    EXPECT_FALSE(is_Popup_Open);
    EXPECT_TRUE(small->isVisible());
}

// ---- The end ------------------------------------------------------------------------------------------

TEST_F(FaceTest, TheFifthInjectionEndsThePhaseAfter35Seconds) {
    Phase2_Face* face = openFace();
    makeAvailable(face, 6, {571, 117});
    // The five sites in the order they are tested, each reached where no other open site lies.
    const std::vector<std::vector<Vec2>> paths = {
        {{740, 150}, {740, 760}, {560, 760}},             // forehead
        {{740, 150}, {740, 760}, {627, 760}, {627, 600}}, // eye site B
        {{740, 150}, {740, 760}, {537, 760}, {537, 600}}, // eye site A
        {{470, 150}, {470, 515}},                         // left cheek
        {{640, 150}, {640, 515}},                         // right cheek
    };
    // Taps and sites follow the order of the paths: the third path ends at eye site A, so site 0
    // is expected and the tap goes to {511, 625}.
    const Vec2 taps[5] = {{218, 725}, {264, 549}, {511, 625}, {476, 554}, {603, 556}};
    const int sites[5] = {2, 4, 0, 1, 3};
    for (size_t i = 0; i < 5; ++i) {
        sweep(face, iconOf(face, 6), paths[i]);
        ASSERT_EQ(face->getInjectionSite(), sites[i]) << "injection " << i + 1;
        tap(at(face, taps[i]));
        ASSERT_EQ(face->getBotoxCount(), static_cast<int>(i) + 1);
        // No wait after the fifth tap, so the times below count from that tap.
        if (i < 4) advance(1.3);
    }
    // Once over all five injections, not once for each.
    EXPECT_EQ(played("aw that was terrible it hurts .mp3"), 1);
    advance(1.25); // release_syringe2 1.2 s after the tap
    EXPECT_TRUE(Face_Finish_Tool[1]);
    // No tool is left to point at, so the hand stays away and icon 6 dims for good.
    EXPECT_FALSE(face->getHandSprite()->isVisible());
    EXPECT_EQ(face->getToolIcon(6)->getOpacity(), 100);
    advance(1.0);
    EXPECT_EQ(played("WOW MY FACE IS GLOWING NOW .mp3"), 1);
    // Now 4.65 s after the tap, which is 3.45 s after the release at 1.2 s: just short of 3.5 s,
    // so the board must still be closed. The next 0.1 s takes it to 3.55 s.
    advance(2.4);
    EXPECT_FALSE(is_Popup_Open);
    advance(0.1); // 3.5 s after the fifth release
    EXPECT_TRUE(is_Popup_Open);
    EXPECT_TRUE(face->getBoard()->isCompleted());
    EXPECT_TRUE(pulsing(face->getSettingPanel()->itemOf(SettingPanel::Button::Next)));
    // The patient ends with open eyes: the lashes show and the closed-eye picture is gone.
    EXPECT_TRUE(charcter->eyelashSprite()->isVisible());
    EXPECT_FALSE(charcter->eyeCloseSprite()->isVisible());
}

} // namespace
