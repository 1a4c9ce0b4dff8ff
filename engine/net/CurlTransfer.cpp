/*
 * Carries one HTTP job on a curl easy handle, from options to finished response. The constructor
 * sets the options; while the transfer runs, curl calls onBody and onHeader with `this`, and both
 * append to response_. finish() then adds the status, success flag and error text and gives the
 * response away. curl holds raw pointers into this object, so it must stay at one address and
 * outlive the transfer.
 */
#include "engine/net/CurlTransfer.h"

namespace engine {

CurlTransfer::CurlTransfer(HttpJob job)
    : job_(std::move(job)), response_(makeRef<HttpResponse>(std::move(job_.request))),
      easy_(curl_easy_init()) {
    if (easy_) configure();
}

void CurlTransfer::configure() {
    CURL* c = easy_.get();
    curl_easy_setopt(c, CURLOPT_URL, job_.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect is handed back as it came: a 302 ends in finish() as a failure with "HTTP status
    // 302".
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Worker threads must not get curl's SIGALRM-based resolver timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, job_.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, job_.timeoutMs);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    for (const auto& h : job_.headers) {
        // A failed append returns null and leaves the old list intact, so the headers gathered so
        // far are still sent.
        curl_slist* grown = curl_slist_append(headerList_.get(), h.c_str());
        if (!grown) break;
        (void)headerList_.release(); // now owned by `grown`
        headerList_.reset(grown);
    }
    if (headerList_) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList_.get());
    if (job_.method == HttpMethod::Post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // curl keeps a pointer to the body, not a copy, so job_ must hold it unchanged; the
        // explicit size lets it contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job_.body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, job_.body.data());
    }
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto& body = static_cast<CurlTransfer*>(self)->response_->mutableBody();
    body.insert(body.end(), data, data + size * count);
    // Returning any other count would make curl abort the transfer.
    return size * count;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (!line.empty())
        static_cast<CurlTransfer*>(self)->response_->mutableHeaders().push_back(std::move(line));
    return size * count;
}

RefPtr<HttpResponse> CurlTransfer::finish(CURLcode result) {
    long code = 0;
    if (easy_) curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &code);
    response_->setResponseCode(code);
    bool ok = easy_ && result == CURLE_OK && code >= 200 && code < 300;
    response_->setSucceeded(ok);
    if (!easy_)
        response_->setErrorText("cannot create a curl handle");
    else if (result != CURLE_OK)
        response_->setErrorText(error_[0] ? error_ : curl_easy_strerror(result));
    else if (!ok)
        response_->setErrorText("HTTP status " + std::to_string(code));
    return std::move(response_);
}

} // namespace engine
