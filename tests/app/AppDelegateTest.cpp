/*
 * Launches whole games through GameServices and checks what a launch leaves behind: settings
 * writes and their order, device globals, the fit of the design space, the language, host calls
 * and the first scene. Further tests cover what happens after a launch, namely a resized surface,
 * a trip to the background and a second nativeInit on a running game. Each TestGame resets the
 * global game state when it is built, and two games given the same folder act as two runs of one
 * installation.
 */
#include "AppTestSupport.h"

#include "app/AppDelegate.h"
#include "engine/audio/AudioCall.h"
#include "engine/director/Director.h"
#include "engine/director/NotificationCenter.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using apptest::TestGame;

// Returns what the launch did to the store, in order, as "key=value" entries and "flush" entries.
// The observer writes into the local vector by reference, so it is taken off before the function
// returns.
std::vector<std::string> writesDuringLaunch(TestGame& game, int w = 768, int h = 1024) {
    std::vector<std::string> events;
    game.services->settings().setObserver(
        {[&](const std::string& k, const std::string& v) { events.push_back(k + "=" + v); },
         [&](bool) { events.push_back("flush"); }});
    game.services->nativeInit(w, h);
    game.services->settings().setObserver({});
    return events;
}

TEST(AppDelegate, LaunchWritesTheKeysInOrderEachFlushed) {
    TestGame game;
    auto events = writesDuringLaunch(game);
    std::vector<std::string> keys;
    // Entries come in pairs, a write at an even index and its flush right after it, hence the step
    // of two.
    for (size_t i = 0; i < events.size(); i += 2) {
        // An odd number of entries means a write without a flush; stopping here keeps events[i +
        // 1] within the vector.
        ASSERT_LT(i + 1, events.size());
        EXPECT_EQ(events[i + 1], "flush") << "after " << events[i];
        keys.push_back(events[i].substr(0, events[i].find('=')));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"AdScaleRatio", "Scale_Ratio", "Ad_Gravity_Bottom",
                                              "SpineIndex", "IsAppOpenFirsTime_Spine", "SpineResetData"}));
    auto& s = game.services->settings();
    EXPECT_EQ(s.getFloatForKey("AdScaleRatio"), 1.0f);
    EXPECT_EQ(s.getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(s.getBoolForKey("Ad_Gravity_Bottom"));
    EXPECT_EQ(s.getIntegerForKey("SpineIndex"), 1);
    // The default is true, so a key that was never stored fails the check as well.
    EXPECT_FALSE(s.getBoolForKey("IsAppOpenFirsTime_Spine", true));
    EXPECT_EQ(s.getIntegerForKey("SpineResetData"), 1000);
}

