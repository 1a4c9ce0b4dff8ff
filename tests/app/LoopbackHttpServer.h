/*
 * The constructor opens a listening socket and starts one thread, which takes clients one after
 * another: it reads up to the end of the headers, stores the request line and only then replies by
 * mode. The test thread sees the stored lines through a mutex shared with the server thread. The
 * destructor raises the stop flag, closes the socket and joins the thread.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for the analytics tests: it records each request
// line and answers as told — a status and body, raw garbage, a stall, or a closed connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

class LoopbackHttpServer {
public:
    enum class Mode { Answer, Garbage, Stall, Close };

    explicit LoopbackHttpServer(Mode mode = Mode::Answer, int status = 200, std::string body = "ok")
        : mode_(mode), status_(status), body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one, in
        // network byte order.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started in the body, once every member exists: mutex_, cv_ and requests_ are declared
        // after thread_, so the initialiser list would be too early.
        thread_ = std::thread([this] { run(); });
    }
    ~LoopbackHttpServer() {
        // Raised before the socket goes down, so a thread busy with a client leaves its loop
        // instead of calling accept again.
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Waits (bounded) until `n` requests have arrived.
    bool waitForRequests(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        // Lets go of the mutex while waiting, so run() can add lines; false means the time ran out
        // first.
        return cv_.wait_for(lock, timeout, [&] { return requests_.size() >= n; });
    }
    std::vector<std::string> requestLines() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void run() {
        while (!stopping_) {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::string head;
            char buf[1024];
            // A request may arrive in pieces, so they are joined until the blank line that ends
            // the headers.
            while (head.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                // Stored before the reply, so a client that has its answer finds its line here.
                // With no line break find gives npos and the whole text is kept, even an empty
                // one.
                requests_.push_back(head.substr(0, head.find("\r\n")));
            }
            cv_.notify_all();
            respond(client);
            ::close(client);
        }
    }
    void respond(int client) {
        std::string out;
        switch (mode_) {
        case Mode::Answer:
            out = "HTTP/1.1 " + std::to_string(status_) +
                  " X\r\nContent-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" +
                  body_;
            break;
        case Mode::Garbage:
            out = "\x01\x02 not http at all \xff\xfe\r\n\r\n";
            break;
        case Mode::Stall: {
            // Holds the connection until the test ends (the client must not wait for it).
            char c;
            while (!stopping_ && ::recv(client, &c, 1, 0) > 0) {
            }
            return;
        }
        case Mode::Close:
            return;
        }
        ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
    }

    Mode mode_;
    int status_;
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::string> requests_;
};

} // namespace apptest
