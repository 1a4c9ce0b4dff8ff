#include "AppTestSupport.h"

#include "engine/scene/Scene.h"
#include "shared/Navigation.h"
#include "shared/SceneName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every name the table hands out must build the view of that name: a row whose name and scene
// class part (a renamed class, a typo) would leave a button or a hand-over doing nothing.
TEST(Navigation, EveryNameItHandsOutBuildsThatView) {
    apptest::TestGame game;
    game.services->nativeInit(768, 1024);
    std::set<std::string> names = {"SplashScreen", navigation::kTitle, navigation::kLevelScreen,
                                   navigation::kIntro};
    for (int phase = 1; phase <= 4; ++phase) {
        const char* first = navigation::firstSceneOf(phase);
        ASSERT_NE(first, nullptr) << "phase " << phase;
        int views = 0; // a loop in the table would never end the phase
        for (const char* name = first; name != nullptr && views < 8;
             name = navigation::nextViewOf(name), ++views)
            names.insert(name);
        EXPECT_LT(views, 8) << "phase " << phase;
    }
    EXPECT_EQ(names.size(), 14u); // the four screens and the ten treatment scenes
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto scene = navigation::view(name.c_str());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(sceneName(scene.get()), name);
        if (const char* back = navigation::backViewOf(name)) {
            EXPECT_NE(navigation::view(back), nullptr);
        }
    }
}

TEST(Navigation, PhasesAndUnknownNamesLeadNowhere) {
    EXPECT_EQ(navigation::firstSceneOf(0), nullptr);
    EXPECT_EQ(navigation::firstSceneOf(5), nullptr);
    EXPECT_EQ(navigation::view(nullptr), nullptr);
    EXPECT_EQ(navigation::view("Phase5_Ears"), nullptr);
    EXPECT_EQ(navigation::nextViewOf("Phase5_Ears"), nullptr);
    EXPECT_EQ(navigation::backViewOf("Phase5_Ears"), nullptr);
}

} // namespace
