// Frame animations and progress actions run by a real director on virtual time; menu items from
// pictures; the round-fade iris.

#include "RenderFixtures.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/MenuItemImage.h"
#include "engine/render/ProgressActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RoundFadeIris.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace engine::testing;

// Drives a real Director by hand, so scenes, actions and drawing run as they do in the game but at
// a pace the test sets. SetUp makes the director current, gives it a 64 by 64 window and the
// offscreen renderer, and starts an empty scene; only then does a test add nodes and call
// advance(), which turns seconds into mainLoop steps. Tests read the state of nodes between steps,
// or the pixels of the last drawn frame through the shared fixture. The pictures written in SetUp
// have different widths, which lets frameOf() tell from a sprite's size alone which animation
// frame it shows.
class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.renderer);
        Director::setCurrent(&director);
        director.setFrameSize(64, 64);
        director.setRenderer(fx.renderer.get());
        scene = Scene::create();
        director.runWithScene(scene);
        // Pictures of distinct sizes, so the frame shown can be told by the content size.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(writeSolid(fx.picturePath("f" + std::to_string(i) + ".png"), 10 + i, 10, kWhite));
        ASSERT_TRUE(writeSolid(fx.picturePath("rest.png"), 30, 30, kWhite));
    }
    // The current director is a global pointer to a member of this fixture, so it is cleared
    // before that member is destroyed.
    void TearDown() override { Director::setCurrent(nullptr); }
    // Advances in steps of 0.1 s (exact in the engine's microsecond clock).
    void advance(double seconds) {
        // The added 0.5 rounds to the nearest step instead of cutting down. In floating point 0.7
        // - 0.4 is slightly below 0.3, so a plain cast would give 2 steps where 3 are meant, and
        // the later samples would drift.
        for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5); i < n; ++i)
            director.mainLoop(0.1);
    }
    // Inverts the widths written in SetUp: f2.png is 12 wide and gives 2. The resting picture, 30
    // wide, gives 20 and an empty sprite gives -10, so neither can pass for a frame.
    static int frameOf(const Sprite& s) { return static_cast<int>(s.getContentSize().width) - 10; }

    // Declared first so that it is destroyed last: the scene and the director go while the
    // renderer and the texture cache they were using still exist.
    SceneFixture fx;
    Director director;
    RefPtr<Scene> scene;
};

