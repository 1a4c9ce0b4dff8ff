#include "engine/storage/SettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <random>

namespace engine {
namespace {

using testsupport::TempFolder;

constexpr int kRounds = 200;
constexpr int kPollTimeoutMs = 20000;

std::string keyFor(int round, int step) {
    return "r" + std::to_string(round) + "/s" + std::to_string(step);
}

// Writer: adds one key per step and flushes, then reports the step on the pipe.
[[noreturn]] void writer(const std::filesystem::path& file, int round, int reportFd) {
    SettingsStore store(file);
    store.setStringForKey("filler", std::string(4096, 'f'));
    for (int step = 0;; ++step) {
        store.setIntegerForKey(keyFor(round, step), step);
        if (!store.flush()) ::_exit(2);
        if (::write(reportFd, &step, sizeof step) != sizeof step) ::_exit(3);
    }
}

enum class KillAt { afterReport, whileTemporaryExists };

// Spins (no sleeping) until the writer has its temporary file open, then a few polls more, so the
// kill lands inside the write, the sync or the rename.
void waitForTemporary(const std::filesystem::path& temp, int extraPolls) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code ec;
    while (!std::filesystem::exists(temp, ec) && std::chrono::steady_clock::now() < deadline) {
    }
    for (int i = 0; i < extraPolls; ++i)
        (void)std::filesystem::exists(temp, ec);
}

// Returns the last step the writer confirmed (-1 for none), or -2 if it did not die by the kill.
int runAndKill(const std::filesystem::path& file, int round, int reportsBeforeKill, KillAt at,
               int extraPolls) {
    int fds[2];
    if (::pipe(fds) != 0) return -2;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        writer(file, round, fds[1]);
    }
    ::close(fds[1]);
    auto kill = [&] {
        if (at == KillAt::whileTemporaryExists) waitForTemporary(file.string() + ".tmp", extraPolls);
        ::kill(pid, SIGKILL);
    };
    int last = -1, seen = 0, step = 0;
    if (reportsBeforeKill == 0) kill();
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, kPollTimeoutMs) <= 0) break;
        if (::read(fds[0], &step, sizeof step) != sizeof step) break;
        last = step;
        if (++seen == reportsBeforeKill) kill();
    }
    ::close(fds[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? last : -2;
}

TEST(SettingsCrash, AWriterKilledDuringFlushesLeavesAStoreThatParsesWithEveryConfirmedKey) {
    TempFolder folder;
    auto file = SettingsStore::fileIn(folder.path());
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> reports(0, 3), polls(0, 50);
    std::map<std::string, int> confirmed;
    int tornTemporaries = 0;

    for (int round = 0; round < kRounds; ++round) {
        auto at = round % 4 == 0 ? KillAt::afterReport : KillAt::whileTemporaryExists;
        int last = runAndKill(file, round, reports(rng), at, polls(rng));
        ASSERT_GE(last, -1) << "writer did not die by SIGKILL in round " << round;
        for (int step = 0; step <= last; ++step)
            confirmed[keyFor(round, step)] = step;
        if (std::filesystem::exists(file.string() + ".tmp")) ++tornTemporaries;

        testsupport::LogCapture log;
        SettingsStore store(file);
        ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front();
        for (const auto& [key, step] : confirmed)
            ASSERT_EQ(store.getIntegerForKey(key, -1), step) << key << " lost in round " << round;
    }
    for (const auto& name : folder.names())
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
    // Proves the kills really caught flushes half-way, not only between them.
    EXPECT_GT(tornTemporaries, 0);
    ::testing::Test::RecordProperty("killed_with_temporary", tornTemporaries);
}

} // namespace
} // namespace engine
