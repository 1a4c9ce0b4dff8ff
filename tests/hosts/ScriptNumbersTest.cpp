/*
 * Checks that numbers in a script survive parsing, formatting and parsing again bit for bit,
 * without being written longer than they need.
 */
#include "hosts/common/Script.h"

#include <gtest/gtest.h>

namespace {

host::Command only(const std::string& text) {
    const host::Script s = host::parseScript(text);
    EXPECT_FALSE(s.error) << text;
    EXPECT_EQ(s.commands.size(), 1u) << text;
    return s.commands.empty() ? host::Command{} : s.commands.front();
}

TEST(ScriptNumbers, WrittenBackWithEveryDigitTheyNeed) {
    // Six significant digits, the usual default, would give 1.02222 and fail the exact comparison.
    const host::Command wait = only("wait 1.0222222222222222");
    EXPECT_EQ(only(host::formatCommand(wait)).seconds, wait.seconds);
    const host::Command drag = only("drag 120.3 221.37 495.1 570.625 0.123456789012345");
    const host::Command back = only(host::formatCommand(drag));
    EXPECT_EQ(back.seconds, drag.seconds);
    EXPECT_EQ(back.x, drag.x);
    EXPECT_EQ(back.y2, drag.y2);
}

TEST(ScriptNumbers, PointsStayShort) {
    // 120.3 has no exact binary form, so a fixed high digit count would lengthen it.
    EXPECT_EQ(host::formatCommand(only("tap 120.3 0.1")), "tap 120.3 0.1");
    EXPECT_EQ(host::formatCommand(only("wait 0.5")), "wait 0.5");
}

} // namespace
