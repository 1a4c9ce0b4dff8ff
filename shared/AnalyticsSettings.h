#pragma once
// Where analytics hits go and what identifies the app in them. Defaults are build settings; hosts and
// tests override them at run time (command line, environment) so that hits can go to a loopback server.

#include <string>

struct AnalyticsSettings {
    std::string endpoint;   // "http://host[:port]" (a bare host gets "http://"); "/collect" is appended
    std::string appName;    // display name, URL-encoded into the hit
    std::string trackingId; // the analytics property id

    // The build's defaults, then VELMORA_ANALYTICS_URL, VELMORA_ANALYTICS_APP_NAME and
    // VELMORA_ANALYTICS_TID from the environment where set and not empty.
    static AnalyticsSettings fromBuildAndEnvironment();

    // The settings hits use: the installed ones, else fromBuildAndEnvironment() read once.
    static const AnalyticsSettings& current();
    // Borrowed; the host keeps it alive while the game runs. Null goes back to the defaults.
    static void setCurrent(const AnalyticsSettings* settings);
};
