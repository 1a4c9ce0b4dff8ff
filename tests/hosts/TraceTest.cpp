/*
 * Writes trace lines to a temporary stream and reads them back to check their time stamps, then
 * checks how floats and bools are spelled.
 */
#include "hosts/common/Trace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string readAll(std::FILE* f) {
    // Going from writing to reading on one stream needs a repositioning in between.
    std::rewind(f);
    std::string s;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    return s;
}

TEST(Trace, LinesCarryVirtualTime) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    host::Trace t(f);
    t.write("scene", "SplashScreen");
    t.setTimeMillis(1500);
    // An empty value leaves no space at the line's end.
    t.write("flush", "");
    t.writeLine("music play a b.mp3");
    // A newline inside a value becomes a space, keeping one event on one line.
    t.write("log", "two\nlines");
    EXPECT_EQ(readAll(f), "0 scene SplashScreen\n1500 flush\n1500 music play a b.mp3\n1500 log two lines\n");
    std::fclose(f);
}

TEST(Trace, ValueFormats) {
    EXPECT_EQ(host::traceFloat(1.0), "1.0");
    // As a double, 0.85f is 0.8500000238; only the float's own digits may show.
    EXPECT_EQ(host::traceFloat(0.85f), "0.85");
    EXPECT_EQ(host::traceFloat(-49), "-49.0");
    EXPECT_EQ(host::traceFloat(1e20), "1e+20");
    EXPECT_EQ(host::traceBool(true), "true");
    EXPECT_EQ(host::traceBool(false), "false");
    host::Trace none(nullptr);
    none.write("x", "y"); // no sink: nothing happens
}

} // namespace
