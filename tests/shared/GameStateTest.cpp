/*
 * Pins the state that the game's shared globals have after resetGameState(), along with their
 * types and array lengths. The globals outlive a single test, so both value tests call the reset
 * before they check defaults and don't rely on the order in which tests run.
 */
#include "shared/GameState.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

TEST(GameState, FreshProcessValues) {
    resetGameState();
    EXPECT_EQ(My_ScreenSize, engine::Size(0, 0));
    EXPECT_FALSE(isIphone);
    EXPECT_FALSE(isIphone5);
    EXPECT_EQ(I5_Height, 0);
    EXPECT_EQ(LanguageID, 0);
    EXPECT_EQ(CharacterNo, 1);
    EXPECT_EQ(Runnnig_View, 0);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(sound_flag, 1);
    // The scale is atomic, so it is read with load(). Exact comparison is fine because 100 is
    // represented exactly in a float.
    EXPECT_EQ(ScalePixels.load(), 100.0f);
    EXPECT_FALSE(IsScaleWithAnimation.load());
    EXPECT_EQ(Menu_Open_Close, 0);
    EXPECT_FALSE(is_Popup_Open);
    EXPECT_EQ(settingObj11, nullptr);
    EXPECT_EQ(settingObj44, nullptr);
    EXPECT_EQ(inj_board, nullptr);
    EXPECT_EQ(charcter, nullptr);
    for (bool f : Eye_Finish_Tool)
        EXPECT_FALSE(f);
    for (bool f : Nose_Finish_Tool)
        EXPECT_FALSE(f);
}

// These are checked while compiling, so a changed type or array length stops the build instead of
// failing at run time.
TEST(GameState, TypesAndSizesAreTheShared) {
    static_assert(std::extent_v<decltype(Eye_Finish_Tool)> == 10);
    static_assert(std::extent_v<decltype(Face_Finish_Tool)> == 10);
    static_assert(std::extent_v<decltype(Lip_Finish_Tool)> == 10);
    static_assert(std::extent_v<decltype(Nose_Finish_Tool)> == 15);
    static_assert(std::is_same_v<decltype(I5_Height), int>);
    static_assert(std::is_same_v<decltype(music), int>);
    static_assert(std::is_same_v<decltype(My_ScreenSize), engine::Size>);
    // Lock-free atomics mean that a thread reading or writing the scale values never waits on a
    // hidden lock.
    static_assert(std::atomic<float>::is_always_lock_free);
    static_assert(std::atomic<bool>::is_always_lock_free);
}

TEST(GameState, ResetUndoesEveryChange) {
    // Each value written here differs from its default, otherwise a variable the reset forgot
    // would go unnoticed.
    My_ScreenSize = {768, 1024};
    isIphone5 = true;
    I5_Height = 44;
    LanguageID = 10;
    Runnnig_View = 3;
    music = 0;
    sound_flag = 0;
    // Index 9 and index 14 are the last elements of arrays of 10 and 15, so a reset loop that
    // stops short is caught.
    Eye_Finish_Tool[9] = true;
    Nose_Finish_Tool[14] = true;
    ScalePixels = -49.0f;
    IsScaleWithAnimation = true;
    is_Popup_Open = true;
    Menu_Open_Close = 1;
    CharacterNo = 2;
    resetGameState();
    EXPECT_EQ(My_ScreenSize, engine::Size(0, 0));
    EXPECT_FALSE(isIphone5);
    EXPECT_EQ(I5_Height, 0);
    EXPECT_EQ(LanguageID, 0);
    EXPECT_EQ(Runnnig_View, 0);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_FALSE(Eye_Finish_Tool[9]);
    EXPECT_FALSE(Nose_Finish_Tool[14]);
    EXPECT_EQ(ScalePixels.load(), 100.0f);
    EXPECT_FALSE(IsScaleWithAnimation.load());
    EXPECT_FALSE(is_Popup_Open);
    EXPECT_EQ(Menu_Open_Close, 0);
    EXPECT_EQ(CharacterNo, 1);
}

} // namespace
