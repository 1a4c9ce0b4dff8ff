// The treatment-scene skeleton on its own: probe scenes built on it with a row of the table, on a
// real director with virtual time — the banner squeeze, the start voice, the hand's bobs, work
// sounds and the indexed tool machine.

#include "tests/scenes/SceneTestKit.h"

#include "scenes/framework/BarTimer.h"
#include "scenes/framework/IndexedToolScene.h"
#include "scenes/framework/TreatmentScene.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using engine::Vec2;
using treatment::SceneId;

namespace {

// A scene with nothing of its own: the skeleton's start-up with a row's values.
template <class Base> class ProbeScene : public TreatmentScene<Base> {
public:
    explicit ProbeScene(SceneId id) : TreatmentScene<Base>(id) {}
    // A failed startUp ends init at once, so none of the later parts are built on a half-made
    // layer. startSqueeze runs inside init, which is why a test has to set the banner globals
    // before it opens a probe.
    bool init() override {
        if (!this->startUp()) return false;
        this->CreateHint();
        this->createHand();
        this->startSqueeze();
        return true;
    }
    // Wraps a probe in a scene of its own. The local RefPtr holds the layer only until this
    // returns; from then on the scene keeps it as a child. A probe whose init fails is not added,
    // so the scene comes back empty.
    static engine::RefPtr<engine::Scene> sceneFor(SceneId id) {
        auto scene = engine::Scene::create();
        engine::RefPtr<ProbeScene> layer(new ProbeScene(id));
        if (layer->init()) scene->addChild(layer);
        return scene;
    }
    using TreatmentScene<Base>::moveHand;
    using TreatmentScene<Base>::startWorkSound;
    using TreatmentScene<Base>::effectBusy;
    using TreatmentScene<Base>::effectId;
};
using LayerProbe = ProbeScene<engine::Layer>;

class FrameworkTest : public scenetest::SceneTest {
protected:
    // The pointer is borrowed from the running scene and is good only while that scene lives.
    LayerProbe* openProbe(SceneId id) {
        show(LayerProbe::sceneFor(id));
        return runningLayer<LayerProbe>();
    }
};

// ---- Banner squeeze ----------------------------------------------------------------------------

struct SqueezeCase {
    const char* name;
    // Goes into ScalePixels. In these rows a negative value keeps the bottom edge in place (anchor
    // y 0) and a positive one the top edge (anchor y 1).
    float pixels;
    Vec2 anchor;
    float scaleY;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure message, where it would otherwise dump the struct's bytes.
void PrintTo(const SqueezeCase& row, std::ostream* out) {
    *out << row.name;
}

class BannerSqueezeTest : public FrameworkTest, public ::testing::WithParamInterface<SqueezeCase> {};

// The height scale is the size of the value over 100, and the negative row gets 0.03 more at the
// start: -50 gives 0.50 + 0.03 = 0.53, while 90 gives plain 0.9. The width has to stay at 1.
TEST_P(BannerSqueezeTest, ABannerSceneStartsSqueezedByTheReportedRoom) {
    const SqueezeCase& c = GetParam();
    // Both globals are set before the probe opens, because the squeeze is worked out during its
    // init.
    ScalePixels = c.pixels;
    IsScaleWithAnimation = true;
    LayerProbe* probe = openProbe(SceneId::Nose2);
    EXPECT_EQ(probe->getAnchorPoint(), c.anchor);
    EXPECT_NEAR(probe->getScaleY(), c.scaleY, 1e-5);
    EXPECT_FLOAT_EQ(probe->getScaleX(), 1.0f);
    // The start uses the request up; left set, it would count as a new banner change on a running
    // scene.
    EXPECT_FALSE(IsScaleWithAnimation);
}

INSTANTIATE_TEST_SUITE_P(Rows, BannerSqueezeTest,
                         ::testing::Values(SqueezeCase{"minus50", -50, {0.5f, 0}, 0.53f},
                                           SqueezeCase{"hundred", 100, {0.5f, 1}, 1.0f},
                                           SqueezeCase{"ninety", 90, {0.5f, 1}, 0.9f}),
                         testsupport::ByName());

// Here the request arrives while the scene already runs, so the change is animated and ends at
// exactly 50/100 = 0.5, not at the 0.53 that the same value gives at the start.
TEST_F(FrameworkTest, ALaterBannerChangeIsAppliedInHalfASecondWithoutTheStartsOffset) {
    testsupport::LogCapture log;
    LayerProbe* probe = openProbe(SceneId::Lips2);
    ASSERT_FLOAT_EQ(probe->getScaleY(), 1.0f);
    ScalePixels = -50;
    IsScaleWithAnimation = true;
    // Half-way through the half second the anchor has already switched but the scale is still
    // above its goal. The next 0.3 brings the total to 0.55 s, just past the end.
    advance(0.25);
    EXPECT_EQ(probe->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_GT(probe->getScaleY(), 0.5f);
    advance(0.3);
    EXPECT_NEAR(probe->getScaleY(), 0.5f, 1e-5);
    // Counting the line shows that the end of the animation is reported once and not on each frame
    // after it.
    EXPECT_EQ(log.count("My Scaleing Done 3 0.500000"), 1);
}

// ---- Start voice and keypad --------------------------------------------------------------------

struct StartCase {
    const char* name;
    SceneId id;
    const char* voice; // null: none
    // True when the voice is stopped 3.5 seconds after the start; false lets it play on past that
    // moment.
    bool cutAt35;
    // True when the back key works as soon as the scene opens; false when it is enabled only
    // around 3.5 seconds.
    bool keypadAtOnce;
};

void PrintTo(const StartCase& row, std::ostream* out) {
    *out << row.name;
}

class StartTest : public FrameworkTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, TheRowsVoiceStartsAtOnceAndATimedOneIsCutAt35Seconds) {
    const StartCase& c = GetParam();
    LayerProbe* probe = openProbe(c.id);
    const std::string analytics = std::string("CPS_") + probe->row().className;
    EXPECT_EQ(Runnnig_View, probe->row().phase);
    EXPECT_EQ(probe->isKeypadEnabled(), c.keypadAtOnce);
    // A row without a voice ends here: nothing may have been played, and there is no effect id to
    // follow.
    if (c.voice == nullptr) {
        EXPECT_TRUE(effectsPlayed().empty());
        return;
    }
    ASSERT_EQ(played(c.voice), 1);
    // The stop is matched by the id that the play call was given, so stopping some other effect
    // would not pass for cutting the voice.
    unsigned id = 0;
    for (const engine::AudioCall& call : audio.calls())
        if (call.op == engine::AudioOp::EffectPlay && call.file == c.voice) id = call.id;
    // Searches the whole call log afresh each time, so the same check serves before and after the
    // cut. It looks for a stop of this one id; an EffectStopAll does not count.
    auto stopped = [&] {
        for (const engine::AudioCall& call : audio.calls())
            if (call.op == engine::AudioOp::EffectStop && call.id == id) return true;
        return false;
    };
    // The checks at 3.4 s and 3.6 s close in on the 3.5 s mark from both sides.
    advance(3.4);
    EXPECT_FALSE(stopped());
    // Fails only for a row whose keypad should still be waiting; a row with keypadAtOnce passes
    // whatever the state.
    EXPECT_FALSE(probe->isKeypadEnabled() && !c.keypadAtOnce);
    advance(0.2);
    EXPECT_EQ(stopped(), c.cutAt35);
    EXPECT_TRUE(probe->isKeypadEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StartTest,
    ::testing::Values(StartCase{"eye1", SceneId::Eye1, "NEED TO DO A PLASTIC SURGERY BEFORE CHRISTMAS.mp3",
                                true, false},
                      StartCase{"face", SceneId::Face, "TIME FOR THE FACIAL SURGERY.mp3", false, false},
                      StartCase{"lips1", SceneId::Lips1, "TIME FOR THE LIP SURGERY.mp3", true, true},
                      StartCase{"lips3", SceneId::Lips3, nullptr, false, true},
                      StartCase{"nose2", SceneId::Nose2, nullptr, false, false}),
    testsupport::ByName());

// The first press comes while the keypad is still off and must be lost. The 1.2 s after it is
// longer than the 1.1 s that is enough for leaving at the end, so a press that did work would
// show.
TEST_F(FrameworkTest, TheBackKeyWaitsForTheKeypadAndThenLeavesWithEveryEffectStopped) {
    openProbe(SceneId::Nose3);
    back();
    advance(1.2);
    EXPECT_NE(runningLayer<LayerProbe>(), nullptr);
    // Brings the total to 3.6 s, past the moment when the keypad is enabled.
    advance(2.4);
    // Marks the end of the log, so that the first call the key causes can be read: the effects
    // must be stopped before anything else happens to the audio.
    const size_t before = audio.calls().size();
    back();
    ASSERT_GT(audio.calls().size(), before);
    EXPECT_EQ(audio.calls()[before].op, engine::AudioOp::EffectStopAll);
    advance(1.1);
    EXPECT_EQ(running(), "LevelScreen");
}

// ---- The hand ----------------------------------------------------------------------------------

struct BobCase {
    const char* name;
    SceneId id;
    float drop;     // how far the hand goes down
    float downTime; // and in how long
};

void PrintTo(const BobCase& row, std::ostream* out) {
    *out << row.name;
}

class BobTest : public FrameworkTest, public ::testing::WithParamInterface<BobCase> {};

// The hand is followed for one downward stroke, then moved by hand and followed for the same time
// again. The second stroke tells a restarted bob from one that carried on.
TEST_P(BobTest, TheHandBobsAndOnlyBobARestartsWhenTheHandIsMoved) {
    const BobCase& c = GetParam();
    LayerProbe* probe = openProbe(c.id);
    engine::Sprite* hand = probe->getHandSprite();
    const Vec2 start = probe->row().hand.start.point();
    EXPECT_EQ(hand->getPosition(), start);
    EXPECT_FLOAT_EQ(hand->getRotation(), probe->row().hand.rotation);
    step(c.downTime);
    EXPECT_NEAR(hand->getPositionY(), start.y - c.drop, 1e-3);

    // Moved half-way down: bob A starts again from the new place, B and C carry on from there.
    step(0.0);
    probe->moveHand(Vec2{300, 300});
    EXPECT_EQ(hand->getPosition(), Vec2(300, 300));
    // A restarted bob is at its lowest again after this: 300 - 20 = 280 for the face row. One that
    // carried on is already on its upward stroke and stands above 300.
    step(c.downTime);
    if (probe->row().hand.bob == treatment::Bob::A)
        EXPECT_NEAR(hand->getPositionY(), 300 - c.drop, 1e-3);
    else
        EXPECT_GT(hand->getPositionY(), 300.0f); // on its way back up by the same amount
}

INSTANTIATE_TEST_SUITE_P(Rows, BobTest,
                         ::testing::Values(BobCase{"A_face", SceneId::Face, 20, 0.7f},
                                           BobCase{"B_nose2", SceneId::Nose2, 5, 0.7f},
                                           BobCase{"C_lips1", SceneId::Lips1, 5, 0.5f}),
                         testsupport::ByName());

// ---- Work sounds -------------------------------------------------------------------------------

TEST_F(FrameworkTest, AWorkSoundPlaysAtMostOncePerIntervalAndSetSoundStopsIt) {
    // The refused second call returns false and plays nothing, so the call made after the interval
    // brings the count to two, not three.
    LayerProbe* probe = openProbe(SceneId::Nose2);
    EXPECT_TRUE(probe->startWorkSound("cotton rub.mp3", false, 0.5f));
    EXPECT_FALSE(probe->startWorkSound("cotton rub.mp3", false, 0.5f));
    EXPECT_TRUE(probe->effectBusy);
    // Kept from the first start, to prove that the stop at the end of the interval is for this
    // very sound.
    const unsigned id = probe->effectId;
    // Slightly more than the 0.5 s interval, so the busy flag must have been cleared and the sound
    // stopped.
    advance(0.55);
    EXPECT_FALSE(probe->effectBusy);
    EXPECT_EQ(audio.calls().back().op, engine::AudioOp::EffectStop);
    EXPECT_EQ(audio.calls().back().id, id);
    EXPECT_TRUE(probe->startWorkSound("cotton rub.mp3", false, 0.5f));
    EXPECT_EQ(played("cotton rub.mp3"), 2);
}

// ---- Hooks and shared tool steps ---------------------------------------------------------------

// A probe that numbers its step hints otherwise and turns the hand at one place, as the lips and
// nose views do.
class HookProbe : public TreatmentScene<engine::Layer> {
public:
    HookProbe() : TreatmentScene(SceneId::Lips3) {}
    bool init() override {
        if (!startUp()) return false;
        CreateHint();
        createHand();
        setIndicationPlaces(kPlaces);
        tissue = engine::Sprite::create("probe_icon.png");
        addChild(tissue);
        return true;
    }
    // Step 40 shows hint 7 and every other step its own number, so a test can tell a mapped number
    // from a plain one.
    int stepHintNumber() const override { return hintStep == 40 ? 7 : hintStep; }
    // An empty result means that the hand keeps the rotation it has; only step 1 turns it.
    std::optional<float> handRotationAt(int step) const override {
        if (step == 1) return 20.0f;
        return std::nullopt;
    }
    using TreatmentScene::blinkBesideStitch;
    using TreatmentScene::emptySyringe;
    using TreatmentScene::hintStep;
    using TreatmentScene::indicationStep;
    using TreatmentScene::rubTissue;
    using TreatmentScene::stitch;
    static constexpr treatment::Place kPlaces[] = {treatment::at(100, 100), treatment::at(300, 300)};
    // One sprite plays the tissue, the syringe and the needle in turn, since the shared steps take
    // whatever sprite they are given.
    engine::RefPtr<engine::Sprite> tissue;
};

class ToolStepTest : public FrameworkTest {
protected:
    // A failed init is reported but does not stop the helper, so the layer is added in either
    // case.
    HookProbe* openHooks() {
        auto holder = engine::Scene::create();
        engine::RefPtr<HookProbe> layer(new HookProbe());
        EXPECT_TRUE(layer->init());
        holder->addChild(layer);
        show(holder);
        return runningLayer<HookProbe>();
    }
};

TEST_F(ToolStepTest, TheSceneNumbersItsStepHintsAndTurnsTheHandWhereItSays) {
    HookProbe* probe = openHooks();
    probe->hintStep = 40;
    probe->ShowCorHint();
    EXPECT_TRUE(probe->getStepHint(7)->isVisible());
    EXPECT_FALSE(probe->getStepHint(6)->isVisible());
    probe->HideCorHint();
    probe->hintStep = 6;
    probe->ShowCorHint();
    EXPECT_TRUE(probe->getStepHint(6)->isVisible());

    const float startRotation = probe->getHandSprite()->getRotation();
    // Step 0 has no rotation of its own, so the hand must keep its starting angle. Step 1 then
    // turns it to 20 and moves it to the second place, as steps index the places from zero.
    probe->indicationStep = 0;
    probe->indication();
    EXPECT_FLOAT_EQ(probe->getHandSprite()->getRotation(), startRotation);
    probe->indicationStep = 1;
    probe->indication();
    EXPECT_FLOAT_EQ(probe->getHandSprite()->getRotation(), 20);
    EXPECT_EQ(probe->getHandSprite()->getPosition(), HookProbe::kPlaces[1].point());
}

TEST_F(ToolStepTest, TheTissueRubsWithTouchesOffAndItsNextStepComesOnce) {
    HookProbe* probe = openHooks();
    int done = 0;
    // The callback counts into a local by reference, which works because all the time it can fire
    // in passes inside this test.
    probe->rubTissue(*probe->tissue, treatment::at(400, 400), 2.1f, [&done] { ++done; });
    EXPECT_FALSE(probe->isTouchEnabled());
    advance(2.0);
    EXPECT_EQ(done, 0);
    // 40 left, 80 right, 60 left, 50 right: 30 right of where it was set.
    EXPECT_NEAR(probe->tissue->getPositionX(), treatment::at(430, 400).point().x, 1e-3);
    // Now 2.2 s in, past the 2.1 s rub. The 3 s that follow would show a rub that repeats or calls
    // back twice.
    advance(0.2);
    EXPECT_EQ(done, 1);
    advance(3);
    EXPECT_EQ(done, 1);
}

TEST_F(ToolStepTest, TheSyringeEmptiesDownToItsLastPictureWithTouchesOff) {
    HookProbe* probe = openHooks();
    int done = 0;
    // The pattern is filled with the picture's number, which counts down to 0. The last picture is
    // already up at 1.7 s, but the callback comes only after a further pause, by 2.2 s.
    probe->emptySyringe(*probe->tissue, "syringe_%d.png", [&done] { ++done; });
    EXPECT_FALSE(probe->isTouchEnabled());
    advance(1.7);
    ASSERT_NE(probe->tissue->getTexture(), nullptr);
    EXPECT_NE(probe->tissue->getTexture()->name().find("syringe_0"), std::string::npos);
    EXPECT_EQ(done, 0);
    advance(0.5);
    EXPECT_EQ(done, 1);
}

// The call itself raises the counter and sets the needle on its point; the swing, the move to the
// next point and the callback follow with time.
TEST_F(ToolStepTest, EachStitchSwingsAtItsPointMovesOnAndTheLastStaysPut) {
    HookProbe* probe = openHooks();
    constexpr treatment::Place kPoints[] = {treatment::at(100, 500), treatment::at(120, 500)};
    int stitches = 0, completed = 0;
    engine::Sprite& needle = *probe->tissue;
    // Both passes share one needle, left on the last point by the first pass, so the second also
    // shows that a stitch sets its own starting place.
    for (const bool alternate : {false, true}) {
        SCOPED_TRACE(alternate ? "alternate" : "one way");
        stitches = 0;
        completed = 0;
        for (int n = 0; n < 2; ++n) {
            probe->stitch(needle, kPoints, stitches, {1.0f, alternate}, [&completed] { ++completed; });
            EXPECT_EQ(stitches, n + 1);
            EXPECT_EQ(needle.getPosition(), kPoints[n].point());
            advance(0.5);
            // The second stitch swings the other way when the swing alternates.
            EXPECT_LT(needle.getRotation() * (alternate && n == 1 ? -1.0f : 1.0f), 0.0f);
            // Makes 1.05 s in all, just past the 1 s swing. The first stitch moves on to the
            // second point and the second has nowhere further to go, so both end at kPoints[1].
            advance(0.55);
            EXPECT_FLOAT_EQ(needle.getRotation(), 0);
            EXPECT_EQ(needle.getPosition(), kPoints[1].point());
            EXPECT_EQ(completed, n + 1);
        }
    }
    // A blink beside a point beyond the last goes beside the last.
    probe->blinkBesideStitch(kPoints, 5);
    EXPECT_EQ(probe->getHintLayer()->getHintHand()->getPosition(),
              kPoints[1].point() + treatment::offset(40, -30));
}

TEST_F(ToolStepTest, ABarNeverShrinks) {
    auto bar = treatment::createBarTimer("probe_icon.png");
    // Asking for 30 after 40 must leave 40, and asking for 40 again changes nothing; only 75 moves
    // the bar.
    for (const auto& [to, shows] :
         {std::pair{40.0f, 40.0f}, {30.0f, 40.0f}, {40.0f, 40.0f}, {75.0f, 75.0f}}) {
        treatment::growBar(*bar, to);
        EXPECT_FLOAT_EQ(bar->getPercentage(), shows) << to;
    }
}

// ---- The indexed tool machine ------------------------------------------------------------------

class IndexedProbe : public IndexedToolScene {
public:
    IndexedProbe() : IndexedToolScene(SceneId::Nose2) {}
    bool init() override {
        if (!startUp()) return false;
        CreateHint();
        // Icon and tool sprite i belong together, so both vectors are filled in step. The shelf is
        // started only after the loop, when all three pairs exist.
        for (int i = 0; i < 3; ++i) {
            auto icon = engine::Sprite::create("probe_icon.png");
            icon->setPosition({200.0f + 150.0f * static_cast<float>(i), 200});
            addChild(icon, 2);
            toolIcons.push_back(icon);
            auto tool = engine::Sprite::create("probe_icon.png");
            tool->setVisible(false);
            addChild(tool, 20);
            toolSprites.push_back(tool);
        }
        startShelf();
        createHand();
        startSqueeze();
        return true;
    }
    // Keeps the tool number instead of drawing a hint, which shows that activeTool is already set
    // when the machine asks for one.
    void ShowHint() override { hintsShown.push_back(activeTool); }
    // pickUpTool is given no touch, so the finger has to be recorded before it runs. The voice
    // lines go by icon index, and a null entry leaves just the tap sound.
    void onTouchesBegan(const XTTouchSet& touches) override {
        XTLayer::onTouchesBegan(touches);
        recordTouch(touches);
        static const char* const lines[] = {"first.mp3", nullptr, "third.mp3"};
        PickUp pickUp;
        pickUp.voiceLines = lines;
        pickUpTool(pickUp);
    }
    void onTouchesMoved(const XTTouchSet& touches) override {
        XTLayer::onTouchesMoved(touches);
        recordTouch(touches);
        dragTool();
    }
    using IndexedToolScene::completedTool;
    std::vector<int> hintsShown;
};

class IndexedTest : public FrameworkTest {
protected:
    void SetUp() override {
        // The base fixture comes first, and the picture is written before scene() runs because the
        // probe's init loads it.
        FrameworkTest::SetUp();
        comptest::writePicture(assets.path(), "probe_icon.png", 100, 100);
        show(scene());
        probe = runningLayer<IndexedProbe>();
        ASSERT_NE(probe, nullptr);
    }
    static engine::RefPtr<engine::Scene> scene() {
        auto s = engine::Scene::create();
        s->addChild(engine::createWithInit<IndexedProbe>());
        return s;
    }
    Vec2 iconAt(int i) const { return onScreen(probe->getToolIcon(static_cast<size_t>(i))); }
    IndexedProbe* probe = nullptr;
};

// Tools are numbered from 1 and 0 means none in hand, so icon 0 is tool 1. A tap on the dimmed
// second icon must do nothing, not even make a sound.
TEST_F(IndexedTest, OnlyTheNextToolIsPickedAndItGoesBackWhenLifted) {
    EXPECT_EQ(probe->getToolIcon(0)->getOpacity(), 255);
    EXPECT_EQ(probe->getToolIcon(1)->getOpacity(), 150);
    EXPECT_GT(probe->getToolIcon(0)->getNumberOfRunningActions(), 0u);

    tap(iconAt(1));
    EXPECT_EQ(probe->getActiveTool(), 0);
    EXPECT_TRUE(effectsPlayed().empty());

    touchBegan(iconAt(0));
    EXPECT_EQ(probe->getActiveTool(), 1);
    EXPECT_EQ(probe->hintsShown, std::vector<int>{1});
    EXPECT_FALSE(probe->getToolIcon(0)->isVisible());
    EXPECT_TRUE(probe->getToolSprite(0)->isVisible());
    EXPECT_TRUE(probe->getStepHint(1)->isVisible());
    EXPECT_FALSE(probe->getHandSprite()->isVisible());
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"first.mp3", "tap button.mp3"}));

