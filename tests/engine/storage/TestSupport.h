/*
 * Supplies the shared tools for tests that touch real files, the engine's log or process-wide
 * settings. The folder and the log capture tie their setup and cleanup to object lifetime, so a
 * test that returns early still restores what it changed. The file helpers work on raw bytes, and
 * the child runner brings a text report back through a pipe.
 */
#pragma once
// Real folders on disk and a captured engine log, for the storage and platform tests.

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine::test {

class TempFolder {
public:
    TempFolder() {
        auto pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
        // mkdtemp creates the directory and replaces the X characters in place, so it needs the
        // string's writable buffer, and path_ is taken only afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have made the folder read-only; without restoring the owner's rights, its
        // entries could not be deleted.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Lists direct entries only, in no particular order, so callers expecting several names should
    // sort or compare them unordered.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.push_back(entry.path().filename().string());
        return out;
    }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened yields an empty string, the same as an empty file.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogCapture {
public:
    LogCapture() {
        // The sink captures `this`, which is why the class cannot be copied. Nested captures must
        // end in reverse order of creation, since each puts back the sink it replaced.
        previous_ = setLogSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy made under the lock, so callers can inspect it while other threads keep
    // logging.
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    LogSink previous_;
};

// Runs `body` in a forked child (for checks that change the process: user, limits) and returns
// what it reported: empty when every check passed.
inline std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        std::string report = body();
        // A pipe write may accept only part of the data: if 4 of 10 bytes go through, the next
        // pass sends the remaining 6 from offset 4.
        for (size_t done = 0; done < report.size();) {
            ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buf[4096];
    // Reads until end of file, which comes only once every write end is closed, hence the parent
    // closing its own first. Draining before waitpid matters too: a child with a report larger
    // than the pipe's buffer would block while the parent waited for it.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        report.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A crash or early exit must not pass as an empty, successful report. The raw wait status is
    // shown, so on Linux an exit code of 3 appears as 768.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += "child ended abnormally, status " + std::to_string(status);
    return report;
}

} // namespace engine::test
