/*
 * Checks isHttpUrl() against a table of accepted and refused URLs.
 */
#include "engine/net/HttpUrl.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(HttpUrl, AcceptsOnlyHttpAndHttpsWithAHost) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/collect?v=1&cd=CPS_HelloWorld", true},
        {"https://example.invalid/", true},
        {"HTTP://127.0.0.1/", true},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/x", false},
        {"gopher://127.0.0.1/", false},
        {"httpx://127.0.0.1/", false},
        {"127.0.0.1/collect", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isHttpUrl(c.url), c.accepted) << c.url;
}
