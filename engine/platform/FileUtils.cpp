/*
 * Resolves asset names against the ordered search folders and holds the process-wide current
 * FileUtils. The pointer is atomic but not owned: whoever sets it must keep the object alive, and
 * current() gives null until then.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<FileUtils*>& currentFileUtils() {
    static std::atomic<FileUtils*> fileUtils{nullptr};
    return fileUtils;
}

bool staysInside(const std::filesystem::path& name) {
    // Joining a folder with an absolute path would drop the folder, so rooted names are refused
    // before the search.
    if (name.empty() || name.has_root_path()) return false;
    // Compares whole components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : name)
        if (part == "..") return false;
    return true;
}

} // namespace

FileUtils* FileUtils::current() {
    return currentFileUtils().load();
}
void FileUtils::setCurrent(FileUtils* fileUtils) {
    currentFileUtils().store(fileUtils);
}

std::optional<std::filesystem::path> FileUtils::fullPathFor(const std::string& name) const {
    std::filesystem::path relative(name);
    if (!staysInside(relative)) {
        log("files: refused asset name \"%s\"", name.c_str());
        return std::nullopt;
    }
    for (const auto& folder : searchFolders_) {
        auto candidate = folder / relative;
        std::error_code ec;
        // The error_code overload makes a missing or unreadable folder count as not found, and the
        // search goes on to the next one.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

} // namespace engine
