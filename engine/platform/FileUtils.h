#pragma once
// Where files are found and written: ordered asset search folders (an override folder before the
// generated assets) and the writable folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* current();
    static void setCurrent(FileUtils* fileUtils);

    void setSearchFolders(std::vector<std::filesystem::path> folders) { searchFolders_ = std::move(folders); }
    void addSearchFolder(std::filesystem::path folder) { searchFolders_.push_back(std::move(folder)); }
    const std::vector<std::filesystem::path>& searchFolders() const { return searchFolders_; }

    // The first search folder holding `name` as a regular file. Names must stay inside the search
    // folders: an absolute name or one with a ".." component is refused with a log line.
    std::optional<std::filesystem::path> fullPathFor(const std::string& name) const;

    void setWritableFolder(std::filesystem::path folder) { writableFolder_ = std::move(folder); }
    const std::filesystem::path& writableFolder() const { return writableFolder_; }

private:
    std::vector<std::filesystem::path> searchFolders_;
    std::filesystem::path writableFolder_;
};

} // namespace engine
