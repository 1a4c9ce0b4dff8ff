#pragma once
// The text of one app-view hit and of its response log line; pure, so that tests pin them exactly.

#include "shared/AnalyticsSettings.h"

#include <string>
#include <string_view>

inline constexpr const char* kAnalyticsAppId = "com.Corvane.velmora";
inline constexpr const char* kAnalyticsAppVersion = "1.0.4";

// Percent-encodes all but the unreserved characters (A-Z a-z 0-9 - _ . ~); a space becomes %20.
std::string urlEncode(std::string_view text);

// endpoint + "/collect?" + the query; sr is width "x" height truncated to integers, cid is the encoded
// app name followed by the tracking id (no personal data: the same for every install).
std::string buildAnalyticsUrl(const AnalyticsSettings& settings, float windowWidth, float windowHeight,
                              std::string_view screenName);

// "HTTP Status Code: %d, tag = %s" cut to fit a 64-byte buffer (63 characters at most).
std::string formatStatusText(int code, const char* tag);
