/*
 * Pins the text an analytics hit is made of: the full request URL, the percent-encoding inside it,
 * the length-limited status line, and where the settings come from. The URL cases build their
 * settings by hand, so they don't depend on the machine. The settings case works on the process
 * environment and the process-wide current settings instead, so it has to put both back before it
 * ends.
 */
#include "shared/AnalyticsHit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnalyticsHit, ExactUrlForTheTitle) {
    AnalyticsSettings s{"http://127.0.0.1:8080", "Winter Doctor", "UA-1234-5"};
    // The cid value is the app name joined directly to the tracking id, with the space encoded as
    // in the an field.
    EXPECT_EQ(buildAnalyticsUrl(s, 768, 1024, "CPS_HelloWorld"),
              "http://127.0.0.1:8080/collect?v=1&ul=en-us&t=appview&sr=768x1024&an=Winter%20Doctor"
              "&a=448166238&tid=UA-1234-5&aid=com.Corvane.velmora&cid=Winter%20DoctorUA-1234-5"
              "&_u=.sB&av=1.0.4&_v=ma1b3&cd=CPS_HelloWorld&qt=2500&z=185");
}

TEST(AnalyticsHit, SizeIsTruncatedAndEndpointNormalised) {
    AnalyticsSettings s{"example.test/", "A", "T"};
    const std::string url = buildAnalyticsUrl(s, 1079.9f, 1919.2f, "CPS_LevelScreen");
    EXPECT_EQ(url.rfind("http://example.test/collect?v=1&", 0), 0u) << url;
    EXPECT_NE(url.find("&sr=1079x1919&"), std::string::npos) << url;
    EXPECT_NE(url.find("&cid=AT&"), std::string::npos) << url;
    EXPECT_NE(url.find("&cd=CPS_LevelScreen&qt=2500&z=185"), std::string::npos) << url;
}

TEST(AnalyticsHit, UrlEncoding) {
    EXPECT_EQ(urlEncode("a b"), "a%20b");
    EXPECT_EQ(urlEncode("Az09-_.~"), "Az09-_.~");
    EXPECT_EQ(urlEncode("&=?/%+"), "%26%3D%3F%2F%25%2B");
    // One accented letter is two UTF-8 bytes, and each byte is escaped on its own.
    EXPECT_EQ(urlEncode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(urlEncode(""), "");
}

TEST(AnalyticsHit, StatusTextIsBoundedTo64Bytes) {
    EXPECT_EQ(formatStatusText(200, "POST test1"), "HTTP Status Code: 200, tag = POST test1");
    const std::string longTag(500, 'x');
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The 63 characters leave one byte of the 64 for the terminator.
    const std::string text = formatStatusText(-2147483647 - 1, longTag.c_str());
    EXPECT_EQ(text.size(), 63u);
    EXPECT_EQ(text.rfind("HTTP Status Code: -2147483648, tag = xxx", 0), 0u);
    EXPECT_EQ(formatStatusText(500, nullptr), "HTTP Status Code: 500, tag = ");
}

TEST(AnalyticsSettingsTest, EnvironmentOverridesBuildDefaults) {
    setenv("VELMORA_ANALYTICS_URL", "http://127.0.0.1:9", 1);
    setenv("VELMORA_ANALYTICS_APP_NAME", "Env App", 1);
    setenv("VELMORA_ANALYTICS_TID", "UA-ENV-1", 1);
    AnalyticsSettings s = AnalyticsSettings::fromBuildAndEnvironment();
    EXPECT_EQ(s.endpoint, "http://127.0.0.1:9");
    EXPECT_EQ(s.appName, "Env App");
    EXPECT_EQ(s.trackingId, "UA-ENV-1");
    setenv("VELMORA_ANALYTICS_TID", "", 1); // empty counts as unset
    unsetenv("VELMORA_ANALYTICS_URL");
    unsetenv("VELMORA_ANALYTICS_APP_NAME");
    AnalyticsSettings d = AnalyticsSettings::fromBuildAndEnvironment();
    EXPECT_NE(d.endpoint, "http://127.0.0.1:9");
    // No collector is built in: without one configured, hits stay on the machine.
    EXPECT_TRUE(d.endpoint.empty());
    EXPECT_FALSE(d.appName.empty());
    EXPECT_FALSE(d.trackingId.empty());
    unsetenv("VELMORA_ANALYTICS_TID");

    // Addresses are compared, so current() must hand back this very object. It is a local, hence
    // the reset to null before it goes out of scope.
    AnalyticsSettings mine{"http://127.0.0.1:1", "X", "Y"};
    AnalyticsSettings::setCurrent(&mine);
    EXPECT_EQ(&AnalyticsSettings::current(), &mine);
    AnalyticsSettings::setCurrent(nullptr);
    EXPECT_NE(&AnalyticsSettings::current(), &mine);
}

} // namespace
