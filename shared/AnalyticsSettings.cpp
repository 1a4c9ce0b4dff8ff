/*
 * Settles the analytics settings in layers: build macros first, then environment variables, and
 * above both a struct the host has installed. current() returns the installed struct if there is
 * one, otherwise a default set that it builds on first need and keeps.
 */
#include "shared/AnalyticsSettings.h"

#include <cstdlib>

// Build settings (see hosts/CMakeLists.txt); the fallbacks keep a plain compile working.
#ifndef VELMORA_ANALYTICS_ENDPOINT
#define VELMORA_ANALYTICS_ENDPOINT ""
#endif
#ifndef VELMORA_ANALYTICS_APP_NAME
#define VELMORA_ANALYTICS_APP_NAME "Velmora"
#endif
#ifndef VELMORA_ANALYTICS_TRACKING_ID
#define VELMORA_ANALYTICS_TRACKING_ID "UA-00000000-0"
#endif

namespace {

const AnalyticsSettings* installed = nullptr;

void overrideFromEnv(std::string& value, const char* name) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset, so the environment can replace a default but cannot blank
    // it.
    if (v != nullptr && *v != '\0') value = v;
}

} // namespace

AnalyticsSettings AnalyticsSettings::fromBuildAndEnvironment() {
    AnalyticsSettings s{VELMORA_ANALYTICS_ENDPOINT, VELMORA_ANALYTICS_APP_NAME,
                        VELMORA_ANALYTICS_TRACKING_ID};
    overrideFromEnv(s.endpoint, "VELMORA_ANALYTICS_URL");
    overrideFromEnv(s.appName, "VELMORA_ANALYTICS_APP_NAME");
    overrideFromEnv(s.trackingId, "VELMORA_ANALYTICS_TID");
    return s;
}

const AnalyticsSettings& AnalyticsSettings::current() {
    if (installed != nullptr) return *installed;
    // Environment changes after this first read go unseen.
    static const AnalyticsSettings defaults = fromBuildAndEnvironment();
    return defaults;
}

void AnalyticsSettings::setCurrent(const AnalyticsSettings* settings) {
    installed = settings;
}
