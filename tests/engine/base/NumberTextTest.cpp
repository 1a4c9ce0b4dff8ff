// Numbers as text: the printf-based forms the browser build uses must give what the standard
// library's to_chars/from_chars give here, as traces and settings files are compared across builds.

#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>

namespace engine {
namespace {

// to_chars writes no terminating zero, so the string is cut at the end pointer it returns. The
// longest shortest-form double takes 24 characters, well inside the buffer.
template <class T> std::string standard(T v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Every bit pattern is as likely as any other: tiny, huge and denormal values all come up.
template <class T, class Generator> void expectRandomValuesMatch(Generator g) {
    for (int i = 0; i < 20000; ++i) {
        using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        // The generator must yield as many bits as T has: mt19937 for float, mt19937_64 for
        // double. A 32-bit generator for double would leave the upper half zero and test tiny
        // values alone.
        const auto bits = static_cast<Bits>(g());
        T v;
        std::memcpy(&v, &bits, sizeof v);
        // Random NaNs carry arbitrary signs and payloads, which may print differently; the float
        // table has one plain NaN instead.
        if (std::isnan(v)) continue;
        ASSERT_EQ(shortestTextPortable(v), standard(v));
    }
}

TEST(NumberText, ShortestTextIsToCharsForFloats) {
    // Covers both zeros, the largest float, the smallest normal and denormal ones, and values near
    // the switch of notation. to_chars takes the shorter form, so 1e6f becomes "1e+06", five
    // characters against the seven of "1000000".
    const float table[] = {0.0f,
                           -0.0f,
                           1.0f,
                           0.1f,
                           0.85f,
                           100.0f,
                           1e6f,
                           1234567.0f,
                           12345678.0f,
                           1e-5f,
                           1.5e-5f,
                           0.0001f,
                           3.4028235e38f,
                           1.1754944e-38f,
                           1e-45f,
                           -2.5f,
                           16.666666f,
                           1.0f / 3,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (float v : table)
        EXPECT_EQ(shortestTextPortable(v), standard(v)) << standard(v);
    expectRandomValuesMatch<float>(std::mt19937(11));
}

TEST(NumberText, ShortestTextIsToCharsForDoubles) {
    const double table[] = {
        0.0,   1.0,  0.1,  1.0 / 60, 1e21, 1e22, 123456789012345678.0, 5e-324, 1.7976931348623157e308,
        -0.25, 1e-7, 600.0};
    for (double v : table)
        EXPECT_EQ(shortestTextPortable(v), standard(v)) << standard(v);
    expectRandomValuesMatch<double>(std::mt19937_64(5));
}

struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

TEST(NumberText, ParsingAcceptsWhatFromCharsAccepts) {
    // The whole text must be a number: "1 " and "1.5.2" fail for what is left over. strtod alone
    // would take "+1", " 1" and "0x10", which from_chars refuses, and "1e999" fails because it
    // overflows a double.
    const ParseCase cases[] = {{"1", true, 1},      {"-2.5", true, -2.5},   {"1e3", true, 1000},
                               {".5", true, 0.5},   {"0.016", true, 0.016}, {"", false, 0},
                               {"+1", false, 0},    {" 1", false, 0},       {"1 ", false, 0},
                               {"0x10", false, 0},  {"1e999", false, 0},    {"abc", false, 0},
                               {"1.5.2", false, 0}, {"-", false, 0}};
    for (const ParseCase& c : cases) {
        double portable = 0, standardValue = 0;
        EXPECT_EQ(parseNumberPortable(c.text, portable), c.ok) << c.text;
        EXPECT_EQ(parseNumber(c.text, standardValue), c.ok) << c.text;
        // The value is compared for accepted texts alone; nothing is required of the output after
        // a failure.
        if (c.ok) {
            EXPECT_EQ(portable, c.value) << c.text;
            EXPECT_EQ(standardValue, c.value) << c.text;
        }
    }
}

} // namespace
} // namespace engine
