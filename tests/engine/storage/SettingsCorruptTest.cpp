/*
 * Feeds the store contents it cannot accept and checks that nothing is lost: the file is moved to
 * a backup name, one log line is written, and the store starts empty but usable. A table of bad
 * contents drives the parameterized test, while the separate tests cover repeated corruption, a
 * directory at the file's path, and a good file as the control. Loading happens in the store's
 * constructor, so each log capture has to be created before the store it watches.
 */
#include "engine/storage/SettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using testsupport::LogCapture;
using testsupport::TempFolder;

struct CorruptCase {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the row's name instead of
// its raw bytes.
void PrintTo(const CorruptCase& row, std::ostream* out) {
    *out << row.name;
}

// Has to stay above kCorrupt: both are initialized at run time in order of definition, and the
// table builds rows from this string.
const std::string kGood = "{\"a\": {\"int\": 1}, \"b\": {\"string\": \"x\"}}";

// Each row breaks one rule of the format. Dropping seven characters from kGood leaves text ending
// in {"string" with no colon or value, and 2147483648 is one more than a 32-bit int can hold. The
// garbage row passes its length, 18, because the embedded NUL bytes would otherwise end the string
// early.
const CorruptCase kCorrupt[] = {
    {"empty", ""},
    {"whitespace", " \n\t"},
    {"truncated", kGood.substr(0, kGood.size() - 7)},
    {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
    {"invalid_utf8_key", "{\"\xff\": {\"int\": 1}}"},
    {"top_level_array", "[{\"int\": 1}]"},
    {"bare_value", "{\"a\": 1}"},
    {"null_value", "{\"a\": null}"},
    {"unknown_type", "{\"a\": {\"double\": 1.5}}"},
    {"type_mismatch", "{\"a\": {\"bool\": \"true\"}}"},
    {"two_types", "{\"a\": {\"int\": 1, \"bool\": true}}"},
    {"int_too_big", "{\"a\": {\"int\": 2147483648}}"},
    {"int_is_float", "{\"a\": {\"int\": 1.5}}"},
    {"float_word", "{\"a\": {\"float\": \"one\"}}"},
    {"trailing_text", kGood + " trailing"},
};

class SettingsCorruptTest : public ::testing::TestWithParam<CorruptCase> {
protected:
    TempFolder folder;
};

TEST_P(SettingsCorruptTest, IsSetAsideWithOneLogLineAndTheStoreStartsEmpty) {
    auto file = SettingsStore::fileIn(folder.path());
    testsupport::writeFile(file, GetParam().bytes);
    LogCapture log;
    SettingsStore store(file);

    EXPECT_TRUE(store.keys().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("settings.json.corrupt-"));
    // Exactly one entry means the bad file was renamed, not copied; its bytes must be unchanged so
    // the user's data can still be recovered.
    auto names = folder.names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], ::testing::StartsWith("settings.json.corrupt-"));
    EXPECT_EQ(testsupport::readFile(folder / names[0]), GetParam().bytes);

    store.setIntegerForKey("fresh", 5);
    ASSERT_TRUE(store.flush());
    // A second store reads the value back from disk, so the first store's memory cannot satisfy
    // the check.
    EXPECT_EQ(SettingsStore(file).getIntegerForKey("fresh"), 5);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsCorruptTest, ::testing::ValuesIn(kCorrupt),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SettingsCorruptFile, ASecondBackupDoesNotReplaceTheFirst) {
    TempFolder folder;
    auto file = SettingsStore::fileIn(folder.path());
    testsupport::writeFile(file, "first");
    { SettingsStore store(file); }
    testsupport::writeFile(file, "second");
    { SettingsStore store(file); }
    auto names = folder.names();
    // Directory iteration order is unspecified. Sorting steadies the names, and the unordered
    // match below avoids assuming which backup holds which text.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    std::vector<std::string> contents = {testsupport::readFile(folder / names[0]),
                                         testsupport::readFile(folder / names[1])};
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first", "second"));
}

TEST(SettingsCorruptFile, AFolderInPlaceOfTheFileIsUnreadableAndSetAside) {
    TempFolder folder;
    auto file = SettingsStore::fileIn(folder.path());
    // Opening a directory as a settings file cannot work, and leaving it there would block every
    // later save, so the flush below succeeds only if it was moved away.
    std::filesystem::create_directory(file);
    LogCapture log;
    SettingsStore store(file);
    EXPECT_EQ(log.lines().size(), 1u);
    store.setBoolForKey("k", true);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(SettingsCorruptFile, AGoodStoreIsLoadedWithoutLogOrBackup) {
    TempFolder folder;
    auto file = SettingsStore::fileIn(folder.path());
    testsupport::writeFile(file, kGood);
    LogCapture log;
    SettingsStore store(file);
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    EXPECT_EQ(store.getStringForKey("b"), "x");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(folder.names().size(), 1u);
}

} // namespace
} // namespace engine
