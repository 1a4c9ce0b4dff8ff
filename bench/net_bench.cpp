// 1,000 GET requests to a loopback server through the HTTP client, 8 in flight, while a main
// loop at 60 frames per second dispatches answers each frame. Prints the request rate and the
// frame work time (mean and max) beside an idle loop's, to show the loop stays flat.

#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRequests = 1000;
constexpr int kInFlight = 8;
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr double kFrameBudgetMs = 16.667;

// Stands for a frame's game update: fixed CPU work.
void simulatedUpdate() {
    volatile double x = 0;
    for (int i = 0; i < 200000; ++i)
        x = x + i * 0.5;
}

struct FrameStats {
    double meanMs = 0;
    double maxMs = 0;
    int frames = 0;
};

// Runs frames until `done` (at least `minFrames`); times each frame's work, then waits for the
// next frame as a paced game loop does.
template <class Done> FrameStats runLoop(HttpClient& client, int minFrames, Done done) {
    FrameStats s;
    double total = 0;
    auto next = Clock::now();
    while (s.frames < minFrames || !done()) {
        auto start = Clock::now();
        client.dispatchResponses();
        simulatedUpdate();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total += ms;
        s.maxMs = std::max(s.maxMs, ms);
        ++s.frames;
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
    s.meanMs = total / s.frames;
    return s;
}

} // namespace

int main() {
    testsupport::LoopbackHttpServer server;
    HttpClient client(
        HttpClientSettings{.connectTimeoutSeconds = 5, .timeoutSeconds = 10, .maxInFlight = kInFlight});

    FrameStats idle = runLoop(client, 60, [] { return true; });

    int delivered = 0, succeeded = 0;
    auto start = Clock::now();
    for (int i = 0; i < kRequests; ++i) {
        auto r = HttpRequest::create();
        r->setUrl(server.url("/ok"));
        r->setResponseCallback(nullptr, [&](HttpClient*, HttpResponse* response) {
            ++delivered;
            succeeded += response->succeeded();
        });
        client.send(r);
    }
    FrameStats load = runLoop(client, 1, [&] { return delivered == kRequests; });
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::printf("net_bench: %d requests, %d in flight: %.0f requests/s (%d ok, %.2f s)\n", kRequests,
                kInFlight, kRequests / seconds, succeeded, seconds);
    std::printf("net_bench: frame work while loading: mean %.3f ms, max %.3f ms over %d frames\n",
                load.meanMs, load.maxMs, load.frames);
    std::printf("net_bench: frame work idle:          mean %.3f ms, max %.3f ms over %d frames\n",
                idle.meanMs, idle.maxMs, idle.frames);
    std::printf("net_bench: ratios: loaded/idle mean %.2f; loaded max / frame budget %.2f\n",
                load.meanMs / idle.meanMs, load.maxMs / kFrameBudgetMs);
    return succeeded == kRequests ? 0 : 1;
}