TEST(AppDelegate, SecondLaunchClearsExactlyTheMarksOfTheLastRun) {
    testsupport::TempFolder dir;
    {
        // This game's scope ends before the second one opens the same folder, so the second starts
        // from what was flushed here.
        TestGame first(dir.path());
        first.services->nativeInit(768, 1024);
        // What the skeletal runtime records as it caches two atlases.
        auto& s = first.services->settings();
        s.setStringForKey("1000", "Dr.atlas");
        s.setBoolForKey("SpineDataFlag_Dr.atlas", true);
        s.setStringForKey("1001", "CHARACTER.atlas");
        s.setBoolForKey("SpineDataFlag_CHARACTER.atlas", true);
        s.setStringForKey("1002", "Old.atlas"); // beyond the counter: not registered in that run
        s.setBoolForKey("SpineDataFlag_Old.atlas", true);
        // The counter is one past the last registered entry: 1000 and 1001 lie below it and are
        // cleared, 1002 does not.
        s.setIntegerForKey("SpineResetData", 1002);
        // Differs from the 1 a launch writes, so the check below proves a reset and not a
        // leftover.
        s.setIntegerForKey("SpineIndex", 3);
        s.setBoolForKey("IsAppOpenFirsTime_Spine", true);
        s.flush();
    }
    TestGame second(dir.path());
    auto events = writesDuringLaunch(second);
    auto& s = second.services->settings();
    EXPECT_FALSE(s.getBoolForKey("SpineDataFlag_Dr.atlas", true));
    EXPECT_FALSE(s.getBoolForKey("SpineDataFlag_CHARACTER.atlas", true));
    // Read with the opposite default from the two marks above, so each of the three answers has to
    // come from the store.
    EXPECT_TRUE(s.getBoolForKey("SpineDataFlag_Old.atlas", false));
    EXPECT_EQ(s.getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(s.getIntegerForKey("SpineResetData"), 1000);
    // The marks are cleared after the three launch keys and before the counters.
    std::vector<std::string> keys;
    for (auto& e : events)
        if (e != "flush") keys.push_back(e.substr(0, e.find('=')));
    EXPECT_EQ(keys, (std::vector<std::string>{"AdScaleRatio", "Scale_Ratio", "Ad_Gravity_Bottom",
                                              "SpineDataFlag_Dr.atlas", "SpineDataFlag_CHARACTER.atlas",
                                              "SpineIndex", "IsAppOpenFirsTime_Spine", "SpineResetData"}));
}

TEST(AppDelegate, DeviceClassAndDesignSpace) {
    using engine::ResolutionPolicy;
    // One surface size with the globals and the fit its launch must produce.
    struct Row {
        int w, h;
        bool isIphone, isIphone5;
        int i5;
        ResolutionPolicy fit;
    };
    const auto exact = ResolutionPolicy::ExactFit, uniform = ResolutionPolicy::ShowAll;
    // Orientation matters: 480x800 is fitted exactly and sets isIphone, while 800x480 is scaled
    // uniformly and does not. Likewise 640x1136 and 1136x640 both set isIphone5, but only the
    // upright one gets an I5_Height of 44.
    for (Row r : {Row{768, 1024, false, false, 0, exact}, Row{640, 1136, false, true, 44, exact},
                  Row{750, 1334, false, true, 44, exact}, Row{480, 800, true, false, 0, exact},
                  Row{800, 480, false, false, 0, uniform}, Row{1080, 1920, false, false, 0, uniform},
                  Row{1136, 640, false, true, 0, exact}, Row{1536, 2048, false, false, 0, exact}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        // The device globals outlive a game, so each row builds its own, whose constructor calls
        // resetGameState before the launch.
        TestGame game;
        game.services->nativeInit(r.w, r.h);
        EXPECT_EQ(isIphone, r.isIphone);
        EXPECT_EQ(isIphone5, r.isIphone5);
        EXPECT_EQ(I5_Height, r.i5);
        EXPECT_EQ(My_ScreenSize, engine::Size(768, 1024));
        auto& d = game.services->director();
        EXPECT_EQ(d.getWinSize(), engine::Size(768, 1024));
        EXPECT_EQ(d.getResolutionPolicy(), r.fit);
        // The visible size equals the design size under both policies; only the size in pixels
        // follows the surface.
        EXPECT_EQ(d.getVisibleSize(), engine::Size(768, 1024));
        EXPECT_EQ(d.getWinSizeInPixels(), engine::Size(static_cast<float>(r.w), static_cast<float>(r.h)));
        EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60);
        EXPECT_FALSE(d.isDisplayStats());
    }
}

// A surface that changes shape re-fits; the device class stays the launch's.
TEST(AppDelegate, AResizedSurfaceRefitsTheDesignSpace) {
    TestGame game;
    game.services->nativeInit(768, 1024);
    auto& d = game.services->director();
    EXPECT_EQ(d.getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    // An unlisted tall shape, so the fit changes from exact to uniform.
    game.services->resizeSurface(1080, 2400);
    EXPECT_EQ(d.getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(d.getFrameSize(), engine::Size(1080, 2400));
    game.services->nativeInit(640, 1136); // a re-created surface of a listed shape
    EXPECT_EQ(d.getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    // A first launch at 640x1136 sets isIphone5, as the table above shows; here the game was
    // launched at 768x1024, so it stays false.
    EXPECT_FALSE(isIphone5);
    // A width of zero is no usable surface: the frame keeps the last good size.
    game.services->resizeSurface(0, 100); // ignored
    EXPECT_EQ(d.getFrameSize(), engine::Size(640, 1136));
}

TEST(AppDelegate, LanguageFollowsTheDeviceUnlessTheStoreChoosesOne) {
    // The code "xx" belongs to no language and still gives a definite index, 13.
    for (auto [code, index] : std::vector<std::pair<std::string, int>>{
             {"de", 10}, {"hr", 22}, {"lv", 31}, {"th", 49}, {"xx", 13}, {"zh", 54}}) {
        // An empty path gives each game a fresh folder, so no stored choice can take part.
        TestGame game({}, code);
        game.services->nativeInit(768, 1024);
        EXPECT_EQ(LanguageID, index) << code;
    }
    testsupport::TempFolder dir;
    {
        TestGame g(dir.path(), "de");
        // This game is never launched; it only puts a choice of 41 into the folder with its flag
        // turned off.
        g.services->settings().setBoolForKey("IsLocalAppLanguage", false);
        g.services->settings().setIntegerForKey("MyMultiLanguageID", 41);
        g.services->settings().flush();
    }
    {
        TestGame g(dir.path(), "de");
        g.services->nativeInit(768, 1024);
        EXPECT_EQ(LanguageID, 10); // the flag is false: the device wins
        // Only the flag changes. The 41 stored earlier is still there, so the next launch takes it
        // although the device still reports "de".
        g.services->settings().setBoolForKey("IsLocalAppLanguage", true);
        g.services->settings().flush();
    }
    TestGame g(dir.path(), "de");
    g.services->nativeInit(768, 1024);
    EXPECT_EQ(LanguageID, 41);
}

TEST(AppDelegate, HostCallsAndFirstScene) {
    TestGame game;
    game.services->nativeInit(768, 1024);
    using Call = apptest::RecordingHostShell::Call;
    const std::vector<Call> expected = {
        // The language goes to the host before the splash is built.
        {"com/Corvane/velmora/velmorahost", "call_multilang", "(Ljava/lang/String;)V", "10"},
        {"com/Corvane/velmora/velmorahost", "hideMore", "()Lcom/Corvane/velmora/velmorahost;", std::nullopt},
    };
    // Compared before a frame has run, so both calls come from nativeInit itself.
    EXPECT_EQ(*game.hostCalls, expected);
    game.frames(1);
    EXPECT_EQ(apptest::runningLayerClass(), "SplashScreen");
    EXPECT_EQ(game.services->director().getRunningScene()->getScaleY(), 1.0f);
}

TEST(AppDelegate, BackgroundPausesAndForegroundResumesTogether) {
    TestGame game;
    game.services->nativeInit(768, 1024);
    game.frames(1);
    game.audio->playBackgroundMusic("m.mp3", true);
    unsigned id = game.audio->playEffect("e.mp3", true);
    // Drops the two play calls, so the list compared at the end holds only pauses and resumes.
    game.audio->clearCalls();
    game.services->enterBackground();
    EXPECT_TRUE(game.services->director().isPaused());
    EXPECT_FALSE(game.audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(game.audio->isEffectPlaying(id));
    const int64_t t = game.services->director().nowMillis();
    // 120 frames of 1/60 s would be 2 s of game time, enough to leave the splash in a running
    // game; the clock and the scene must both stay put.
    game.frames(120);
    EXPECT_EQ(game.services->director().nowMillis(), t); // the game stands still
    EXPECT_EQ(apptest::runningLayerClass(), "SplashScreen");
    game.services->enterForeground();
    EXPECT_FALSE(game.services->director().isPaused());
    EXPECT_TRUE(game.audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(game.audio->isEffectPlaying(id));
    std::vector<std::string> lines;
    for (auto& c : game.audio->calls())
        lines.push_back(engine::formatAudioCall(c));
    // Music comes before effects both ways, and each is paused and resumed exactly once.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"music pause", "effect pause", "music resume", "effect resume"}));
}

TEST(AppDelegate, ReloadBranchDoesNotLaunchAgain) {
    TestGame game;
    game.services->nativeInit(768, 1024);
    game.frames(3);
    int posted = 0;
    // Only its address is used, as the identity under which the observer is added and later
    // removed.
    int marker = 0;
    game.services->director().getNotificationCenter()->addObserver(&marker, "event_come_to_foreground",
                                                                   [&](engine::Ref*) { ++posted; });
    // The launch has already made its host calls, so the count must stay the same rather than be
    // zero.
    const size_t calls = game.hostCalls->size();
    std::vector<std::string> writes;
    game.services->settings().setObserver(
        {[&](const std::string& k, const std::string&) { writes.push_back(k); }, {}});
    // The new renderer goes in before nativeInit, as when a surface is re-created under a running
    // game.
    game.services->replaceRenderer(std::make_unique<engine::NullRenderer>(engine::Size(640, 1136)));
    game.services->nativeInit(640, 1136);
    // The second nativeInit posts the foreground event once, in place of the launch's settings
    // writes and host calls.
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(game.hostCalls->size(), calls);
    EXPECT_FALSE(isIphone5); // the device class stays that of the launch; the frame is the new surface's
    EXPECT_EQ(game.services->director().getWinSizeInPixels(), engine::Size(640, 1136));
    EXPECT_EQ(apptest::runningLayerClass(), "SplashScreen");
    // Both observers hold references to locals declared after the game, which are destroyed before
    // it, so they are detached first.
    game.services->settings().setObserver({});
    game.services->director().getNotificationCenter()->removeAllObservers(&marker);
}

} // namespace
