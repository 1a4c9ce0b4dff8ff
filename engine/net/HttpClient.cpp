/*
 * Sends requests and delivers their answers on the caller's thread. send() copies a request into a
 * job for the worker, or puts a failure in rejected_ when the URL is not http(s);
 * dispatchResponses() merges both sources and runs the callbacks. pending_ rises once in send()
 * and falls once in dispatch, whichever way the request went.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/HttpUrl.h"
// The browser has no curl: there the transfers go through the page's fetch.
#ifdef __EMSCRIPTEN__
#include "engine/net/FetchWorker.h"
#else
#include "engine/net/HttpWorker.h"
#endif

#include <cmath>

namespace engine {
namespace {

// 2.5 gives 2500, and zero or less gives 0. A tiny positive value such as 0.0004 would round to 0,
// which curl does not take as a short limit, so it becomes 1.
long toMillis(double seconds) {
    return seconds > 0 ? std::max(1L, std::lround(seconds * 1000)) : 0L;
}

HttpClient*& currentSlot() {
    static HttpClient* slot = nullptr;
    return slot;
}

} // namespace

HttpClient::HttpClient(HttpClientSettings settings) : settings_(settings) {
    worker_ = std::make_unique<Worker>(settings_.maxInFlight);
}

HttpClient::~HttpClient() {
    worker_.reset();
    for (auto& r : rejected_)
        r->request()->releaseTarget();
}

HttpClient* HttpClient::current() {
    return currentSlot();
}
void HttpClient::setCurrent(HttpClient* client) {
    currentSlot() = client;
}

void HttpClient::notify(const std::string& line) const {
    if (observer_) observer_(line);
}

void HttpClient::send(RefPtr<HttpRequest> request) {
    if (!request) return;
    ++pending_;
    notify(std::string("http ") + methodName(request->method()) + " " + request->url());
    if (!isHttpUrl(request->url())) {
        auto response = makeRef<HttpResponse>(request);
        response->setErrorText("only http:// and https:// URLs are fetched: \"" + request->url() + "\"");
        rejected_.push_back(std::move(response));
        return;
    }
    HttpJob job;
    job.method = request->method();
    job.url = request->url();
    job.headers = request->headers();
    job.body = request->body();
    job.connectTimeoutMs = toMillis(settings_.connectTimeoutSeconds);
    job.timeoutMs = toMillis(settings_.timeoutSeconds);
    job.request = std::move(request);
    worker_->submit(std::move(job));
}

void HttpClient::dispatchResponses() {
    // Both lists are emptied before a callback runs: a callback may call send(), and its answer
    // then waits for the next dispatch instead of changing the list being walked.
    auto ready = std::exchange(rejected_, {});
    for (auto& r : worker_->takeFinished())
        ready.push_back(std::move(r));
    for (auto& response : ready) {
        // Lowered first, so pendingCount() inside the callback no longer counts this request.
        --pending_;
        notify("http done " + std::to_string(response->responseCode()));
        HttpRequest* request = response->request();
        // A copy: the callback may replace the request's callback while it runs.
        if (auto callback = request->callback()) callback(this, response.get());
        request->releaseTarget();
    }
}

} // namespace engine
