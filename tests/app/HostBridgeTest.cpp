/*
 * Checks both directions between the game and its host. Outgoing demoClass calls are compared with
 * what the recording shell stored; incoming HostJniBridge calls are checked by their effect on
 * globals, settings, message boxes, the log and the parental gate. A gate request ties the two
 * together, since its answer goes back out as a recorded parentalGateResult call. One test runs
 * the host on a thread of its own, because a scale value is handed over through two atomics, the
 * value first and then the flag.
 */
#include "AppTestSupport.h"
#include "tests/support/LogCapture.h"

#include "app/HostJniBridge.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "shared/demoClass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>

namespace {

using apptest::RecordingHostShell;
using apptest::TestGame;
using Call = RecordingHostShell::Call;
using testsupport::LogCapture;

// Spelled out here instead of taken from host_java, so a change to those constants fails the test.
constexpr const char* kHost = "com/Corvane/velmora/velmorahost";
constexpr const char* kReturnsHost = "()Lcom/Corvane/velmora/velmorahost;";

TEST(demoClass, EveryCallGoesToTheHostWithItsJavaNameAndSignature) {
    TestGame game;
    demoClass::NUVPromotion_ShowMoreButton();
    demoClass::NUVPromotion_HideMoreButton();
    demoClass::NUVPromotion_ShowHomeScreenPopup(true);
    demoClass::NUVPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    demoClass::My_LanguageCodeIs(10);
    demoClass::My_LanguageCodeIs(-3);
    demoClass::Open_Share_Sheet();
    // This call and the next have no entry in the expected list: they must reach no host method.
    demoClass::Initialize_AdmobBanner();
    demoClass::LoadNUVPromotion();
    demoClass::GetHostInstance();
    demoClass::ParentalGateResult("more-games", true);
    demoClass::ParentalGateResult("", false);
    // Entries with five fields come from callStaticWithFlag; the others leave the flag empty, and
    // an empty flag does not equal false.
    const std::vector<Call> expected = {
        {kHost, "showMore", kReturnsHost, std::nullopt},
        {kHost, "hideMore", kReturnsHost, std::nullopt},
        {kHost, "mainScreenTrue", kReturnsHost, std::nullopt},
        {kHost, "mainScreenFalse", kReturnsHost, std::nullopt},
        {"com/Corvane/velmora/engine/GameActivity", "showInterstitialAd", "()V", std::nullopt},
        {kHost, "call_multilang", "(Ljava/lang/String;)V", "10"},
        {kHost, "call_multilang", "(Ljava/lang/String;)V", "-3"},
        {"com/Corvane/velmora/HostJniBridge", "SaveImageAndroidJNI", "(Ljava/lang/String;)V",
         "Image_Save.png"},
        {kHost, "getInstance", kReturnsHost, std::nullopt},
        {"com/Corvane/velmora/HostJniBridge", "parentalGateResult", "(Ljava/lang/String;Z)V", "more-games",
         true},
        {"com/Corvane/velmora/HostJniBridge", "parentalGateResult", "(Ljava/lang/String;Z)V", "", false},
    };
    EXPECT_EQ(*game.hostCalls, expected);
}

TEST(demoClass, WithoutAHostTheCallsAreDropped) {
    // Removes the current shell, so the helpers in demoClass find null and return.
    HostShell::setCurrent(nullptr);
    demoClass::NUVPromotion_ShowMoreButton();
    demoClass::Open_Share_Sheet();
    SUCCEED(); // reaching here without a host is the check
}

TEST(HostJniBridge, ScaleMyViewStoresValuePlusOneThenRaisesTheFlag) {
    resetGameState();
    // The last row is the edge: 2147483647 plus one would overflow an int. As a float, 2147483647
    // already rounds to 2147483648, and adding one leaves it there.
    const std::pair<const char*, float> rows[] = {
        {"0", 1}, {"-50", -49}, {"85", 86}, {"+12", 13}, {"2147483647", 2147483648.0f}};
    for (auto [text, value] : rows) {
        // Lowered for each row, so each call has to raise it again.
        IsScaleWithAnimation = false;
        LogCapture log;
        EXPECT_TRUE(HostJniBridge::ScaleMyView(text)) << text;
        EXPECT_EQ(ScalePixels.load(), value) << text;
        EXPECT_TRUE(IsScaleWithAnimation.load());
        ASSERT_FALSE(log.lines().empty());
        // The log shows the number as parsed, before one is added: "-50" logs -50 while -49 is
        // stored, and "+12" logs 12 without its sign.
        EXPECT_EQ(log.lines().back(), std::to_string(std::atoi(text)) + " View Scale");
    }
}

TEST(HostJniBridge, ScaleMyViewIgnoresTextThatIsNotADecimalInt) {
    resetGameState();
    // Leaves a known value, -49, which each refused text below must not disturb.
    HostJniBridge::ScaleMyView("-50");
    IsScaleWithAnimation = false;
    for (const char* text : {"", "abc", "99999999999", "-99999999999", "12px", " 5", "5.5", "0x20"}) {
        LogCapture log;
        EXPECT_FALSE(HostJniBridge::ScaleMyView(text)) << text;
        EXPECT_EQ(ScalePixels.load(), -49.0f) << text;
        EXPECT_FALSE(IsScaleWithAnimation.load()) << text;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("ignored"), std::string::npos);
    }
    EXPECT_FALSE(HostJniBridge::ScaleMyView(nullptr));
    EXPECT_EQ(ScalePixels.load(), -49.0f);
    EXPECT_FALSE(IsScaleWithAnimation.load());
}

