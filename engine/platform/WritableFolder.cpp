/*
 * Chooses the writable folder from the host's setting, the environment or the user database, and
 * creates it. Failures come back as empty results, with prepareWritableFolder doing the logging.
 */
#include "engine/platform/WritableFolder.h"

#include "engine/base/Log.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

std::string homeFromPasswd() {
    std::vector<char> buf(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 and still find no entry, so found is tested as well. pw_dir points
    // into buf, and the returned string copies it before buf is destroyed.
    if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

} // namespace

std::filesystem::path defaultWritableFolder(const EnvLookup& env) {
    // Relative values are invalid by the XDG base-directory rules and ignored.
    std::filesystem::path xdg = env("XDG_DATA_HOME");
    // An unset variable gives an empty path, which is not absolute, so it falls through to HOME
    // just as a relative value does.
    if (xdg.is_absolute()) return xdg / "velmora";
    std::filesystem::path home = env("HOME");
    // An unset or relative HOME is replaced by the user database entry; with HOME=/home/u the
    // result is /home/u/.local/share/velmora.
    if (!home.is_absolute()) home = homeFromPasswd();
    if (home.empty()) return {};
    return home / ".local" / "share" / "velmora";
}

std::optional<std::filesystem::path> prepareWritableFolder(const std::filesystem::path& hostFolder,
                                                           const EnvLookup& env) {
    auto folder = hostFolder.empty() ? defaultWritableFolder(env) : hostFolder;
    if (folder.empty()) {
        log("platform: no writable folder (no home folder known)");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder is not an error for create_directories; the second test confirms that the
    // path really is a directory.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        log("platform: cannot create writable folder %s: %s", folder.c_str(), ec.message().c_str());
        return std::nullopt;
    }
    return folder;
}

} // namespace engine
