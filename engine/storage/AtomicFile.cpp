/*
 * Replaces a file's content through a temporary file beside it, and reads a file whole. The write
 * path runs in a fixed order: write, sync, close, rename, sync the folder. The target name is
 * touched only once the new bytes are on disk. Failures come back as a return value plus a text
 * built from errno.
 */
#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { close(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Close errors matter on write: some file systems report a failed write-back only here.
    bool close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        // Cleared even when the close fails, so the destructor cannot close the same number again
        // after another open has reused it.
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

// Reads errno, so call it straight after the failing call, before any cleanup that could change
// it.
std::string describe(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data: if 4 of 10 bytes go out, the loop continues with
        // the last 6.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error) {
    // A bare file name has an empty parent, which cannot be opened as a folder, so the current one
    // is named instead.
    auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    auto temp = path;
    temp += ".tmp";
    {
        Fd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!file.valid()) {
            error = describe("cannot create", temp);
            return false;
        }
        bool ok = writeAll(file.get(), data);
        // Must come before the rename, or a power cut could leave the new name pointing at data
        // that never reached the disk.
        if (ok) ok = ::fsync(file.get()) == 0;
        if (ok) ok = file.close();
        if (!ok) {
            error = describe("cannot write", temp);
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = describe("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    // Without this the rename itself may not survive a power cut.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid() || ::fsync(dir.get()) != 0) {
        error = describe("cannot sync folder", folder);
        return false;
    }
    return true;
}

// Tells an absent file from an unreadable one, since callers treat only the first as normal. After
// a failure partway, `data` holds the part read so far.
ReadResult readWholeFile(const std::filesystem::path& path, std::string& data, std::string& error) {
    data.clear();
    Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        // ENOTDIR: a path component is a file, so there can be no store there either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::missing;
        error = describe("cannot open", path);
        return ReadResult::failed;
    }
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(file.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = describe("cannot read", path);
            return ReadResult::failed;
        }
        if (n == 0) return ReadResult::ok;
        data.append(buf, static_cast<size_t>(n));
    }
}

} // namespace engine
