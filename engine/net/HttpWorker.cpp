/*
 * Runs curl transfers on one background thread. submit() queues a job under mutex_ and wakes that
 * thread, whose loop moves jobs into active_, lets curl work, and puts responses in finished_ for
 * takeFinished(). Jobs and responses cross threads only in those two guarded queues; active_ needs
 * no lock because the destructor touches it only after the join.
 */
#include "engine/net/HttpWorker.h"

#include <algorithm>

namespace engine {
namespace {

// Before the first handle; never undone while a client may still run.
bool initCurlOnce() {
    struct Global {
        Global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
        ~Global() { curl_global_cleanup(); }
    };
    static Global global;
    return true;
}

} // namespace

HttpClient::Worker::Worker(int maxInFlight)
    : maxInFlight_(static_cast<size_t>(std::max(1, maxInFlight))),
      multi_(initCurlOnce() ? curl_multi_init() : nullptr) {
    // Started in the body, when the members run() uses are all constructed. Without a multi handle
    // there is no thread, and submit() answers by itself.
    if (multi_) thread_ = std::thread([this] { run(); });
}

HttpClient::Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Cuts short a poll that could otherwise hold up the join for as long as a second.
    if (multi_) curl_multi_wakeup(multi_.get());
    if (thread_.joinable()) thread_.join();
    for (auto& t : active_) {
        // An easy handle must leave the multi handle before it is cleaned up, which happens when
        // active_ is destroyed.
        if (t->handle()) curl_multi_remove_handle(multi_.get(), t->handle());
        if (t->request()) t->request()->releaseTarget();
    }
    for (auto& job : queued_)
        job.request->releaseTarget();
    for (auto& r : finished_)
        r->request()->releaseTarget();
}

void HttpClient::Worker::submit(HttpJob job) {
    if (!multi_) {
        // No thread would ever read the queue, so the job fails here and its answer still arrives
        // through takeFinished().
        auto response = CurlTransfer(std::move(job)).finish(CURLE_FAILED_INIT);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(response));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_.get());
}

std::vector<RefPtr<HttpResponse>> HttpClient::Worker::takeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void HttpClient::Worker::startQueued() {
    std::vector<HttpJob> starting;
    {
        std::lock_guard lock(mutex_);
        // Counts the jobs already picked as well: with a limit of 8 and 6 active, two are taken.
        // The transfers are set up after the lock is dropped, so submit() is not held up by curl.
        while (active_.size() + starting.size() < maxInFlight_ && !queued_.empty()) {
            starting.push_back(std::move(queued_.front()));
            queued_.pop_front();
        }
    }
    for (auto& job : starting) {
        auto transfer = std::make_unique<CurlTransfer>(std::move(job));
        if (!transfer->handle() || curl_multi_add_handle(multi_.get(), transfer->handle()) != CURLM_OK) {
            // A transfer that cannot start never enters active_; its failure is delivered like any
            // other answer.
            auto response = transfer->finish(CURLE_FAILED_INIT);
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(response));
            continue;
        }
        active_.push_back(std::move(transfer));
    }
}

bool HttpClient::Worker::hasQueued() {
    // std::mutex is not recursive, so this must not be called with mutex_ held.
    std::lock_guard lock(mutex_);
    return !queued_.empty();
}

bool HttpClient::Worker::collectDone() {
    bool any = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_.get(), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](const auto& t) { return t->handle() == msg->easy_handle; });
        if (it == active_.end()) continue;
        CURLcode result = msg->data.result; // msg is invalid once the handle is removed
        // Removed while the easy handle still exists; the erase below destroys the transfer and
        // the handle with it.
        curl_multi_remove_handle(multi_.get(), (*it)->handle());
        auto response = (*it)->finish(result);
        active_.erase(it);
        any = true;
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(response));
    }
    return any;
}

void HttpClient::Worker::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        startQueued();
        int running = 0;
        curl_multi_perform(multi_.get(), &running);
        // A finished transfer frees a slot: start the next queued one before waiting.
        if (collectDone() && hasQueued()) continue;
        // Wakes early for socket activity, curl's own timers, or curl_multi_wakeup().
        curl_multi_poll(multi_.get(), nullptr, 0, 1000, nullptr);
    }
}

} // namespace engine
