#include "AppTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

#include "engine/net/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "shared/GoogleAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using apptest::TestGame;
using testsupport::LogCapture;
using testsupport::LoopbackHttpServer;

// Runs frames until the client has called every request back (bounded in wall time).
bool pumpUntilAnswered(TestGame& game) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (game.services->http().pendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        game.frames(1);
        std::this_thread::yield();
    }
    return true;
}

// A launched game whose hits go to `server`.
struct GameAgainst {
    GameAgainst(const LoopbackHttpServer& server, std::string appName = "A", std::string tid = "T")
        : settings{server.url(), std::move(appName), std::move(tid)} {
        AnalyticsSettings::setCurrent(&settings);
        game.services->nativeInit(768, 1024);
    }
    ~GameAgainst() { AnalyticsSettings::setCurrent(nullptr); }
    AnalyticsSettings settings;
    TestGame game;
};

TEST(GoogleAnalytics, OneHitWithTheExactQueryThenTheAnswerIsLogged) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 200, "thanks");
    GameAgainst against(server, "Winter Clinic", "UA-42-7");
    TestGame& game = against.game;
    LogCapture log;
    {
        auto ga = engine::makeRef<GoogleAnalytics>();
        EXPECT_TRUE(ga->isTouchEnabled());
        ga->call_google_analytics("CPS_HelloWorld");
        // Our reference goes; the request keeps the object until its callback.
    }
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(pumpUntilAnswered(game));
    // The first request is ours (under load the frames may also reach the title, which sends its own).
    ASSERT_FALSE(server.requestLines().empty());
    EXPECT_EQ(server.requestLines().front(),
              std::string{"GET /collect?v=1&ul=en-us&t=appview&sr=768x1024&an=Winter%20Clinic"
                          "&a=448166238&tid=UA-42-7&aid=com.Corvane.velmora&cid=Winter%20ClinicUA-42-7"
                          "&_u=.sB&av=1.0.4&_v=ma1b3&cd=CPS_HelloWorld&qt=2500&z=185 HTTP/1.1"});
    EXPECT_TRUE(log.has("POST test1 completed"));
    EXPECT_TRUE(log.has("response code: 200"));
    EXPECT_TRUE(log.has("response code: HTTP Status Code: 200, tag = POST test1"));
    EXPECT_TRUE(log.has("Success. Thank You"));
    EXPECT_FALSE(log.has("response failed"));
}

TEST(GoogleAnalytics, WithoutAnEndpointNoRequestIsMade) {
    TestGame game;
    AnalyticsSettings none{"", "A", "T"};
    AnalyticsSettings::setCurrent(&none);
    game.services->nativeInit(768, 1024);
    LogCapture log;
    engine::makeRef<GoogleAnalytics>()->call_google_analytics("CPS_IntroView");
    EXPECT_EQ(game.services->http().pendingCount(), 0u);
    EXPECT_TRUE(log.has("analytics endpoint not set; hit CPS_IntroView not sent"));
    AnalyticsSettings::setCurrent(nullptr);
}

TEST(GoogleAnalytics, FailuresAreLoggedAndChangeNothing) {
    struct Case {
        LoopbackHttpServer::Mode mode;
        int status;
        const char* expectCode;
    };
    for (Case c : {Case{LoopbackHttpServer::Mode::Answer, 500, "response code: 500"},
                   Case{LoopbackHttpServer::Mode::Garbage, 0, "response code: 0"},
                   Case{LoopbackHttpServer::Mode::Close, 0, "response code: 0"}}) {
        LoopbackHttpServer server(c.mode, c.status, "boom");
        GameAgainst against(server);
        TestGame& game = against.game;
        game.frames(1);
        const auto keysBefore = game.services->settings().keys();
        LogCapture log;
        engine::makeRef<GoogleAnalytics>()->call_google_analytics("CPS_LevelScreen");
        ASSERT_TRUE(pumpUntilAnswered(game)) << c.expectCode;
        EXPECT_TRUE(log.has(c.expectCode)) << c.expectCode;
        EXPECT_TRUE(log.has("response failed")) << c.expectCode;
        EXPECT_FALSE(log.has("Success. Thank You"));
        EXPECT_EQ(game.services->settings().keys(), keysBefore);
    }
}

TEST(GoogleAnalytics, AnswersWaitWhileTheGameIsInTheBackground) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 200, "ok");
    GameAgainst against(server);
    TestGame& game = against.game;
    LogCapture log;
    engine::makeRef<GoogleAnalytics>()->call_google_analytics("CPS_LevelScreen");
    ASSERT_TRUE(server.waitForRequests(1));
    game.services->enterBackground();
    // The answer comes in on the client's worker meanwhile, but no game callback runs while paused.
    // Half a second of real time is plenty for a loopback answer to arrive.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until && !log.has("POST test1 completed")) {
        game.frames(1);
        std::this_thread::yield();
    }
    EXPECT_FALSE(log.has("POST test1 completed"));
    EXPECT_EQ(game.services->http().pendingCount(), 1u);
    game.services->enterForeground();
    ASSERT_TRUE(pumpUntilAnswered(game));
    EXPECT_TRUE(log.has("POST test1 completed"));
}

TEST(GoogleAnalytics, AStalledServerBlocksNoFrame) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Stall);
    GameAgainst against(server);
    TestGame& game = against.game;
    engine::makeRef<GoogleAnalytics>()->call_google_analytics("CPS_IntroView");
    ASSERT_TRUE(server.waitForRequests(1));
    // 2 s of game time pass at once while the answer never comes; the title still arrives.
    const auto start = std::chrono::steady_clock::now();
    game.frames(120);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(apptest::runningLayerClass(), "HelloWorld");
    EXPECT_EQ(game.services->http().pendingCount(), 2u); // ours and the title's, both still out
    // Destroying the services cancels what is pending without calling back.
}

} // namespace