    touchMoved(iconAt(0) + Vec2{40, 90});
    EXPECT_EQ(onScreen(probe->getToolSprite(0)), (iconAt(0) + Vec2{40, 90}));
    testsupport::LogCapture log;
    // Lifted without completing, the tool is put back: icon, hint and hand return to how they were
    // before the touch.
    touchEnded(iconAt(0) + Vec2{40, 90}); // the scene's default lift handler
    EXPECT_EQ(log.count("POSX*"), 1);
    EXPECT_EQ(probe->getActiveTool(), 0);
    EXPECT_TRUE(probe->getToolIcon(0)->isVisible());
    EXPECT_FALSE(probe->getToolSprite(0)->isVisible());
    EXPECT_FALSE(probe->getStepHint(1)->isVisible());
    EXPECT_TRUE(probe->getHandSprite()->isVisible());

    touchBegan(iconAt(0)); // the line once, the tap every time
    EXPECT_EQ(played("first.mp3"), 1);
    EXPECT_EQ(played("tap button.mp3"), 2);
}

TEST_F(IndexedTest, CompleteToolDimsTheUsedIconAndOpensTheNext) {
    touchBegan(iconAt(0));
    // completedTool is an index from zero, unlike the active tool's number, and must be set before
    // CompleteTool, which dims that icon and opens the one after it.
    probe->completedTool = 0;
    probe->CompleteTool();
    EXPECT_EQ(probe->getNextTool(), 1);
    EXPECT_EQ(probe->getActiveTool(), 0);
    EXPECT_TRUE(probe->getToolIcon(0)->isVisible());
    EXPECT_EQ(probe->getToolIcon(0)->getOpacity(), 150);
    EXPECT_EQ(probe->getToolIcon(0)->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(probe->getToolSprite(0)->isVisible());
    EXPECT_EQ(probe->getToolIcon(1)->getOpacity(), 255);
    EXPECT_GT(probe->getToolIcon(1)->getNumberOfRunningActions(), 0u);

    // The finger was still down when the tool was completed, so this lift finds nothing in hand.
    touchEnded(iconAt(0));
    tap(iconAt(0)); // the used icon no longer picks
    EXPECT_EQ(probe->getActiveTool(), 0);
    touchBegan(iconAt(1)); // the second tool has no line: only the tap
    EXPECT_EQ(probe->getActiveTool(), 2);
    // One tap sound for each real pick-up, tool 1 and tool 2; the touch on the used icon added
    // none.
    EXPECT_EQ(played("tap button.mp3"), 2);
}

} // namespace
