/*
 * Steps the shared director through frames, pauses, scene changes, transitions and posts, then
 * checks which scene runs and in what order scenes are told. The fixture supplies a running scene
 * and helpers that step the clock at 60 frames a second. A scene change asked for between frames
 * takes effect at once, while one asked for inside a callback or during a transition waits, so the
 * frames run before a check matter.
 */
#include "CoreFixture.h"

#include "engine/director/NotificationCenter.h"
#include "engine/director/Transition.h"

namespace engine::test {
namespace {

class DirectorT : public CoreTest {};

// Each axis has its own scale and y flips, since the view counts down from the top and the design
// counts up from the bottom. On a 480 × 800 screen the view point (120, 600) gives x = 120 · 768 /
// 480 = 192 and y = 1024 − 600 · 1024 / 800 = 256.
TEST_F(DirectorT, ExactFitMapsViewPointsForEveryScreen) {
    struct Case {
        float w, h;
    };
    for (Case c : {Case{480, 800}, Case{1080, 1920}, Case{1536, 2048}, Case{800, 480}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        director.setFrameSize(c.w, c.h);
        director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        EXPECT_EQ(director.getWinSize(), Size(768, 1024));
        EXPECT_EQ(director.getVisibleSize(), Size(768, 1024));
        EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
        auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
        EXPECT_TRUE(near(director.convertToGL({0, 0}), {0, 1024}));               // top-left
        EXPECT_TRUE(near(director.convertToGL({c.w, c.h}), {768, 0}));            // bottom-right
        EXPECT_TRUE(near(director.convertToGL({c.w / 2, c.h / 2}), {384, 512}));  // centre
        EXPECT_TRUE(near(director.convertToGL({c.w / 4, c.h * 0.75f}), {192, 256}));
        EXPECT_TRUE(near(director.convertToUI(director.convertToGL({17, 33})), {17, 33}));
        AffineTransform t = director.designToTargetTransform({c.w, c.h});
        EXPECT_TRUE(near(t.apply(Vec2{0, 0}), {0, c.h}));
        EXPECT_TRUE(near(t.apply(Vec2{768, 1024}), {c.w, 0}));
    }
}

TEST_F(DirectorT, ClockPauseAndResume) {
    EXPECT_EQ(director.nowMillis(), 0);
    frames(60);
    EXPECT_EQ(director.nowMillis(), 1000);
    auto n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1, {60, 0}));
    director.pause();
    EXPECT_TRUE(director.isPaused());
    director.mainLoop(30);  // half a minute in the background
    EXPECT_EQ(director.nowMillis(), 1000);
    EXPECT_EQ(n->getPositionX(), 0);
    director.resume();
    director.mainLoop(30);  // the host's first delta covers the pause: one frame counts
    EXPECT_NEAR(director.getDeltaTime(), 1.0 / 60, 1e-9);
    EXPECT_NEAR(n->getPositionX(), 1, 1e-3);
    // 1000 ms plus one frame of 16.67 ms, with the fraction cut off.
    EXPECT_EQ(director.nowMillis(), 1016);
    // A negative or NaN delta must leave the clock where it was; NaN added to it once would spoil
    // each later reading.
    director.mainLoop(-5);
    director.mainLoop(std::nan(""));
    EXPECT_EQ(director.nowMillis(), 1016);
    director.setAnimationInterval(1.0 / 30);
    EXPECT_NEAR(director.getAnimationInterval(), 1.0 / 30, 1e-12);
    director.setAnimationInterval(-1);
    EXPECT_NEAR(director.getAnimationInterval(), 1.0 / 30, 1e-12);
}

TEST_F(DirectorT, ReplaceAppliesTheSceneScaleHookAndCleansUpTheOldScene) {
    director.setIncomingSceneScaleY(0.85f);
    std::vector<Scene*> started;
    director.setSceneChangeListener([&](Scene* s) { started.push_back(s); });
    auto child = Node::create();
    scene->addChild(child);
    child->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    scene->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    // The outgoing scene carries the scale as if it had come in through the hook, so the check
    // below proves that replaceScene puts it back to 1.
    scene->setScaleY(0.85f);
    auto next = Scene::create();
    // Called outside a frame, so the change is complete on return and the checks need no frame in
    // between.
    director.replaceScene(next);
    EXPECT_EQ(director.getRunningScene(), next.get());
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);  // cleanup of the whole old tree
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(started, (std::vector<Scene*>{next.get()}));
}

