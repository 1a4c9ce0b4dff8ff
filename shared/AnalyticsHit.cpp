/*
 * Builds the text of one analytics hit and of the log line for its answer. buildAnalyticsUrl joins
 * the tidied endpoint, the fixed /collect path and a query whose order comes from a table. No
 * state is kept and no I/O happens here, so equal inputs give equal text.
 */
#include "shared/AnalyticsHit.h"

#include <cstdio>
#include <utility>

namespace {

std::string normalisedEndpoint(std::string endpoint) {
    if (endpoint.find("://") == std::string::npos) endpoint = "http://" + endpoint;
    while (!endpoint.empty() && endpoint.back() == '/')
        endpoint.pop_back();
    return endpoint;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

} // namespace

std::string urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15; a negative char would index outside
    // kHex. The UTF-8 bytes C3 A9 give %C3%A9.
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string buildAnalyticsUrl(const AnalyticsSettings& settings, float windowWidth, float windowHeight,
                              std::string_view screenName) {
    const std::string sr = std::to_string(static_cast<long long>(windowWidth)) + "x" +
                           std::to_string(static_cast<long long>(windowHeight));
    const std::string an = urlEncode(settings.appName);
    const std::string& tid = settings.trackingId;
    // A named local, like sr and an, because the query table holds only views: a temporary made
    // inside the table would be gone before the loop reads it.
    const std::string cid = an + tid;
    // Keys in the order the protocol's hits are written; values go in as they are.
    const std::pair<const char*, std::string_view> query[] = {{"v", "1"},
                                                              {"ul", "en-us"},
                                                              {"t", "appview"},
                                                              {"sr", sr},
                                                              {"an", an},
                                                              {"a", "448166238"},
                                                              {"tid", tid},
                                                              {"aid", kAnalyticsAppId},
                                                              {"cid", cid},
                                                              {"_u", ".sB"},
                                                              {"av", kAnalyticsAppVersion},
                                                              {"_v", "ma1b3"},
                                                              {"cd", screenName},
                                                              {"qt", "2500"},
                                                              {"z", "185"}};
    std::string url = normalisedEndpoint(settings.endpoint) + "/collect";
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        url += key;
        url += '=';
        url += value;
        separator = '&';
    }
    return url;
}

std::string formatStatusText(int code, const char* tag) {
    char buffer[64];
    // snprintf cuts and still terminates. With a three-digit code the fixed text takes 29
    // characters, which leaves 34 for the tag.
    std::snprintf(buffer, sizeof buffer, "HTTP Status Code: %d, tag = %s", code, tag ? tag : "");
    return buffer;
}
