#pragma once
// What a transfer needs of a request, copied on the main thread when the request is sent.

#include "engine/net/HttpRequest.h"

#include <string>
#include <vector>

namespace engine {

struct HttpJob {
    RefPtr<HttpRequest> request;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    long connectTimeoutMs = 0;
    long timeoutMs = 0;
};

} // namespace engine
