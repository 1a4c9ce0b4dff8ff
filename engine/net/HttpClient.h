#pragma once
// Asynchronous HTTP on libcurl. send() hands a request to one worker thread that runs up to
// `maxInFlight` transfers at once; answers wait until the main thread calls dispatchResponses()
// (the director does, once per frame), which runs the callbacks there. Nothing else blocks on
// the network. Destroying the client cancels what is still pending without calling back.

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpClientSettings {
    double connectTimeoutSeconds = 10;
    double timeoutSeconds = 30; // whole transfer; 0 = none
    int maxInFlight = 8;
};

class HttpClient {
public:
    // Trace lines on the main thread: "http GET URL" when sent, "http done CODE" when dispatched.
    using Observer = std::function<void(const std::string& line)>;

    explicit HttpClient(HttpClientSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. A URL other than http(s) gets a failure response (still via dispatch).
    void send(RefPtr<HttpRequest> request);
    // Main thread: runs the callbacks of all answers that have arrived, then releases their
    // targets. Never waits for the network.
    void dispatchResponses();
    // Sent and not yet called back.
    size_t pendingCount() const { return pending_; }

    // Apply to requests sent afterwards.
    void setConnectTimeout(double seconds) { settings_.connectTimeoutSeconds = seconds; }
    void setTimeout(double seconds) { settings_.timeoutSeconds = seconds; }
    const HttpClientSettings& settings() const { return settings_; }
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Borrowed pointer installed by the host or a test; null when none is installed.
    static HttpClient* current();
    static void setCurrent(HttpClient* client);

private:
    class Worker;

    void notify(const std::string& line) const;

    HttpClientSettings settings_;
    Observer observer_;
    std::vector<RefPtr<HttpResponse>> rejected_;
    size_t pending_ = 0;
    std::unique_ptr<Worker> worker_;
};

} // namespace engine
