// The parental gate over a running scene, on a real director in virtual time: it takes the touches
// and the back key from everything under it, fills its ring, reports once, and leaves the scene.

#include "ComponentTestKit.h"

#include "components/ParentalGate.h"
#include "components/ParentalGateKeeper.h"
#include "engine/director/Transition.h"
#include "engine/storage/SettingsStore.h"

#include <optional>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

// A scene layer that counts what reaches it.
class CountingLayer : public engine::Layer {
public:
    // Made through the engine's two-step helper, which builds the object and then runs its init.
    static engine::RefPtr<CountingLayer> create() { return engine::createWithInit<CountingLayer>(); }
    // Adds the number of touches in the batch, not the number of calls, so two fingers landing
    // together count as 2.
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override {
        began += static_cast<int>(t.size());
    }
    void onTouchesEnded(const std::vector<engine::Touch*>& t) override {
        ended += static_cast<int>(t.size());
    }
    void onKeyBackClicked() override { ++backs; }
    int began = 0, ended = 0, backs = 0;
};

// Puts a listening layer under the gate and keeps two records: the answers given to each request
// and the events the keeper reports. A test passes when both records, and the counts of the layer
// below, agree.
class ParentalGateTest : public comptest::ComponentTest {
protected:
    // The keeper is made current before any test asks, since requests go through the static ask()
    // and not through this object.
    void SetUp() override {
        ComponentTest::SetUp();
        ParentalGateKeeper::setCurrent(&keeper);
        // Each event becomes text such as "more-games 1", so a whole sequence can be compared in
        // one line, purpose included.
        keeper.setObserver([this](const std::string& purpose, ParentalGateKeeper::Event e) {
            events.push_back(purpose + " " + std::to_string(static_cast<int>(e)));
        });
        below = CountingLayer::create();
        // The layer has to listen for touches and keys itself. Otherwise its zero counts would
        // prove nothing about the gate.
        below->setTouchEnabled(true);
        below->setKeypadEnabled(true);
        scene->addChild(below);
    }
    // The current keeper is unset while the member still exists, so the static pointer does not
    // outlive the fixture.
    void TearDown() override {
        ParentalGateKeeper::setCurrent(nullptr);
        ComponentTest::TearDown();
    }
    // The answer may arrive before ask() returns, as with a refusal, or much later when a gate has
    // to be passed first.
    void ask(const std::string& purpose = "more-games") {
        ParentalGateKeeper::ask(purpose, [this](bool passed) { results.push_back(passed); });
    }
    // Null when no gate stands. The helpers below use it without a check, so they need an open
    // gate.
    ParentalGate* gate() const { return keeper.openGate(); }
    // The target's middle in design points, and a point a little beside it.
    Vec2 onTarget(float dx = 0) const {
        // The point is worked out in the target's own space and then converted, so it stays right
        // wherever the gate puts or scales its target.
        engine::Sprite* t = gate()->target();
        const engine::Size s = t->getContentSize();
        return t->convertToWorldSpace({s.width / 2 + dx, s.height / 2});
    }
    // Leaves both fingers down. A test that goes on with the same gate has to lift them with
    // liftTwo(), which uses the same ids.
    void holdTwo(double seconds) {
        touchBegan(onTarget(-30), 1);
        touchBegan(onTarget(30), 2);
        advance(seconds);
    }
    void liftTwo() {
        touchEnded(onTarget(-30), 1);
        touchEnded(onTarget(30), 2);
    }

    ParentalGateKeeper keeper;
    engine::RefPtr<CountingLayer> below;
    std::vector<bool> results;
    std::vector<std::string> events; // "PURPOSE EVENT" (0 open, 1 passed, 2 failed, 3 closed)
};

TEST_F(ParentalGateTest, TwoFingersHeldForTwoSecondsPassAndTheGateLeavesTheScene) {
    ask();
    ASSERT_TRUE(gate());
    EXPECT_EQ(gate()->getParent(), scene.get());
    touchBegan(onTarget(-30), 1);
    touchBegan(onTarget(30), 2);
    // Half of the two seconds, so half of the beads are lit and no answer has been given yet.
    advance(1.0);
    EXPECT_EQ(gate()->litBeads(), ParentalGate::kBeadCount / 2);
    EXPECT_TRUE(results.empty());
    advance(1.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(keeper.openGate(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"more-games 0", "more-games 1"}));
    EXPECT_EQ(below->began, 0) << "touches that start over the gate are its own";
    EXPECT_EQ(keeper.openedCount(), 1);
    EXPECT_EQ(keeper.passedCount(), 1);
}