TEST_F(DirectorT, SceneChangeFromACallbackWaitsForTheEndOfTheFrame) {
    auto a = Scene::create(), b = Scene::create();
    bool ranAfter = false;
    auto n = Node::create();
    scene->addChild(n);
    // Both callbacks fall due at 0.1 s, in the same frame. Swapping the scene inside the first
    // would clean up n and lose the second, which is why the request is held until the callbacks
    // are done.
    n->scheduleOnce("go", [&](float) {
        director.replaceScene(a);
        director.replaceScene(b);  // the last request wins
        EXPECT_EQ(director.getRunningScene(), scene.get());
    }, 0.1f);
    n->scheduleOnce("later", [&](float) { ranAfter = true; }, 0.1f);
    seconds(0.2);
    EXPECT_TRUE(ranAfter);  // callbacks of the same frame still ran
    EXPECT_EQ(director.getRunningScene(), b.get());
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorT, PushAndPop) {
    auto top = Scene::create();
    director.pushScene(top);
    EXPECT_EQ(director.getSceneStackSize(), 2u);
    EXPECT_FALSE(scene->isRunning());
    director.popScene();
    EXPECT_EQ(director.getRunningScene(), scene.get());
    EXPECT_TRUE(scene->isRunning());
    director.replaceScene(nullptr);
    director.pushScene(nullptr);
    EXPECT_EQ(director.getRunningScene(), scene.get());
    director.popScene();  // the last scene: the director ends
    EXPECT_EQ(director.getRunningScene(), nullptr);
    // With no running scene, frames and input still have to pass through the director without a
    // crash.
    frames(2);
    director.handleKeyBackClicked();
    director.handleTouchBegan(1, {5, 5});
}

TEST_F(DirectorT, TransitionsEnterAtStartExitAtEnd) {
    // Logs its lifecycle to a vector owned by the test. The enter entry follows the base call and
    // the exit entry precedes it, so both are written while the scene is on stage.
    struct Probe : Scene {
        std::vector<std::string>* ev;
        std::string name;
        void onEnter() override {
            Scene::onEnter();
            ev->push_back(name + " enter");
        }
        void onExit() override {
            ev->push_back(name + " exit");
            Scene::onExit();
        }
        void cleanup() override {
            ev->push_back(name + " cleanup");
            Scene::cleanup();
        }
    };
    std::vector<std::string> ev;
    auto mk = [&](const std::string& nm) {
        // Made by hand because Probe has no create of its own. ev must be set before the scene
        // enters, as onEnter writes through it unchecked.
        RefPtr<Probe> p(new Probe());
        p->init();
        p->ev = &ev;
        p->name = nm;
        return p;
    };
    auto first = mk("A");
    director.replaceScene(first);
    ev.clear();
    std::vector<std::function<RefPtr<Scene>(RefPtr<Scene>)>> kinds = {
        [](RefPtr<Scene> s) { return TransitionFade::create(0.5f, s); },
        [](RefPtr<Scene> s) { return TransitionCrossFade::create(0.5f, s); },
        [](RefPtr<Scene> s) { return TransitionRoundFade::create(1.0f, s); },
    };
    RefPtr<Scene> current = first;
    int i = 0;
    for (auto& kind : kinds) {
        SCOPED_TRACE(i);
        static const std::string names[] = {"B", "C", "D"};
        auto next = mk(names[i]);
        ++i;
        int fired = 0;
        // Set while next is off stage, so it can fire only once the transition has entered the
        // scene.
        next->scheduleOnce("x", [&](float) { ++fired; }, 0.1f);
        auto tr = kind(next);
        director.replaceScene(tr);
        EXPECT_TRUE(director.isInTransition());
        EXPECT_TRUE(next->isRunning());  // entered at the start
        EXPECT_EQ(ev.back(), std::string(static_cast<Probe*>(next.get())->name) + " enter");
        seconds(0.2);
        EXPECT_EQ(fired, 1);  // the incoming scene's callbacks run during the transition
        EXPECT_TRUE(current->isRunning());
        // Together with the 0.2 s above this runs past the end of the transition, to 0.7 s for the
        // 0.5 s fades.
        seconds(static_cast<TransitionScene*>(tr.get())->getDuration());
        EXPECT_FALSE(director.isInTransition());
        EXPECT_EQ(director.getRunningScene(), next.get());
        EXPECT_FALSE(current->isRunning());
        std::string out = static_cast<Probe*>(current.get())->name;
        // At least the incoming enter and the outgoing exit and cleanup; with fewer entries the
        // indexing below could run off the front.
        ASSERT_GE(ev.size(), 3u);
        EXPECT_EQ(ev[ev.size() - 2], out + " exit");
        EXPECT_EQ(ev[ev.size() - 1], out + " cleanup");
        EXPECT_TRUE(next->isVisible());
        current = next;
        ev.clear();
    }
    // The last scene is still running and would log its exit through ev; ending here puts that
    // before ev goes out of scope.
    director.end();
}