TEST_F(DirectorFixture, AnimateShowsEachFrameForItsDelay) {
    auto sprite = Sprite::create("rest.png");
    scene->addChild(sprite);
    auto animation = FrameAnimation::create({"f0.png", "f1.png", "f2.png", "f3.png"}, 0.4f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.6f);
    sprite->runAction(Animate::create(animation));
    // Pairs of a time since the start and the frame due then. With 0.4 s for each frame, a time on
    // a boundary belongs to the next frame: 0.4 s already shows frame 1 and 1.2 s shows frame 3.
    // This also needs the very first step to count its 0.1 s.
    const std::pair<double, int> expect[] = {{0.1, 0}, {0.3, 0}, {0.4, 1}, {0.7, 1},
                                             {0.8, 2}, {1.2, 3}, {1.5, 3}};
    double now = 0;
    for (auto [at, frame] : expect) {
        advance(at - now);
        now = at;
        EXPECT_EQ(frameOf(*sprite), frame) << "at " << at << " s";
    }
    // Goes from 1.5 s to 1.8 s, past the end at 1.6 s, so the action must have been removed by
    // then.
    advance(0.3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(frameOf(*sprite), 3); // no restore: the last frame stays
}

TEST_F(DirectorFixture, RestoreOriginalFrameAtTheEnd) {
    auto sprite = Sprite::create("rest.png");
    scene->addChild(sprite);
    auto animation = FrameAnimation::create({"f0.png", "f1.png"}, 0.2f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    advance(0.3);
    EXPECT_EQ(frameOf(*sprite), 1);
    // Reaches 0.5 s, past the end at 0.4 s. Both the size and the texture must come back, as a
    // sprite restored to only one of them would draw the wrong picture or draw it stretched.
    advance(0.2);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    EXPECT_EQ(sprite->getTexture(), fx.cache->find("rest.png").get());
}

TEST_F(DirectorFixture, AnimateInSequenceRepeatAndReverse) {
    auto sprite = Sprite::create("rest.png");
    scene->addChild(sprite);
    auto animation = FrameAnimation::create({"f0.png", "f1.png"}, 0.2f);
    bool called = false;
    // Two forward runs of 0.4 s take up 0 to 0.8 s, the reversed run takes 0.8 to 1.2 s, and the
    // callback follows. The samples fall in the middle of each 0.2 s frame, giving 0, 1, 0, 1 and
    // then 1, 0 for the reversed part.
    sprite->runAction(Sequence::create(Repeat::create(Animate::create(animation), 2),
                                       Animate::create(animation)->reverse(),
                                       CallFunc::create([&] { called = true; })));
    const std::pair<double, int> expect[] = {{0.1, 0}, {0.3, 1}, {0.5, 0}, {0.7, 1}, {0.9, 1}, {1.1, 0}};
    double now = 0;
    for (auto [at, frame] : expect) {
        advance(at - now);
        now = at;
        EXPECT_EQ(frameOf(*sprite), frame) << "at " << at << " s";
    }
    // Time is now 1.3 s, just past the 1.2 s that the repeats and the reversed run take together.
    advance(0.2);
    EXPECT_TRUE(called);
}

TEST_F(DirectorFixture, AnimationLoopsAndForever) {
    auto sprite = Sprite::create("rest.png");
    scene->addChild(sprite);
    // The last argument is the number of loops, and the duration covers them all: 3 frames of 0.1
    // s, twice, make 0.6 s.
    auto twice = FrameAnimation::create({"f0.png", "f1.png", "f2.png"}, 0.1f, 2);
    EXPECT_FLOAT_EQ(twice->getDuration(), 0.6f);
    auto forever = RepeatForever::create(Animate::create(FrameAnimation::create({"f2.png", "f3.png"}, 0.1f)));
    auto other = Sprite::create("rest.png");
    scene->addChild(other);
    other->runAction(forever);
    sprite->runAction(Animate::create(twice));
    advance(0.4); // the second loop's second frame; the forever one starts its third round
    EXPECT_EQ(frameOf(*sprite), 1);
    EXPECT_EQ(frameOf(*other), 2);
    advance(0.1);
    EXPECT_EQ(frameOf(*sprite), 2);
    EXPECT_EQ(frameOf(*other), 3);
    // At 1.5 s the 0.2 s animation has gone round seven times and must still be running.
    advance(1.0);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

TEST_F(DirectorFixture, MissingFrameShowsEmptyAndLogsOnce) {
    // Set up before the animation is created, so the message is caught whether the picture is
    // looked up at creation or when first shown.
    LogCapture logs;
    auto sprite = Sprite::create("rest.png");
    scene->addChild(sprite);
    sprite->runAction(
        RepeatForever::create(Animate::create(FrameAnimation::create({"f0.png", "lost.png"}, 0.1f))));
    advance(0.1);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    advance(0.1);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    // The missing frame comes up again every 0.2 s, yet the log must still hold a single message
    // about it.
    advance(1.0);
    EXPECT_EQ(logs.count("lost.png"), 1);
}

TEST_F(DirectorFixture, ProgressToAndFromTo) {
    auto timer = ProgressTimer::create(Sprite::create("rest.png"));
    scene->addChild(timer);
    // ProgressTo starts from whatever percentage the timer has when it runs: from 20 to 70, the
    // halfway value is 20 + 25 = 45.
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(1.0f, 70));
    advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 45, 1e-3);
    advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 70, 1e-3);

    // ProgressFromTo ignores the current 70 and starts from its own 100, so a quarter of the way
    // down to 0 is 75.
    timer->runAction(ProgressFromTo::create(0.4f, 100, 0));
    advance(0.1);
    EXPECT_NEAR(timer->getPercentage(), 75, 1e-3);
    advance(0.3);
    EXPECT_NEAR(timer->getPercentage(), 0, 1e-3);

    // A full timer refills from 0, so a repeated progress-to runs again.
    timer->setPercentage(100);
    timer->runAction(ProgressTo::create(1.0f, 100));
    advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);

    auto back = ProgressFromTo::create(1.0f, 10, 90)->reverse();
    ASSERT_TRUE(back);
    // The refill above still has half a second to run. Left in place, it would write its own
    // percentage to the timer alongside the reversed action.
    timer->stopAllActions();
    timer->runAction(back);
    advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
}

