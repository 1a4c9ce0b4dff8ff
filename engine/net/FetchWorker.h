#pragma once
// The client's transfers in a browser: the page's fetch (emscripten's fetch API) instead of curl.
// There are no threads: fetch calls back on the main thread between frames, and the answers wait
// in `finished_` until the client dispatches them, as the curl worker's do.

#include "engine/net/HttpClient.h"
#include "engine/net/HttpJob.h"

#include <emscripten/fetch.h>

#include <deque>
#include <memory>
#include <vector>

namespace engine {

class HttpClient::Worker {
public:
    explicit Worker(int maxInFlight);
    // Cancels queued, running and undelivered requests (no callbacks) and releases their targets.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void submit(HttpJob job);
    std::vector<RefPtr<HttpResponse>> takeFinished();

private:
    struct Transfer;

    static void onDone(emscripten_fetch_t* fetch);
    void startQueued();
    void finish(Transfer& transfer, emscripten_fetch_t* fetch);

    const size_t maxInFlight_;
    std::deque<HttpJob> queued_;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::vector<RefPtr<HttpResponse>> finished_;
};

} // namespace engine
