/*
 * Steps a test game frame by frame to check when the splash layer gives way to the title layer,
 * and that incoming scenes take their vertical scale from the settings store. Each test calls
 * nativeInit and runs one frame before it looks at the running scene.
 */
#include "AppTestSupport.h"

#include "app/SplashScreen.h"
#include "engine/director/Director.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

using apptest::TestGame;

TEST(SplashScreen, ShowsItsPictureCentredThenTheTitleAtOneAndAHalfSeconds) {
    TestGame game;
    game.services->nativeInit(768, 1024);
    game.frames(1);
    auto* scene = game.services->director().getRunningScene();
    ASSERT_NE(scene, nullptr);
    auto* splash = dynamic_cast<SplashScreen*>(scene->getChildren().front().get());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isTouchEnabled());
    ASSERT_EQ(splash->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<engine::Sprite*>(splash->getChildren().front().get());
    ASSERT_NE(picture, nullptr);
    // Half of the 768 by 1024 given to nativeInit.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(384, 512));
    EXPECT_EQ(picture->getScaleX(), 1.0f);
    EXPECT_EQ(picture->getScaleY(), 1.0f);

    // Still the splash one frame before 1.5 s, the title right after (no transition).
    int64_t titleAt = -1;
    // Stops at the first frame that shows the title; if none of the 200 does, titleAt stays -1 and
    // the lower bound below fails.
    for (int i = 0; i < 200 && titleAt < 0; ++i) {
        game.frames(1);
        if (apptest::runningLayerClass() == "HelloWorld")
            titleAt = game.services->director().nowMillis();
        else
            EXPECT_EQ(apptest::runningLayerClass(), "SplashScreen");
    }
    EXPECT_GE(titleAt, 1500);
    // Leaves 34 ms, two frames of 17 ms, for the change to show.
    EXPECT_LE(titleAt, 1500 + 2 * 17);
    EXPECT_FALSE(game.services->director().isInTransition());
}

TEST(SceneScaleRule, IncomingScenesGetTheStoredScaleRatio) {
    TestGame game;
    game.services->nativeInit(768, 1024);
    game.frames(1);
    EXPECT_EQ(game.services->director().getRunningScene()->getScaleY(), 1.0f);
    // A later writer (the host shell shares the store) changes the ratio: the next scene follows it.
    game.services->settings().setFloatForKey("Scale_Ratio", 0.75f);
    // At 17 ms a frame this is about 1.6 s, just past the splash.
    game.frames(95);
    ASSERT_EQ(apptest::runningLayerClass(), "HelloWorld");
    EXPECT_EQ(game.services->director().getRunningScene()->getScaleY(), 0.75f);
    // A bare scene, without a layer of the game, must get the ratio too.
    auto next = engine::Scene::create();
    game.services->director().replaceScene(next);
    game.frames(1);
    EXPECT_EQ(next->getScaleY(), 0.75f);
}

} // namespace
