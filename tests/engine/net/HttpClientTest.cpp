/*
 * Drives the HTTP client against a loopback server, with the test's own thread playing the main
 * loop. request() builds a request whose callback copies what it saw into a Delivery, send() hands
 * it over, and pumpUntil() calls dispatchResponses() until the awaited condition holds. Callbacks
 * are expected only from inside that dispatch, so nothing arrives unless a test pumps. Slow and
 * hung paths keep requests open on the server, which lets tests look at the client's state
 * halfway.
 */
#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;
using testsupport::LoopbackHttpServer;

namespace {

// Stands for a screen that asked for an answer: tells when it is freed.
struct Screen : Ref {
    // Keeps a reference to the caller's flag, so the flag must be declared outside the scope in
    // which the screen may die.
    explicit Screen(bool& freed) : freed_(freed) {}
    ~Screen() override { freed_ = true; }
    bool& freed_;
};

// The starting code of -1 differs from the 0 reported when no valid HTTP answer came, so a
// callback that never ran can't pass for a failed request.
struct Delivery {
    bool called = false;
    bool onMainThread = false;
    bool insideDispatch = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::vector<std::string> headers;
};

class HttpClientTest : public ::testing::Test {
protected:
    // The callback holds `d` by reference, so the Delivery must stay in place until the callback
    // has run or the client is destroyed.
    RefPtr<HttpRequest> request(const std::string& url, Delivery& d, RefPtr<Ref> target = nullptr) {
        auto r = HttpRequest::create();
        r->setUrl(url);
        r->setTag("POST test1");
        r->setResponseCallback(std::move(target), [this, &d](HttpClient* client, HttpResponse* response) {
            d.called = true;
            d.onMainThread = std::this_thread::get_id() == mainThread_;
            // client_ is read when the callback runs, not when the request is built, so the check
            // also holds in tests that replace the client.
            d.insideDispatch = dispatching_ && client == client_.get();
            d.succeeded = response->succeeded();
            d.code = response->responseCode();
            d.body = response->bodyText();
            d.error = response->errorText();
            d.tag = response->request()->tag();
            d.headers = response->headers();
        });
        return r;
    }

