/*
 * Checks where the game's writable data folder is placed and that preparing it creates it. The
 * default is worked out from an injected environment, and a folder given by the host takes its
 * place. Tests that create folders do so inside a temporary one.
 */
#include "engine/platform/WritableFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>
#include <map>

namespace engine {
namespace {

using testsupport::TempFolder;

// Unset variables read as empty strings, so the code under test cannot tell unset from empty.
EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) {
        auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

// XDG_DATA_HOME is used directly, whereas HOME needs ".local/share" added. An empty or relative
// XDG_DATA_HOME counts as unset, and HOME is used.
TEST(WritableFolder, DefaultFollowsXdgDataHomeThenHome) {
    EXPECT_EQ(defaultWritableFolder(fakeEnv({{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/kid"}})),
              "/data/velmora");
    EXPECT_EQ(defaultWritableFolder(fakeEnv({{"HOME", "/home/kid"}})), "/home/kid/.local/share/velmora");
    EXPECT_EQ(defaultWritableFolder(fakeEnv({{"XDG_DATA_HOME", ""}, {"HOME", "/home/kid"}})),
              "/home/kid/.local/share/velmora");
    // A relative XDG_DATA_HOME is not valid and is ignored.
    EXPECT_EQ(defaultWritableFolder(fakeEnv({{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/kid"}})),
              "/home/kid/.local/share/velmora");
}

// The actual path depends on the account running the test, so only its form is checked: absolute
// and ending in the game's folder.
TEST(WritableFolder, WithoutHomeTheAccountsHomeFolderIsUsed) {
    auto folder = defaultWritableFolder(fakeEnv({}));
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(folder.filename(), "velmora");
}

// Two missing levels are created in one go. The xdg folder must not appear, as the default is not
// to be created when the host gives a folder.
TEST(WritableFolder, HostFolderOverridesAndIsCreated) {
    TempFolder temp;
    auto given = temp / "given" / "deeper";
    auto folder = prepareWritableFolder(given, fakeEnv({{"XDG_DATA_HOME", (temp / "xdg").string()}}));
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, given);
    EXPECT_TRUE(std::filesystem::is_directory(given));
    EXPECT_FALSE(std::filesystem::exists(temp / "xdg"));
}

// An empty host path means that none was given, so the default is used.
TEST(WritableFolder, DefaultFolderIsCreatedToo) {
    TempFolder temp;
    auto folder = prepareWritableFolder({}, fakeEnv({{"XDG_DATA_HOME", (temp / "xdg").string()}}));
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, temp / "xdg" / "velmora");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

// The parent is a regular file, so no directory can be made beneath it. The failure shows as an
// empty result and one log line.
TEST(WritableFolder, AFolderThatCannotBeCreatedIsLoggedAndEmpty) {
    TempFolder temp;
    testsupport::writeFile(temp / "file", "x");
    testsupport::LogCapture log;
    EXPECT_FALSE(prepareWritableFolder(temp / "file" / "sub"));
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
} // namespace engine
