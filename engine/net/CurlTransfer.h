#pragma once
// One request on a curl easy handle: options, buffers, and the response it fills.
// Internal to the HTTP client; used on its worker thread.

#include "engine/net/HttpJob.h"
#include "engine/net/HttpResponse.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

class CurlTransfer {
public:
    explicit CurlTransfer(HttpJob job);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Null when curl could not make a handle.
    CURL* handle() const { return easy_.get(); }
    // The request waiting on this transfer (for cancelling).
    HttpRequest* request() const { return response_ ? response_->request() : nullptr; }
    // Completes the response; the transfer is spent afterwards.
    RefPtr<HttpResponse> finish(CURLcode result);

private:
    struct EasyCleanup {
        void operator()(CURL* c) const { curl_easy_cleanup(c); }
    };
    struct ListFree {
        void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    };
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    void configure();

    HttpJob job_;
    RefPtr<HttpResponse> response_;
    std::unique_ptr<CURL, EasyCleanup> easy_;
    std::unique_ptr<curl_slist, ListFree> headerList_;
    char error_[CURL_ERROR_SIZE] = {};
};

} // namespace engine