TEST_F(DirectorT, RoundFadeIrisScalesAndTheIncomingSceneHidesUntilTheSwap) {
    RefPtr<Node> iris = Node::create();
    director.setRoundFadeIrisFactory([&] { return iris; });
    auto next = Scene::create();
    auto tr = TransitionRoundFade::create(1.0f, next);
    director.replaceScene(tr);
    EXPECT_EQ(iris->getParent(), tr.get());
    EXPECT_EQ(iris->getLocalZOrder(), 2);
    EXPECT_EQ(iris->getPosition(), Vec2(384, 512));
    EXPECT_FLOAT_EQ(iris->getScale(), 17);
    EXPECT_FALSE(next->isVisible());
    // The iris shrinks from 17 to 1 in the first half second. After 15 frames, 0.25 s, it is
    // halfway: 17 − 16 / 2 = 9.
    frames(15);
    EXPECT_NEAR(iris->getScale(), 9, 1e-3);
    EXPECT_FALSE(next->isVisible());
    // At 0.5 s the iris is at its smallest, and that is when the two scenes swap visibility.
    frames(15);
    EXPECT_NEAR(iris->getScale(), 1, 1e-3);
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(scene->isVisible());
    frames(30);
    EXPECT_EQ(director.getRunningScene(), next.get());
    EXPECT_FLOAT_EQ(iris->getScale(), 17);
    EXPECT_FALSE(iris->isRunning());
}

TEST_F(DirectorT, ReplacingDuringATransitionWaitsAndTheLastRequestWins) {
    auto b = Scene::create(), c = Scene::create(), d = Scene::create();
    director.setIncomingSceneScaleY(0.85f);
    director.replaceScene(TransitionFade::create(0.5f, b));
    frames(10);
    director.replaceScene(c);
    // Takes the place of the request for c, which is therefore not entered.
    director.replaceScene(TransitionCrossFade::create(0.5f, d));
    EXPECT_TRUE(director.hasPendingSceneChange());
    EXPECT_FALSE(c->isRunning());
    frames(20);  // the fade ends, then the cross-fade to d starts
    EXPECT_TRUE(director.isInTransition());
    EXPECT_FALSE(c->isRunning());
    EXPECT_TRUE(d->isRunning());
    seconds(0.6);
    EXPECT_EQ(director.getRunningScene(), d.get());
    // The hook scales the real incoming scene even when it arrives inside a transition, and b gets
    // 1 back on leaving.
    EXPECT_FLOAT_EQ(d->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 1);
    EXPECT_FALSE(b->isRunning());
    // Zero and negative durations finish on the next frame; null scenes give no transition.
    EXPECT_FALSE(TransitionFade::create(1, nullptr));
    auto e = Scene::create();
    director.replaceScene(TransitionRoundFade::create(-1, e));
    EXPECT_TRUE(logged("treated as 0"));
    frames(1);
    EXPECT_EQ(director.getRunningScene(), e.get());
}

TEST_F(DirectorT, NotificationCenterPostsAndObserversMayRemoveThemselves) {
    NotificationCenter* nc = director.getNotificationCenter();
    int a = 0, b = 0;
    int keyA = 0, keyB = 0;
    nc->addObserver(&keyA, "event_come_to_foreground", [&](Ref*) {
        ++a;
        // Both removals happen while the post is walking the observers, one of them the observer
        // now running, so the center has to cope with its list changing during the walk.
        nc->removeAllObservers(&keyA);
        nc->removeObserver(&keyB, "event_come_to_foreground");  // b does not run in this post
    });
    nc->addObserver(&keyB, "event_come_to_foreground", [&](Ref*) { ++b; });
    nc->addObserver(&keyB, "other", [&](Ref*) { ++b; });
    nc->postNotification("event_come_to_foreground");
    nc->postNotification("event_come_to_foreground");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    nc->postNotification("other");
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(nc->hasObserver(&keyB, "other"));
    EXPECT_EQ(nc->getObserverCount(), 1u);
}

} // namespace
} // namespace engine::test
