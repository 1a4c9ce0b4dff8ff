/*
 * Checks the store's normal contract: typed values survive a flush and reload, reads of the wrong
 * type fall back to the default, and only flushed data reaches the disk. It also covers the
 * observer callbacks, the refusal of text that is not UTF-8, and the installed current store.
 * Reload tests close one store in an inner scope and open another on the same path, so what they
 * read must have come from the file.
 */
#include "engine/storage/SettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::TempFolder;

class SettingsStoreTest : public ::testing::Test {
protected:
    // Gives the same path on every call within a test, which lets a second store reopen what the
    // first one wrote.
    std::filesystem::path file() const { return SettingsStore::fileIn(folder.path()); }
    TempFolder folder;
};

// Keys that stress JSON escaping: empty, quotes and backslashes, control characters, non-ASCII
// text, and text that itself looks like JSON or a number. The NUL key needs its explicit length of
// 10 (3 + 1 + 6), or it would be cut to "nul".
const std::vector<std::string> kOddKeys = {
    "SpineDataFlag_CHARACTER.atlas",
    "",
    "with \"quotes\" and \\backslash\\",
    "line\nbreak\r\ttab",
    std::string("nul\0inside", 10),
    "\u00fcml\u00e4ut \u65e5\u672c \U0001F600",
    "{\"json\": [1, 2]}",
    "1000",
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesAFlushAndAReload) {
    {
        SettingsStore store(file());
        for (size_t i = 0; i < kOddKeys.size(); ++i)
            store.setStringForKey(kOddKeys[i], "v" + kOddKeys[i]);
        store.setBoolForKey("Ad_Gravity_Bottom", true);
        store.setBoolForKey("off", false);
        store.setIntegerForKey("SpineIndex", 1);
        store.setIntegerForKey("min", std::numeric_limits<int>::min());
        store.setIntegerForKey("max", std::numeric_limits<int>::max());
        store.setFloatForKey("Scale_Ratio", 1.0f);
        store.setFloatForKey("third", 1.0f / 3.0f);
        // The smallest positive float; it comes back equal only if the saved text keeps enough
        // precision and is not rounded to zero.
        store.setFloatForKey("tiny", std::numeric_limits<float>::denorm_min());
        // JSON has no number literal for infinity or NaN, so these two check that the store's own
        // representation of them can be read back.
        store.setFloatForKey("inf", -std::numeric_limits<float>::infinity());
        store.setFloatForKey("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store(file());
    for (const auto& key : kOddKeys)
        EXPECT_EQ(store.getStringForKey(key), "v" + key) << key;
    EXPECT_TRUE(store.getBoolForKey("Ad_Gravity_Bottom"));
    // The default is the opposite of the stored value, so a lost key would return true and fail
    // here.
    EXPECT_FALSE(store.getBoolForKey("off", true));
    EXPECT_EQ(store.getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(store.getIntegerForKey("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getIntegerForKey("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_EQ(store.getFloatForKey("third"), 1.0f / 3.0f);
    EXPECT_EQ(store.getFloatForKey("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.getFloatForKey("inf"), -std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(store.getFloatForKey("nan")));
    // Eight odd keys plus ten typed ones make 18. A different total would mean that keys were
    // merged, dropped or invented on the way.
    EXPECT_EQ(store.keys().size(), kOddKeys.size() + 10);
}

TEST_F(SettingsStoreTest, AValueReadAsAnotherTypeGivesTheDefault) {
    SettingsStore store(file());
    store.setBoolForKey("b", true);
    store.setIntegerForKey("i", 7);
    store.setFloatForKey("f", 2.5f);
    store.setStringForKey("s", "1");
    // No conversion is attempted between types: the bool true is not read as 1, the int 7 is not
    // widened to a float, and the string "1" is not taken as true. Each default differs from what
    // a conversion would give.
    EXPECT_EQ(store.getIntegerForKey("b", -1), -1);
    EXPECT_EQ(store.getFloatForKey("i", -1.0f), -1.0f);
    EXPECT_EQ(store.getIntegerForKey("f", -1), -1);
    EXPECT_FALSE(store.getBoolForKey("s", false));
    EXPECT_EQ(store.getStringForKey("i", "d"), "d");
    EXPECT_EQ(store.getIntegerForKey("absent", 42), 42);

    // Rewriting with another type replaces the type too.
    store.setIntegerForKey("b", 3);
    EXPECT_EQ(store.getIntegerForKey("b"), 3);
    EXPECT_TRUE(store.getBoolForKey("b", true));
}

TEST_F(SettingsStoreTest, FileIsReadableJsonInTheGivenFolder) {
    SettingsStore store(file());
    store.setFloatForKey("AdScaleRatio", 1.0f);
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    ASSERT_TRUE(store.flush());
    auto text = testsupport::readFile(file());
    EXPECT_THAT(text, HasSubstr("\"AdScaleRatio\""));
    EXPECT_THAT(text, HasSubstr("\"Ad_Gravity_Bottom\""));
    // The match is exact, so a temporary file left behind by the flush would fail it.
    EXPECT_THAT(folder.names(), ElementsAre("settings.json"));
}

TEST_F(SettingsStoreTest, UnflushedValuesAreNotOnDisk) {
    {
        SettingsStore store(file());
        store.setIntegerForKey("kept", 1);
        ASSERT_TRUE(store.flush());
        // Set after the flush and still pending when the scope ends, so this shows that destroying
        // a store does not save it.
        store.setIntegerForKey("lost", 2);
    }
    SettingsStore store(file());
    EXPECT_TRUE(store.hasKey("kept"));
    EXPECT_FALSE(store.hasKey("lost"));
}

TEST_F(SettingsStoreTest, ObserverSeesEverySetAsTextAndEveryFlush) {
    SettingsStore store(file());
    std::vector<std::string> trace;
    // The first callback receives each value as text whatever its type, so the expected trace has
    // 1 for 1.0f, 0.5 for 0.5f and false for a bool. The second receives the outcome of the flush.
    store.setObserver({[&](const std::string& key, const std::string& value) {
                           trace.push_back("store " + key + "=" + value);
                       },
                       [&](bool written) { trace.push_back(written ? "flush" : "flush failed"); }});
    store.setFloatForKey("Scale_Ratio", 1.0f);
    store.flush();
    store.setBoolForKey("SpineDataFlag_CHARACTER.atlas", false);
    store.setIntegerForKey("SpineResetData", 1000);
    store.setStringForKey("1000", "CHARACTER.atlas");
    store.setFloatForKey("half", 0.5f);
    store.flush();
    EXPECT_THAT(trace, ElementsAre("store Scale_Ratio=1", "flush",
                                   "store SpineDataFlag_CHARACTER.atlas=false", "store SpineResetData=1000",
                                   "store 1000=CHARACTER.atlas", "store half=0.5", "flush"));
}

TEST_F(SettingsStoreTest, TextThatIsNotUtf8IsRefusedWithALogLine) {
    LogCapture log;
    SettingsStore store(file());
    // Three ways to be invalid: a stray 0xFF byte in a key, an overlong two-byte form of '/', and
    // the encoded surrogate U+D800. Each set is dropped with its own log line, and the store can
    // still flush afterwards.
    store.setIntegerForKey("bad\xff", 1);
    store.setStringForKey("good", "\xc0\xaf");
    store.setStringForKey("surrogate", "\xed\xa0\x80");
    EXPECT_TRUE(store.keys().empty());
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(store.flush());
}

TEST_F(SettingsStoreTest, CurrentIsTheInstalledStore) {
    SettingsStore store(file());
    SettingsStore::setCurrent(&store);
    EXPECT_EQ(SettingsStore::current(), &store);
    // Uninstalls the store before it goes out of scope; otherwise the global pointer would dangle
    // into later tests.
    SettingsStore::setCurrent(nullptr);
    EXPECT_EQ(SettingsStore::current(), nullptr);
}

} // namespace
} // namespace engine
