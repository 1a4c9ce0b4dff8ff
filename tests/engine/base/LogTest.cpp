// The engine log's levels: standard error shows the lines at or above its threshold (warnings by
// default), the sink gets every line whatever its level.

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// One row pairs the threshold in force with the level of the line, and says whether standard error
// should show it.
struct LevelCase {
    const char* name;
    LogLevel threshold;
    LogLevel level;
    bool shown;
};

// GoogleTest finds this overload by the argument's type and prints the case name where it would
// otherwise dump the raw bytes.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class LogLevels : public ::testing::TestWithParam<LevelCase> {
protected:
    // Threshold and sink are shared by the whole process. The sink also refers to a vector local
    // to the test, so it must be gone before anything else logs.
    void TearDown() override {
        engine::setLogThreshold(LogLevel::Warning);
        engine::setLogSink({});
    }
};

TEST_P(LogLevels, StandardErrorShowsWhatReachesTheThresholdTheSinkEverything) {
    std::vector<std::string> sunk;
    engine::setLogSink([&sunk](const std::string& line) { sunk.push_back(line); });
    engine::setLogThreshold(GetParam().threshold);
    testing::internal::CaptureStderr();
    engine::logAt(GetParam().level, "touch at %d,%d", 12, 34);
    const std::string err = testing::internal::GetCapturedStderr();
    // The newline is added for standard error only; the sink gets the bare text.
    EXPECT_EQ(err, GetParam().shown ? "touch at 12,34\n" : "");
    EXPECT_EQ(sunk, std::vector<std::string>{"touch at 12,34"});
}

// The last function turns each row's name into part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogLevels,
    ::testing::Values(LevelCase{"DebugHiddenByDefault", LogLevel::Warning, LogLevel::Debug, false},
                      LevelCase{"InfoHiddenByDefault", LogLevel::Warning, LogLevel::Info, false},
                      LevelCase{"WarningShownByDefault", LogLevel::Warning, LogLevel::Warning, true},
                      LevelCase{"ErrorShownByDefault", LogLevel::Warning, LogLevel::Error, true},
                      LevelCase{"DebugShownWhenVerbose", LogLevel::Debug, LogLevel::Debug, true},
                      LevelCase{"WarningHiddenAboveIt", LogLevel::Error, LogLevel::Warning, false}),
    [](const ::testing::TestParamInfo<LevelCase>& row) { return std::string(row.param.name); });

// Sets no threshold and so depends on the default, Warning: the plain line passes and the debug
// line is held back.
TEST(Log, PlainLogIsAWarningAndLogDebugIsDebug) {
    testing::internal::CaptureStderr();
    engine::log("picture missing");
    engine::logDebug("CALL INIT");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "picture missing\n");
}

} // namespace
