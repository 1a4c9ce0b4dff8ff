/*
 * Checks how a relative asset name is resolved to a full path through an ordered list of search
 * folders. Each test gets a fresh temporary tree with two search folders and one file lying
 * outside both. The last test covers the process-wide current instance instead.
 */
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testsupport::TempFolder;

class FileUtilsTest : public ::testing::Test {
protected:
    // "folder.png" is a directory with a picture's name, and "outside.png" sits next to the search
    // folders, where a name with ".." could reach it.
    void SetUp() override {
        std::filesystem::create_directories(overrides / "sub");
        std::filesystem::create_directories(generated / "sub");
        std::filesystem::create_directories(generated / "folder.png");
        testsupport::writeFile(overrides / "both.png", "override");
        testsupport::writeFile(generated / "both.png", "generated");
        testsupport::writeFile(generated / "only.mp3", "generated");
        testsupport::writeFile(generated / "sub" / "deep.plist", "generated");
        testsupport::writeFile(temp / "outside.png", "secret");
        files.setSearchFolders({overrides, generated});
    }
    // Must be declared before the two paths below, whose initialisers use it; members are
    // initialised in order of declaration.
    TempFolder temp;
    std::filesystem::path overrides = temp / "overrides";
    std::filesystem::path generated = temp / "generated";
    FileUtils files;
};

TEST_F(FileUtilsTest, FirstFolderHoldingTheFileWins) {
    EXPECT_EQ(files.fullPathFor("both.png"), overrides / "both.png");
    EXPECT_EQ(files.fullPathFor("only.mp3"), generated / "only.mp3");
    EXPECT_EQ(files.fullPathFor("sub/deep.plist"), generated / "sub" / "deep.plist");
}

// A directory does not count as a match, even when its name looks like a picture's.
TEST_F(FileUtilsTest, MissingFilesAndFoldersAreNotFound) {
    EXPECT_EQ(files.fullPathFor("absent.png"), std::nullopt);
    EXPECT_EQ(files.fullPathFor("folder.png"), std::nullopt);
    EXPECT_EQ(files.fullPathFor("sub"), std::nullopt);
}

// outside.png really exists, so an empty result means the name was refused and not merely that
// nothing was found. The second name enters a real subfolder before climbing out.
TEST_F(FileUtilsTest, NamesLeavingTheSearchFoldersAreRefusedWithALogLine) {
    const std::string names[] = {
        "../outside.png", "sub/../../outside.png", "..", (temp / "outside.png").string(), "/etc/passwd", ""};
    for (const auto& name : names) {
        // A new capture for each name makes the count of one hold per name, not for the whole
        // list.
        testsupport::LogCapture log;
        EXPECT_EQ(files.fullPathFor(name), std::nullopt) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
    }
}

// Only a path component that is exactly ".." is refused, not dots within a longer name. The result
// is the folder joined with the name as given, so "./" stays in the path.
TEST_F(FileUtilsTest, DotsInsideNamesAreFine) {
    testsupport::writeFile(generated / "..hidden..png", "x");
    EXPECT_EQ(files.fullPathFor("..hidden..png"), generated / "..hidden..png");
    EXPECT_EQ(files.fullPathFor("./only.mp3"), generated / "./only.mp3");
}

TEST(FileUtils, CurrentIsTheInstalledInstanceAndKeepsTheWritableFolder) {
    FileUtils files;
    files.setWritableFolder("/tmp/velmora-data");
    FileUtils::setCurrent(&files);
    ASSERT_EQ(FileUtils::current(), &files);
    EXPECT_EQ(FileUtils::current()->writableFolder(), "/tmp/velmora-data");
    // The instance is a local object held by address, so it has to be uninstalled before it goes
    // out of scope.
    FileUtils::setCurrent(nullptr);
    EXPECT_EQ(FileUtils::current(), nullptr);
}

} // namespace
} // namespace engine