TEST(HostJniBridge, AReaderThatSeesTheFlagSeesTheValue) {
    // The host writes from its own thread; the main thread applies a value only after the flag.
    resetGameState();
    LogCapture quiet;
    // Turned back on after the join, so later tests log as before.
    engine::setLogToStderr(false);
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < 5000; ++i) {
            // The texts run from 200 to 249, so the stored values run from 201 to 250, the bounds
            // checked below. The zero left by a reset or any other stale value would fall outside
            // them.
            const std::string text = std::to_string(200 + (i % 50));
            HostJniBridge::ScaleMyView(text.c_str());
        }
        done = true;
    });
    int seen = 0;
    // Until the host is done and its last value has been taken.
    while (!done || IsScaleWithAnimation.load()) {
        // The exchange takes the flag and lowers it in one step, before the value is read. If the
        // host writes in between, the reader may see the newer value, and the raised flag brings
        // it round again.
        if (IsScaleWithAnimation.exchange(false)) {
            const float v = ScalePixels.load();
            EXPECT_GE(v, 201.0f);
            EXPECT_LE(v, 250.0f);
            ++seen;
        }
    }
    host.join();
    engine::setLogToStderr(true);
    // Several writes can pass between two looks at the flag, so seen may be far below 5000; only
    // that something arrived is certain.
    EXPECT_GT(seen, 0);
}

TEST(HostJniBridge, VideoAdvertCallbacksShowAMessageAndStoreTheFlag) {
    TestGame game;
    std::vector<std::string> events;
    game.services->settings().setObserver(
        {[&](const std::string& k, const std::string& v) { events.push_back(k + "=" + v); },
         [&](bool) { events.push_back("flush"); }});
    HostJniBridge::isAdColonyAdAvailable();
    EXPECT_TRUE(game.services->settings().getBoolForKey("isAdColonyAdAvailable"));
    HostJniBridge::AdColonyVideoShown();
    // The default of true shows that false was really stored and the key not just absent.
    EXPECT_FALSE(game.services->settings().getBoolForKey("isAdColonyAdAvailable", true));
    ASSERT_EQ(game.messages->shown().size(), 2u);
    EXPECT_EQ(game.messages->shown()[0].title, "AdColony ad Available");
    EXPECT_EQ(game.messages->shown()[0].text, "AdColony ad Available");
    EXPECT_EQ(game.messages->shown()[1].title, "AdColony Video Compelte");
    EXPECT_EQ(game.messages->shown()[1].text, "AdColony Video Compelte");
    // Two callbacks, each a write followed by its flush.
    ASSERT_EQ(events.size(), 4u);
    // A match at position 0 tests the beginning only, which leaves the stored text of the bool
    // open.
    EXPECT_EQ(events[0].rfind("isAdColonyAdAvailable=", 0), 0u);
    EXPECT_EQ(events[1], "flush");
    EXPECT_EQ(events[3], "flush");
    // The observer refers to events, which is destroyed before the game.
    game.services->settings().setObserver({});

    LogCapture log;
    HostJniBridge::saveShareCallback();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Sharing Done"});
}

TEST(HostJniBridge, AParentalGateRequestIsAnsweredWithItsPurpose) {
    TestGame game;
    game.services->nativeInit(768, 1024);
    game.frames(2);
    // Drops the launch's own calls, so the list holds gate answers alone.
    game.hostCalls->clear();
    const auto answer = [](const std::string& purpose, bool passed) {
        return Call{"com/Corvane/velmora/HostJniBridge", "parentalGateResult", "(Ljava/lang/String;Z)V",
                    purpose, passed};
    };
    // Text no host should send is refused at once and not echoed into the log.
    const std::string tooLong(65, 'a');
    // The cast gives the null entry the same type as the others; with a bare nullptr the list's
    // type could not be deduced.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "more\ngames", "\x01", tooLong.c_str()}) {
        LogCapture log;
        HostJniBridge::requestParentalGate(bad);
        ASSERT_FALSE(game.hostCalls->empty());
        // A refused request is still answered, with its own text and false; null is answered as an
        // empty purpose.
        EXPECT_EQ(game.hostCalls->back(), answer(bad ? bad : "", false));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("refused"), std::string::npos);
        EXPECT_EQ(game.services->parentalGates().openGate(), nullptr);
    }
    game.hostCalls->clear();
    // A space is accepted, unlike the line break refused above.
    HostJniBridge::requestParentalGate("more games");
    ASSERT_TRUE(game.services->parentalGates().openGate());
    EXPECT_TRUE(game.hostCalls->empty()) << "no answer while the gate stands";
    // Leaving the gate with the back key counts as not passed, and the answer carries the purpose
    // of the request.
    game.services->director().handleKeyBackClicked();
    EXPECT_EQ(*game.hostCalls, std::vector<Call>{answer("more games", false)});
}

TEST(HostJniBridge, WithTheGateOffTheAnswerIsYesAtOnce) {
    TestGame game;
    // Stored before nativeInit, so the setting is in place when the game launches.
    game.services->settings().setBoolForKey("ParentalGate", false);
    game.services->nativeInit(768, 1024);
    game.hostCalls->clear();
    HostJniBridge::requestParentalGate("rating");
    EXPECT_EQ(game.services->parentalGates().openGate(), nullptr);
    ASSERT_EQ(game.hostCalls->size(), 1u);
    // Compared with a filled optional, so a call recorded without a flag fails too.
    EXPECT_EQ(game.hostCalls->back().flag, std::optional<bool>(true));
}

} // namespace
