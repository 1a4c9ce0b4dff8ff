/*
 * Sends one screen-view hit over HTTP and logs the answer. call_google_analytics returns early
 * without a client or an endpoint; otherwise it takes the window size from the director, gets the
 * address from buildAnalyticsUrl and hands the request to the client. onHttpRequestCompleted runs
 * later as that request's callback. Neither method reports a result to its caller, so a failed hit
 * shows only in the log.
 */
#include "shared/GoogleAnalytics.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "shared/AnalyticsHit.h"
#include "shared/AnalyticsSettings.h"

#include <cstdio>

namespace {
constexpr const char* kRequestTag = "POST test1";
}

GoogleAnalytics::GoogleAnalytics() {
    setTouchEnabled(true);
    createActor();
}

void GoogleAnalytics::call_google_analytics(const char* screenName) {
    engine::HttpClient* client = engine::HttpClient::current();
    if (client == nullptr) return;
    // A build without a configured endpoint (the default) keeps hits on the machine: nothing leaves
    // it unless the operator points the game at a collector.
    if (AnalyticsSettings::current().endpoint.empty()) {
        engine::logDebug("analytics endpoint not set; hit %s not sent", screenName ? screenName : "");
        return;
    }
    // Without a director the hit still goes out, with the default-constructed size in its sr
    // field.
    engine::Size win;
    if (engine::Director* director = engine::Director::current()) win = director->getWinSize();
    auto request = engine::HttpRequest::create();
    request->setMethod(engine::HttpMethod::Get);
    request->setUrl(
        buildAnalyticsUrl(AnalyticsSettings::current(), win.width, win.height, screenName ? screenName : ""));
    // The request holds this layer until the callback has run, so `this` stays valid for it.
    request->setResponseCallback(
        engine::RefPtr<engine::Ref>(this),
        [this](engine::HttpClient* c, engine::HttpResponse* r) { onHttpRequestCompleted(c, r); });
    request->setTag(kRequestTag);
    client->send(std::move(request));
}

void GoogleAnalytics::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr) return;
    // An own string, empty when the response has no request, so tag.c_str() below works in both
    // cases.
    const std::string tag = response->request() ? response->request()->tag() : std::string();
    if (!tag.empty()) engine::logDebug("%s completed", tag.c_str());
    const int code = static_cast<int>(response->responseCode());
    const std::string statusText = formatStatusText(code, tag.c_str());
    engine::logDebug("response code: %d", code);
    engine::logDebug("response code: %s", statusText.c_str());
    if (code == 200) engine::logDebug("Success. Thank You");
    // Tested after the status lines, so that a failed request has its code logged too.
    if (!response->succeeded()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->errorText().c_str());
        return;
    }
    const auto& body = response->body();
    std::fputs("Http Test, dump data: ", stdout);
    // Written by length, because a body may contain zero bytes, at which a %s print would stop.
    if (!body.empty()) std::fwrite(body.data(), 1, body.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
