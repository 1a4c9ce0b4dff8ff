/*
 * Checks how the store behaves when it cannot save: values stay readable in memory, flush reports
 * failure, the log gets one line rather than one per attempt, and the old file keeps its bytes.
 * For each case the parent prepares the folder and records the file, a child process applies the
 * restriction and uses the store, and the parent then compares the file again. A last test,
 * without a child, checks that saving works again once the missing folder appears.
 */
#include "engine/storage/SettingsStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace engine {
namespace {

using testsupport::TempFolder;

// Each case prepares the folder, then the store runs in a child with the case's restriction.
struct UnwritableCase {
    const char* name;
    // Returns the store file to use; may change the folder.
    std::function<std::filesystem::path(const TempFolder&)> prepare;
    // Runs in the child before the store is opened.
    std::function<void()> restrict;
};

void PrintTo(const UnwritableCase& row, std::ostream* out) {
    *out << row.name;
}

// Flushes a file holding old = 1, giving the cases something that a failed save could damage.
std::filesystem::path storeWithOldValue(const TempFolder& folder) {
    auto file = SettingsStore::fileIn(folder.path());
    SettingsStore store(file);
    store.setIntegerForKey("old", 1);
    store.flush();
    return file;
}

// Root ignores folder permissions, so the child gives up root before touching the store.
void dropRoot() {
    if (::geteuid() != 0) return;
    // The group goes first, because after setuid the process would no longer have the right to
    // change it. If either call fails, the child exits rather than run the checks as root.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
}

const UnwritableCase kCases[] = {
    {"read_only_folder",
     [](const TempFolder& folder) {
         // The old value has to be saved before write permission is removed below. Read and
         // execute stay on for others, because a child that gave up root is no longer the folder's
         // owner and still has to load the file.
         auto file = storeWithOldValue(folder);
         std::filesystem::permissions(
             folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
         return file;
     },
     dropRoot},
    {"full_disk", storeWithOldValue,
     [] {
         // A file-size limit fails writes the way a full disk does, and binds root as well.
         std::signal(SIGXFSZ, SIG_IGN);
         // Both the soft and hard limits are 64 bytes, well below the 4096-character value the
         // test stores, so writing the new contents must fail.
         rlimit limit{64, 64};
         ::setrlimit(RLIMIT_FSIZE, &limit);
     }},
    {"folder_is_a_file",
     [](const TempFolder& folder) {
         // A regular file stands where a parent directory is needed, so no file can exist at or be
         // created under the returned path.
         testsupport::writeFile(folder / "plain", "x");
         return folder / "plain" / SettingsStore::kFileName;
     },
     [] {}},
};

class SettingsUnwritableTest : public ::testing::TestWithParam<UnwritableCase> {
protected:
    TempFolder folder;
};

TEST_P(SettingsUnwritableTest, KeepsValuesInMemoryLogsOnceAndLeavesTheOldFile) {
    auto file = GetParam().prepare(folder);
    auto before = testsupport::readFile(file);
    // Dropped privileges and lowered limits cannot be undone in the process, so they are confined
    // to a child. Expectations that failed there would not reach the parent's test result, so
    // failures are collected as text and returned.
    auto report = testsupport::runInChild([&]() -> std::string {
        GetParam().restrict();
        testsupport::LogCapture log;
        SettingsStore store(file);
        std::string failures;
        auto check = [&](bool ok, const char* what) {
            if (!ok) failures += std::string(what) + "; ";
        };
        // An empty `before` means there was no old file, as in folder_is_a_file, and the default 0
        // is expected; the other cases must load 1.
        check(store.getIntegerForKey("old") == (before.empty() ? 0 : 1), "old value loaded");
        store.setStringForKey("new", std::string(4096, 'v'));
        check(!store.flush(), "first flush reports failure");
        store.setIntegerForKey("newer", 3);
        check(!store.flush(), "second flush reports failure");
        check(store.getStringForKey("new").size() == 4096, "value kept in memory");
        check(store.getIntegerForKey("newer") == 3, "later value kept in memory");
        check(log.lines().size() == 1, "exactly one log line");
        return failures;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(testsupport::readFile(file), before);
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp", ec));
}

INSTANTIATE_TEST_SUITE_P(Folders, SettingsUnwritableTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SettingsUnwritable, SavingResumesOnceTheFolderIsWritableAgain) {
    TempFolder folder;
    auto file = folder / "later" / SettingsStore::kFileName;
    testsupport::LogCapture log;
    SettingsStore store(file);
    store.setIntegerForKey("k", 9);
    EXPECT_FALSE(store.flush());
    // Only the folder is created; the key is not set again, so the next flush must still have the
    // value from the failed one pending.
    std::filesystem::create_directory(folder / "later");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(file).getIntegerForKey("k"), 9);
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
} // namespace engine
