#pragma once
// The client's one network thread: a curl multi handle driving up to N transfers. Only the
// queues are shared with the main thread, under a mutex held for moments.

#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpClient.h"

#include <deque>
#include <mutex>
#include <thread>

namespace engine {

class HttpClient::Worker {
public:
    explicit Worker(int maxInFlight);
    // Stops and joins the thread; cancels queued, running and undelivered requests (no
    // callbacks) and releases their targets here, on the main thread.
    ~Worker();

    void submit(HttpJob job);
    std::vector<RefPtr<HttpResponse>> takeFinished();

private:
    struct MultiCleanup {
        void operator()(CURLM* m) const { curl_multi_cleanup(m); }
    };

    void run();
    void startQueued();
    // True when a transfer finished.
    bool collectDone();
    bool hasQueued();

    const size_t maxInFlight_;
    std::unique_ptr<CURLM, MultiCleanup> multi_;
    std::mutex mutex_;
    bool stopping_ = false;                             // guarded
    std::deque<HttpJob> queued_;                        // guarded
    std::vector<RefPtr<HttpResponse>> finished_;        // guarded
    std::vector<std::unique_ptr<CurlTransfer>> active_; // worker thread only until joined
    std::thread thread_;
};

} // namespace engine
