#pragma once
// One HTTP request. The client keeps it, and through it the response target, alive until the
// callback has run, so an object that asked for an answer is not freed while it is under way.

#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

enum class HttpMethod { Get, Post };

class HttpRequest : public Ref {
public:
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static RefPtr<HttpRequest> create() { return makeRef<HttpRequest>(); }

    void setMethod(HttpMethod method) { method_ = method; }
    HttpMethod method() const { return method_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }
    // Whole header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& headers() const { return headers_; }
    void setBody(std::string body) { body_ = std::move(body); }
    const std::string& body() const { return body_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }

    // `target` is held until the callback has run (or the client is destroyed).
    void setResponseCallback(RefPtr<Ref> target, Callback callback);
    const RefPtr<Ref>& target() const { return target_; }
    const Callback& callback() const { return callback_; }
    // Drops the target and the callback (after the callback has run).
    void releaseTarget();

private:
    HttpMethod method_ = HttpMethod::Get;
    std::string url_;
    std::vector<std::string> headers_;
    std::string body_;
    std::string tag_;
    RefPtr<Ref> target_;
    Callback callback_;
};

const char* methodName(HttpMethod method);

} // namespace engine
