#pragma once
// A small HTTP server on 127.0.0.1 (ephemeral port) for the tests and benchmarks of HTTP clients.
// Every connection gets one answer and is closed. In Mode::Routes it answers by path:
//   /ok       200, "hello from loopback", text/plain
//   /fail     500, "server broke"
//   /hang     reads the request and never answers
//   /slow     answers 200 "late answer" once release() is called
//   /garbage  bytes that are not HTTP, then closes
//   /redirect 302 to /ok
//   /echo     200, "METHOD BODY" and the X-Velmora header value in the body
//   otherwise 404
// The other modes give every request the same treatment, whatever its path.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    enum class Mode {
        Routes,  // by path, as listed above
        Answer,  // `status` with `body`
        Garbage, // bytes that are not HTTP
        Stall,   // holds the connection until the server goes
        Close,   // closes without a word
    };

    explicit LoopbackHttpServer(Mode mode = Mode::Routes, int status = 200, std::string body = "ok")
        : mode_(mode), status_(status), body_(std::move(body)) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr = loopback();
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listenFd_, 128) != 0) {
            ::close(listenFd_);
            throw std::runtime_error("loopback server: cannot listen");
        }
        port_ = boundPort(listenFd_);
        acceptThread_ = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        acceptThread_.join();
        for (auto& c : connections_)
            c->thread.join();
        ::close(listenFd_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Lets the held /slow answers (and later ones) go out.
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }

    int requestsSeen() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(requests_.size());
    }
    int maxOpenConnections() const { return maxOpen_.load(); }
    // Whole requests (head and body) in the order they were read.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string lastRequest() const {
        std::lock_guard lock(mutex_);
        return requests_.empty() ? std::string{} : requests_.back();
    }
    // The first line of each request ("GET /path HTTP/1.1").
    std::vector<std::string> requestLines() const {
        std::vector<std::string> out;
        for (const std::string& r : requests())
            out.push_back(r.substr(0, r.find("\r\n")));
        return out;
    }

    // Bounded wait for a count of requests read.
    bool waitForRequests(int n, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, limit, [&] { return static_cast<int>(requests_.size()) >= n; });
    }

    // A port on 127.0.0.1 that nothing listens on (bound, then closed).
    static int refusedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = loopback();
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        int port = boundPort(fd);
        ::close(fd);
        return port;
    }

private:
    struct Connection {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    static sockaddr_in loopback() {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        return addr;
    }

    static int boundPort(int fd) {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        return ntohs(addr.sin_port);
    }

    bool stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    void acceptLoop() {
        while (!stopping()) {
            reapFinished();
            pollfd p{listenFd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            auto conn = std::make_unique<Connection>();
            Connection* raw = conn.get();
            conn->thread = std::thread([this, fd, raw] {
                serve(fd);
                raw->done = true;
            });
            connections_.push_back(std::move(conn));
        }
    }

    void reapFinished() {
        auto finished =
            std::partition(connections_.begin(), connections_.end(), [](auto& c) { return !c->done; });
        for (auto it = finished; it != connections_.end(); ++it)
            (*it)->thread.join();
        connections_.erase(finished, connections_.end());
    }

    // Reads one request head and its Content-Length body; empty when the peer or the server quits.
    std::string readRequest(int fd) {
        std::string data;
        char buf[4096];
        size_t bodyStart = std::string::npos, need = 0;
        while (!stopping()) {
            if (bodyStart != std::string::npos && data.size() >= bodyStart + need) return data;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return {};
            data.append(buf, static_cast<size_t>(n));
            if (bodyStart == std::string::npos) {
                size_t end = data.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                bodyStart = end + 4;
                std::string head = lower(data.substr(0, end));
                size_t cl = head.find("content-length:");
                if (cl != std::string::npos) need = std::stoul(head.substr(cl + 15));
            }
        }
        return {};
    }

    static std::string lower(std::string s) {
        for (auto& ch : s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }

    static std::string answer(int code, const std::string& reason, const std::string& body,
                              const std::string& extra = "") {
        return "HTTP/1.1 " + std::to_string(code) + " " + reason +
               "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n" + extra + "\r\n" + body;
    }

    static std::string garbage() { return "\x01\x02 certainly not a status line\r\n\r\nnor a body"; }

    static void sendAll(int fd, const std::string& s) {
        size_t off = 0;
        while (off < s.size()) {
            ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<size_t>(n);
        }
    }

    static std::string headerValue(const std::string& request, const std::string& name) {
        std::string low = lower(request);
        size_t at = low.find("\r\n" + lower(name) + ":");
        if (at == std::string::npos) return {};
        size_t start = request.find_first_not_of(' ', at + name.size() + 3);
        return request.substr(start, request.find("\r\n", start) - start);
    }

    void serve(int fd) {
        int open = ++open_;
        for (int seen = maxOpen_.load(); open > seen && !maxOpen_.compare_exchange_weak(seen, open);) {
        }
        std::string request = readRequest(fd);
        if (!request.empty()) {
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            cv_.notify_all();
            auto out = reply(request);
            // Counted closed before the answer goes out: the client may open its next connection
            // as soon as it has the answer, before this thread gets to run again.
            --open_;
            if (out) sendAll(fd, *out);
        } else {
            --open_;
        }
        ::close(fd);
    }

    // Blocks until the server stops, or until release() when `untilReleased`; true on release.
    bool hold(bool untilReleased) {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return stopping_ || (untilReleased && released_); });
        return !stopping_;
    }

    // What goes back to the client; nothing means the connection closes unanswered.
    std::optional<std::string> reply(const std::string& request) {
        switch (mode_) {
        case Mode::Routes:
            return route(request);
        case Mode::Answer:
            return answer(status_, "X", body_);
        case Mode::Garbage:
            return garbage();
        case Mode::Stall:
            hold(false);
            return std::nullopt;
        case Mode::Close:
            return std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<std::string> route(const std::string& request) {
        std::string method = request.substr(0, request.find(' '));
        size_t pathStart = method.size() + 1;
        std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        if (path == "/ok") return answer(200, "OK", "hello from loopback");
        if (path == "/fail") return answer(500, "Internal Server Error", "server broke");
        if (path == "/garbage") return garbage();
        if (path == "/redirect") return answer(302, "Found", "moved", "Location: /ok\r\n");
        if (path == "/echo")
            return answer(200, "OK",
                          method + " " + request.substr(request.find("\r\n\r\n") + 4) + " " +
                              headerValue(request, "X-Velmora"));
        if (path == "/hang" || path == "/slow") {
            if (!hold(path == "/slow")) return std::nullopt;
            return answer(200, "OK", "late answer");
        }
        return answer(404, "Not Found", "no such path");
    }

    Mode mode_;
    int status_;
    std::string body_;
    int listenFd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool stopping_ = false;
    bool released_ = false;
    std::vector<std::string> requests_;
    std::atomic<int> open_{0};
    std::atomic<int> maxOpen_{0};
    std::thread acceptThread_;
    std::vector<std::unique_ptr<Connection>> connections_; // accept thread only
};

} // namespace testsupport
