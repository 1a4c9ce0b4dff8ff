/*
 * Pins down what parseDecimalInt takes: at most one sign, then digits alone, within the range of
 * int; anything else, null included, gives an empty optional.
 */
#include "app/DecimalText.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalText, Accepts) {
    // Leading zeros do not mean octal: "0099" is 99. The lowest int is written -2147483647 - 1
    // because the literal 2147483648 does not fit an int.
    const std::pair<const char*, int> rows[] = {{"0", 0},
                                                {"10", 10},
                                                {"-50", -50},
                                                {"+7", 7},
                                                {"0099", 99},
                                                {"2147483647", 2147483647},
                                                {"-2147483648", -2147483647 - 1}};
    for (auto [text, value] : rows) {
        auto v = parseDecimalInt(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_EQ(*v, value) << text;
    }
}

TEST(DecimalText, Rejects) {
    for (const char* text : {"", "abc", "99999999999", "2147483648", "-2147483649", " 5", "5 ", "5a", "1.5",
                             "-", "+", "+-1", "--1", "0x10", "1e3", "\t1"})
        EXPECT_FALSE(parseDecimalInt(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(parseDecimalInt(nullptr).has_value());
}

} // namespace