// A progress action may be given to a node that has no percentage. It must still use up its time
// and be removed like any other action.
TEST_F(DirectorFixture, ProgressActionOnAPlainNodeDoesNothing) {
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(ProgressTo::create(0.2f, 50));
    advance(0.3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorFixture, DirectorDrawsTheSceneWithSprites) {
    auto sprite = Sprite::create("f0.png");
    sprite->setColor({0, 255, 0});
    sprite->setPosition(10, 10); // near the bottom-left corner of the design space
    scene->addChild(sprite);
    director.mainLoop(0.1);
    Image img = fx.frame();
    // Design y points up and image rows count down. The 10 by 10 sprite centred on y = 10 covers
    // design heights 5 to 15, which are rows 49 to 59 of 64, so row 53 is inside it and row 10 is
    // background.
    EXPECT_EQ(img.pixel(10, 53), kGreen);
    EXPECT_EQ(img.pixel(10, 10), kBlack);
}

TEST_F(DirectorFixture, MenuItemImageShowsItsPictures) {
    ASSERT_TRUE(writeSolid(fx.picturePath("normal.png"), 20, 10, kRed));
    ASSERT_TRUE(writeSolid(fx.picturePath("pressed.png"), 20, 10, kGreen));
    ASSERT_TRUE(writeSolid(fx.picturePath("off.png"), 20, 10, kBlue));
    int clicks = 0;
    auto item = MenuItemImage::create("normal.png", "pressed.png", "off.png", [&](Ref*) { ++clicks; });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), Size(20, 10));
    auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
    auto* pressed = dynamic_cast<Sprite*>(item->getSelectedImage());
    auto* off = dynamic_cast<Sprite*>(item->getDisabledImage());
    ASSERT_TRUE(normal && pressed && off);
    EXPECT_EQ(normal->getTexture(), fx.cache->find("normal.png").get());
    EXPECT_EQ(pressed->getTexture(), fx.cache->find("pressed.png").get());
    EXPECT_EQ(off->getTexture(), fx.cache->find("off.png").get());

    auto menu = Menu::create(item);
    // With the menu at the origin, the item's position is also its place in the window, and its
    // centre falls on the pixel tested below.
    menu->setPosition(0, 0);
    item->setPosition(32, 32);
    scene->addChild(menu);
    director.mainLoop(0.1);
    EXPECT_EQ(fx.frame().pixel(32, 32), kRed);
    // The state is changed directly on the item, without touch input. The picture on screen
    // follows only at the next drawn frame, hence a mainLoop before each pixel check.
    item->selected();
    director.mainLoop(0.1);
    EXPECT_EQ(fx.frame().pixel(32, 32), kGreen);
    item->unselected();
    item->setEnabled(false);
    director.mainLoop(0.1);
    EXPECT_EQ(fx.frame().pixel(32, 32), kBlue);
    item->setEnabled(true);
    item->activate();
    EXPECT_EQ(clicks, 1);

    // The disabled picture is optional, and without it the item has no disabled image at all.
    auto two = MenuItemImage::create("normal.png", "pressed.png");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->getDisabledImage(), nullptr);
    LogCapture logs;
    // A picture that can't be found still gives a usable item, of zero size, and one log message
    // instead of a null result.
    auto missing = MenuItemImage::create("absent.png", "pressed.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_EQ(logs.count("absent.png"), 1);
}

TEST_F(DirectorFixture, RoundFadeIrisIsASpriteOfThePicture) {
    // Before anything is installed the director's own iris is some other kind of node. This makes
    // the later casts to Sprite meaningful.
    EXPECT_EQ(dynamic_cast<Sprite*>(director.createRoundFadeIris().get()), nullptr);
    ASSERT_TRUE(writeSolid(fx.picturePath(kRoundFadeIrisPicture), 40, 40, kBlack));
    installRoundFadeIris(director);
    auto iris = director.createRoundFadeIris();
    auto* sprite = dynamic_cast<Sprite*>(iris.get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    EXPECT_NE(director.createRoundFadeIris(), iris); // a new node each time

    // Installing again replaces the earlier iris. A missing picture gives an empty sprite, not
    // null, so a transition still has a node to work with.
    installRoundFadeIris(director, "no_iris.png");
    auto emptyNode = director.createRoundFadeIris();
    auto* empty = dynamic_cast<Sprite*>(emptyNode.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(DirectorFixture, RoundFadeTransitionUsesTheIris) {
    ASSERT_TRUE(writeSolid(fx.picturePath(kRoundFadeIrisPicture), 40, 40, kBlack));
    installRoundFadeIris(director);
    auto next = Scene::create();
    auto transition = TransitionRoundFade::create(1.0f, next);
    director.replaceScene(transition);
    // One step of 0.1 s starts the transition and leaves it far from its 1 s end, so its iris
    // exists and can be inspected.
    director.mainLoop(0.1);
    auto* iris = dynamic_cast<Sprite*>(transition->getIris());
    ASSERT_NE(iris, nullptr);
    EXPECT_EQ(iris->getContentSize(), Size(40, 40));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(DirectorFixture, RenderTextureSourceDefaultsToTheWindowCentre) {
    auto rt = RenderTexture::create(32, 16);
    ASSERT_TRUE(rt);
    // With no source set, each offset is half of what is left over: (64 - 32) / 2 = 16 across and
    // (64 - 16) / 2 = 24 up.
    EXPECT_EQ(rt->getSourceRect(), Rect(16, 24, 32, 16)); // centred in the 64×64 window
    auto sprite = Sprite::create("f0.png");               // 10×10 white
    sprite->setPosition(32, 32);                          // the window centre
    scene->addChild(sprite);
    // Drawing into the texture has to lie between begin and end, and the image is read back only
    // after end().
    ASSERT_TRUE(rt->beginWithClear(kClear));
    rt->render(*scene);
    rt->end();
    auto img = rt->newImage();
    ASSERT_TRUE(img);
    // Pixel (16, 8) is the middle of the 32 by 16 texture, which is the window centre where the
    // sprite sits. Pixel (2, 2) lies outside the sprite and keeps the clear colour, so the scene
    // adds no background.
    EXPECT_EQ(img->pixel(16, 8), kWhite);
    EXPECT_EQ(img->pixel(2, 2), kClear);
}

} // namespace
} // namespace engine
