/*
 * Runs HTTP jobs through the browser's fetch, at most maxInFlight_ at a time. submit() queues a
 * job and startQueued() turns it into a Transfer, which owns the strings fetch points to. Success
 * and error both arrive in onDone, which finds the Transfer through userData and passes it to
 * finish(). That builds the response, stores it in finished_, drops the Transfer and fills the
 * free slot, so one ending request starts the next without a new submit().
 */
#include "engine/net/FetchWorker.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {

// One request under way: the strings fetch reads until it is done live here.
struct HttpClient::Worker::Transfer {
    Worker* worker = nullptr;
    HttpJob job;
    std::vector<std::string> headerStrings; // name, value, name, value, ...
    std::vector<const char*> headerPointers;
    emscripten_fetch_t* fetch = nullptr;
};

namespace {

// "Name: value" → name and value; a line without a colon is not sent.
void splitHeaders(const std::vector<std::string>& lines, std::vector<std::string>& out) {
    for (const auto& line : lines) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        // A value of blanks alone finds npos, and erase then clears it: "X-A: " gives the name
        // "X-A" and an empty value.
        value.erase(0, value.find_first_not_of(" \t"));
        out.push_back(line.substr(0, colon));
        out.push_back(std::move(value));
    }
}

void readHeaders(emscripten_fetch_t* fetch, HttpResponse& response) {
    auto& headers = response.mutableHeaders();
    // fetch gives the status apart from the headers, so a status line is built to come first, such
    // as "HTTP/1.1 404 Not Found".
    headers.push_back("HTTP/1.1 " + std::to_string(fetch->status) + " " + fetch->statusText);
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return;
    // One extra byte for the terminating zero, which the resize below cuts off again.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(length);
    std::string_view rest(text);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        if (!line.empty()) headers.emplace_back(line);
    }
}

} // namespace

HttpClient::Worker::Worker(int maxInFlight) : maxInFlight_(static_cast<size_t>(std::max(1, maxInFlight))) {}

HttpClient::Worker::~Worker() {
    for (auto& t : active_) {
        // Closing a fetch under way cancels it without calling back.
        if (t->fetch) emscripten_fetch_close(t->fetch);
        t->job.request->releaseTarget();
    }
    for (auto& job : queued_)
        job.request->releaseTarget();
    for (auto& r : finished_)
        r->request()->releaseTarget();
}

void HttpClient::Worker::submit(HttpJob job) {
    queued_.push_back(std::move(job));
    startQueued();
}

std::vector<RefPtr<HttpResponse>> HttpClient::Worker::takeFinished() {
    return std::exchange(finished_, {});
}

void HttpClient::Worker::startQueued() {
    while (active_.size() < maxInFlight_ && !queued_.empty()) {
        auto t = std::make_unique<Transfer>();
        t->worker = this;
        t->job = std::move(queued_.front());
        queued_.pop_front();
        splitHeaders(t->job.headers, t->headerStrings);
        // Pointers are taken only once all the strings are in place: a growing vector moves its
        // strings, and short ones may keep their characters inside the object, so earlier pointers
        // would dangle.
        for (const auto& s : t->headerStrings)
            t->headerPointers.push_back(s.c_str());
        // fetch has no count for the headers; the null marks their end.
        t->headerPointers.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, methodName(t->job.method));
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.onsuccess = &Worker::onDone;
        attr.onerror = &Worker::onDone;
        attr.userData = t.get();
        attr.requestHeaders = t->headerPointers.data();
        // The browser has no separate connect timeout; the whole transfer's bounds both.
        attr.timeoutMSecs = static_cast<unsigned long>(t->job.timeoutMs);
        if (t->job.method == HttpMethod::Post) {
            attr.requestData = t->job.body.data();
            attr.requestDataSize = t->job.body.size();
        }
        Transfer* raw = t.get();
        // Listed before the fetch starts, so that finish() can find and erase it when the fetch is
        // refused.
        active_.push_back(std::move(t));
        raw->fetch = emscripten_fetch(&attr, raw->job.url.c_str());
        // finish() destroys *raw and may itself start queued jobs; the loop condition then tests
        // both containers afresh.
        if (!raw->fetch) finish(*raw, nullptr);
    }
}

void HttpClient::Worker::onDone(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    t->worker->finish(*t, fetch);
}

// Status 0 means no HTTP answer came, so there are no headers to read. A 404 fails too, but keeps
// its headers and body for the callback.
void HttpClient::Worker::finish(Transfer& transfer, emscripten_fetch_t* fetch) {
    auto response = makeRef<HttpResponse>(std::move(transfer.job.request));
    if (!fetch) {
        response->setErrorText("the browser refused the request");
    } else {
        const long code = fetch->status;
        response->setResponseCode(code);
        if (code != 0) readHeaders(fetch, *response);
        // Copied, because closing the fetch below frees its data.
        if (fetch->numBytes > 0)
            response->mutableBody().assign(fetch->data, fetch->data + static_cast<size_t>(fetch->numBytes));
        const bool ok = code >= 200 && code < 300;
        response->setSucceeded(ok);
        if (code == 0)
            response->setErrorText(std::string("network error") + (fetch->statusText[0] ? ": " : "") +
                                   fetch->statusText);
        else if (!ok)
            response->setErrorText("HTTP status " + std::to_string(code));
        emscripten_fetch_close(fetch);
    }
    finished_.push_back(std::move(response));
    auto it =
        std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t.get() == &transfer; });
    // Destroys `transfer`, which must not be used after this. The slot has to be free before
    // startQueued() compares active_.size() with the limit.
    if (it != active_.end()) active_.erase(it);
    startQueued();
}

} // namespace engine