    // The main loop: dispatch once per "frame" until `done`, for at most `limit`.
    template <class F> bool pumpUntil(F done, std::chrono::milliseconds limit = 5s) {
        // The condition is tested before the clock, so one that already holds returns true without
        // any dispatch, even with no time left.
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Raised only around the dispatch, so a callback run from send() or during the sleep
            // would leave insideDispatch false.
            dispatching_ = true;
            client_->dispatchResponses();
            dispatching_ = false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // A wait that runs out is recorded as a non-fatal failure, and the caller then gets the
    // Delivery with its starting values.
    Delivery fetch(const std::string& url) {
        Delivery d;
        client_->send(request(url, d));
        EXPECT_TRUE(pumpUntil([&] { return d.called; })) << url;
        return d;
    }

    // Members are destroyed in reverse order: the client goes first, while the server it may still
    // be connected to is running.
    LoopbackHttpServer server_;
    std::unique_ptr<HttpClient> client_ =
        std::make_unique<HttpClient>(HttpClientSettings{.connectTimeoutSeconds = 2, .timeoutSeconds = 5});
    std::thread::id mainThread_ = std::this_thread::get_id();
    bool dispatching_ = false;
};

} // namespace

TEST_F(HttpClientTest, OkAnswerArrivesWithBodyHeadersAndTagOnTheMainThread) {
    Delivery d = fetch(server_.url("/ok"));
    EXPECT_TRUE(d.succeeded);
    EXPECT_EQ(d.code, 200);
    EXPECT_EQ(d.body, "hello from loopback");
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.tag, "POST test1");
    EXPECT_TRUE(d.onMainThread);
    EXPECT_TRUE(d.insideDispatch);
    EXPECT_NE(std::find(d.headers.begin(), d.headers.end(), "Content-Type: text/plain"), d.headers.end());
    // The status line is kept as the first entry of the headers.
    EXPECT_EQ(d.headers.front(), "HTTP/1.1 200 OK");
    // rfind() with position 0 can match only at the start, so this is a "begins with" test.
    EXPECT_EQ(server_.lastRequest().rfind("GET /ok HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(client_->pendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresGiveAFailureResponseWithCodeAndErrorText) {
    struct Case {
        std::string url;
        long code;
        std::string body;
    };
    // Answers with an error or redirect status keep their code and body, while a garbled answer or
    // a refused connection gives code 0 and no body. All four must still carry an error text.
    const Case cases[] = {
        {server_.url("/fail"), 500, "server broke"},
        {server_.url("/redirect"), 302, "moved"}, // not followed
        {server_.url("/garbage"), 0, ""},
        {"http://127.0.0.1:" + std::to_string(LoopbackHttpServer::refusedPort()) + "/ok", 0, ""},
    };
    for (const auto& c : cases) {
        Delivery d = fetch(c.url);
        EXPECT_TRUE(d.called) << c.url;
        EXPECT_FALSE(d.succeeded) << c.url;
        EXPECT_EQ(d.code, c.code) << c.url;
        EXPECT_EQ(d.body, c.body) << c.url;
        EXPECT_FALSE(d.error.empty()) << c.url;
        EXPECT_TRUE(d.onMainThread) << c.url;
    }
    // Three of the four cases reach the server, as the refused port has no listener there.
    // Following the redirect would make a fourth request.
    EXPECT_EQ(server_.requestsSeen(), 3) << "the redirect's target was never asked for";
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    client_->setTimeout(0.3);
    auto start = std::chrono::steady_clock::now();
    Delivery d = fetch(server_.url("/hang"));
    EXPECT_FALSE(d.succeeded);
    EXPECT_EQ(d.code, 0);
    EXPECT_NE(d.error.find("timed out"), std::string::npos) << d.error;
    // The bound lies below the fixture's 5 s timeout, so the test fails if setTimeout(0.3) has no
    // effect.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
}

TEST_F(HttpClientTest, TargetLivesUntilASlowAnswerIsCalledBackThenIsFreed) {
    bool freed = false;
    bool aliveInCallback = false;
    Delivery d;
    {
        auto screen = makeRef<Screen>(freed);
        auto r = HttpRequest::create();
        r->setUrl(server_.url("/slow"));
        r->setResponseCallback(screen, [&](HttpClient*, HttpResponse* response) {
            d.called = true;
            d.body = response->bodyText();
            aliveInCallback = !freed && response->request()->target() != nullptr;
        });
        client_->send(r);
    } // the screen is left: only the request holds it now
    // Wait until the server has the request, so that the dispatches below run while the answer is
    // really outstanding.
    ASSERT_TRUE(server_.waitForRequests(1, 5s));
    for (int frame = 0; frame < 20; ++frame)
        client_->dispatchResponses(); // frames go on meanwhile
    EXPECT_FALSE(d.called);
    EXPECT_FALSE(freed);
    EXPECT_EQ(client_->pendingCount(), 1u);

    server_.release();
    ASSERT_TRUE(pumpUntil([&] { return d.called; }));
    EXPECT_EQ(d.body, "late answer");
    EXPECT_TRUE(aliveInCallback);
    // The local references ended with the block above, so the screen can be freed only if the
    // client drops the finished request during the dispatch.
    EXPECT_TRUE(freed) << "released once the callback has run";
}

TEST_F(HttpClientTest, NonHttpUrlsAreRejectedThroughDispatchWithoutTouchingTheNetwork) {
    for (std::string url :
         {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x"), std::string("")}) {
        Delivery d;
        client_->send(request(url, d));
        // Even a URL refused at once must wait for the next dispatch, so callers never see their
        // callback run before send() returns.
        EXPECT_FALSE(d.called) << "never called back inside send()";
        ASSERT_TRUE(pumpUntil([&] { return d.called; })) << url;
        EXPECT_FALSE(d.succeeded);
        EXPECT_EQ(d.code, 0);
        EXPECT_NE(d.error.find("only http:// and https://"), std::string::npos) << d.error;
    }
    EXPECT_EQ(server_.requestsSeen(), 0);
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    Delivery d;
    auto r = request(server_.url("/echo"), d);
    r->setMethod(HttpMethod::Post);
    r->setBody("a=1&b=two");
    r->setHeaders({"X-Velmora: snow", "Content-Type: application/x-www-form-urlencoded"});
    client_->send(r);
    ASSERT_TRUE(pumpUntil([&] { return d.called; }));
    // The echoed answer joins the method, the body and the value of the X-Velmora header, so one
    // comparison covers all three.
    EXPECT_EQ(d.body, "POST a=1&b=two snow");
}

TEST_F(HttpClientTest, RequestsInFlightStayWithinTheLimit) {
    client_ = std::make_unique<HttpClient>(HttpClientSettings{.maxInFlight = 2});
    // Sized up front and never grown, because each callback keeps a reference to its element.
    std::vector<Delivery> d(6);
    for (auto& one : d)
        client_->send(request(server_.url("/slow"), one));
    ASSERT_TRUE(server_.waitForRequests(2, 5s));
    // Here the wait running out is the success: for 300 ms no third request may show up.
    EXPECT_FALSE(server_.waitForRequests(3, 300ms)) << "a third request started while two were open";
    server_.release();
    ASSERT_TRUE(pumpUntil([&] { return std::all_of(d.begin(), d.end(), [](auto& x) { return x.called; }); }));
    EXPECT_EQ(server_.requestsSeen(), 6);
    EXPECT_LE(server_.maxOpenConnections(), 2);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWithoutCallbacksAndFreesTargets) {
    client_ = std::make_unique<HttpClient>(HttpClientSettings{.maxInFlight = 2});
    // With two allowed in flight, "/hang" and "/slow" occupy both places and neither completes by
    // itself, so the other three can't start.
    const char* paths[] = {"/hang", "/slow", "/ok", "/hang", "/fail"}; // the last ones wait in the queue
    std::vector<Delivery> d(std::size(paths));
    bool freed[std::size(paths)] = {};
    // The screen is passed as a temporary, leaving the request as its only owner. Its flag
    // therefore shows whether the client let go of both running and queued requests.
    for (size_t i = 0; i < std::size(paths); ++i)
        client_->send(request(server_.url(paths[i]), d[i], makeRef<Screen>(freed[i])));
    ASSERT_TRUE(server_.waitForRequests(2, 5s));

    auto start = std::chrono::steady_clock::now();
    client_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "shutdown must not wait for the hung server";
    for (size_t i = 0; i < std::size(paths); ++i) {
        EXPECT_FALSE(d[i].called) << paths[i];
        EXPECT_TRUE(freed[i]) << paths[i];
    }
}

TEST_F(HttpClientTest, ObserverTracesSendsAndDeliveriesInOrder) {
    std::vector<std::string> trace;
    client_->setObserver([&](const std::string& line) { trace.push_back(line); });
    fetch(server_.url("/ok"));
    fetch(server_.url("/fail"));
    Delivery d;
    auto post = request(server_.url("/echo"), d);
    post->setMethod(HttpMethod::Post);
    client_->send(post);
    ASSERT_TRUE(pumpUntil([&] { return d.called; }));
    // Each request is awaited before the next is sent, so the lines come in strict pairs of a send
    // and its result.
    EXPECT_EQ(trace, (std::vector<std::string>{"http GET " + server_.url("/ok"), "http done 200",
                                               "http GET " + server_.url("/fail"), "http done 500",
                                               "http POST " + server_.url("/echo"), "http done 200"}));
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    Delivery second;
    Delivery first;
    auto r = request(server_.url("/ok"), first);
    auto inner = request(server_.url("/fail"), second);
    // Replaces the callback that request() installed, so `first` is marked by hand and its other
    // fields keep their starting values.
    r->setResponseCallback(nullptr, [&](HttpClient* client, HttpResponse*) {
        first.called = true;
        // This runs inside dispatchResponses(), so sending must work while responses are being
        // delivered. The inner answer comes through a later turn of the same pump.
        client->send(inner);
    });
    client_->send(r);
    ASSERT_TRUE(pumpUntil([&] { return second.called; }));
    EXPECT_TRUE(first.called);
    EXPECT_EQ(second.code, 500);
}

TEST(HttpClientCurrent, IsTheInstalledBorrowedClient) {
    HttpClient client;
    HttpClient* before = HttpClient::current();
    HttpClient::setCurrent(&client);
    EXPECT_EQ(HttpClient::current(), &client);
    // The installed pointer isn't owned, so the former one goes back before the local client is
    // destroyed.
    HttpClient::setCurrent(before);
}
