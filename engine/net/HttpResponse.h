#pragma once
// The answer to one request, built on the client's worker and handed to the callback on the
// main thread. Success means the transfer completed with a 2xx status.

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"

#include <string>
#include <vector>

namespace engine {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(RefPtr<HttpRequest> request) : request_(std::move(request)) {}

    HttpRequest* request() const { return request_.get(); }
    bool succeeded() const { return succeeded_; }
    // 0 when no HTTP status arrived (refused, timed out, not HTTP).
    long responseCode() const { return responseCode_; }
    // Header lines as received, without line ends (the status line first).
    const std::vector<std::string>& headers() const { return headers_; }
    const std::vector<char>& body() const { return body_; }
    std::string bodyText() const { return std::string(body_.begin(), body_.end()); }
    // The client's error text; empty on success.
    const std::string& errorText() const { return errorText_; }

    void setSucceeded(bool ok) { succeeded_ = ok; }
    void setResponseCode(long code) { responseCode_ = code; }
    std::vector<std::string>& mutableHeaders() { return headers_; }
    std::vector<char>& mutableBody() { return body_; }
    void setErrorText(std::string text) { errorText_ = std::move(text); }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::vector<std::string> headers_;
    std::vector<char> body_;
    std::string errorText_;
};

} // namespace engine