TEST_F(ParentalGateTest, ShortHoldsAndOneFingerFailAndTheThirdFailureCloses) {
    ask();
    // Just under the two seconds needed, so lifting now counts as the first failed try.
    holdTwo(1.9);
    liftTwo();
    EXPECT_EQ(gate()->hold().failedTries(), 1);
    EXPECT_EQ(gate()->litBeads(), 0) << "lifting early resets the ring";
    // Three seconds would be long enough for two fingers. Lifting this one is the second failure,
    // and the tap after it the third.
    touchBegan(onTarget(), 1);
    advance(3);
    EXPECT_TRUE(results.empty()) << "one finger never passes";
    touchEnded(onTarget(), 1);
    tap(onTarget());
    EXPECT_EQ(results, std::vector<bool>{false});
    // The third failure is reported as 2 (failed), not as 3, which a back key or close button
    // gives.
    EXPECT_EQ(events.back(), "more-games 2");
    EXPECT_EQ(keeper.openGate(), nullptr);
    EXPECT_EQ(below->began, 0);
}

TEST_F(ParentalGateTest, TheBackKeyClosesTheGateAndGoesNoFurther) {
    ask();
    director.handleKeyBackClicked();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(events.back(), "more-games 3");
    EXPECT_EQ(below->backs, 0);
    EXPECT_EQ(played("Other button.mp3"), 1);
    director.handleKeyBackClicked();
    EXPECT_EQ(below->backs, 1) << "with the gate gone the scene has its back key again";
}

TEST_F(ParentalGateTest, TheCloseButtonCloses) {
    // The picture is written before the gate is built. At 100 by 100 its middle is {50, 50}, the
    // point tapped below.
    comptest::writePicture(assets.path(), "parental_gate_close.png", 100, 100);
    ask();
    engine::MenuItem* close = gate()->closeItem();
    tap(close->convertToWorldSpace({50, 50}));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(events.back(), "more-games 3");
}

TEST_F(ParentalGateTest, AFingerDownBeforeTheGateStillLiftsWhereItWent) {
    // Finger 5 lands on the layer before the gate exists, so its lift belongs to that layer as
    // well.
    touchBegan({100, 100}, 5);
    ask();
    touchEnded({100, 100}, 5);
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(below->ended, 1);
    EXPECT_EQ(gate()->hold().failedTries(), 0) << "the gate never saw it land";
}

TEST_F(ParentalGateTest, TheSceneGoingAwayClosesTheGate) {
    ask();
    // The new scene takes over in the next frame, hence the one frame before the checks.
    director.replaceScene(engine::Scene::create());
    frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(events.back(), "more-games 3");
    EXPECT_EQ(keeper.openGate(), nullptr);
}

TEST_F(ParentalGateTest, OneGateAtATime) {
    ask("rating");
    ask("ads");
    EXPECT_EQ(results, std::vector<bool>{false}) << "the second is refused at once";
    EXPECT_EQ(events, std::vector<std::string>{"rating 0"});
    // Closing the first gate frees the place, so the same request that was refused now opens one.
    director.handleKeyBackClicked();
    ask("ads");
    EXPECT_TRUE(gate());
}

TEST_F(ParentalGateTest, OffByTheHostOrTheSettingEveryRequestPassesAtOnce) {
    testsupport::TempFolder data;
    engine::SettingsStore store(engine::SettingsStore::fileIn(data.path()));
    engine::SettingsStore::setCurrent(&store);
    EXPECT_TRUE(keeper.enabled()) << "on when the key is absent";
    store.setBoolForKey("ParentalGate", false);
    EXPECT_FALSE(keeper.enabled());
    ask();
    // The setting is turned on again, so the second pass can only come from the host's switch.
    store.setBoolForKey("ParentalGate", true);
    ParentalGateKeeper hostOff(false);
    ParentalGateKeeper::setCurrent(&hostOff);
    EXPECT_FALSE(hostOff.enabled());
    ask();
    // The store is a local object, so it is withdrawn before it goes out of scope.
    engine::SettingsStore::setCurrent(nullptr);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(keeper.openGate(), nullptr);
    EXPECT_EQ(hostOff.openGate(), nullptr);
    EXPECT_TRUE(events.empty()) << "no gate stood";
}

TEST_F(ParentalGateTest, WithoutAKeeperOrDuringATransitionNothingPasses) {
    ParentalGateKeeper::setCurrent(nullptr);
    ask();
    ParentalGateKeeper::setCurrent(&keeper);
    // The fade lasts one second and only one frame goes by, so the request falls in the middle of
    // it.
    director.replaceScene(engine::TransitionFade::create(1.0f, engine::Scene::create()));
    frames(1);
    ask();
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(events.empty());
}

} // namespace
