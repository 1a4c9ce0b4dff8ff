/*
 * Starts a child program with its stdout and stderr joined in one pipe, collects what it prints
 * and waits for it to end. Small owner structs release the descriptors and spawn actions on each
 * return path.
 */
#include "tools/assetgen/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace assetgen {

namespace {

struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
};

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

} // namespace

RunResult run(const std::vector<std::string>& argv) {
    RunResult result;
    if (argv.empty()) return result;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return result;
    Fd read_end{pipe_fds[0]}, write_end{pipe_fds[1]};
    FileActions fa;
    // Input comes from /dev/null, so a program that asks a question gets end of file instead of
    // waiting.
    posix_spawn_file_actions_addopen(&fa.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa.actions, write_end.fd, 1);
    posix_spawn_file_actions_adddup2(&fa.actions, write_end.fd, 2);
    posix_spawn_file_actions_addclose(&fa.actions, read_end.fd);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &fa.actions, nullptr, args.data(), environ) != 0) {
        result.output = "cannot start " + argv[0];
        return result;
    }
    // The parent's copy must go before reading starts, or read() would never report the end. The
    // -1 stops the destructor from closing the number twice.
    close(write_end.fd);
    write_end.fd = -1;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(read_end.fd, buffer, sizeof buffer);
        if (n > 0) {
            // Past 64 KiB the output is still read but dropped, since a full pipe would block the
            // child.
            if (result.output.size() < 65536) result.output.append(buffer, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal follows the shell convention: signal 9 gives 137.
    result.exit_code =
        WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return result;
}

} // namespace assetgen
