/*
 * Gives each test its own scratch directory under the system temporary path. The constructor picks
 * a random name and creates the directory, tests then fill it with copied fixtures or written
 * text, and the destructor deletes the whole tree.
 */
#pragma once
// A temporary folder holding copies of this folder's fixtures, removed at the end of the test.

#include "FixtureFiles.h"

#include <filesystem>
#include <random>
#include <string>

namespace engine::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("velmora-skeleton-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports failure without a filesystem exception, which would end
        // the program if it escaped a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // An empty `as` keeps the fixture's own name. Copying onto an existing name replaces that
    // file.
    void copyFixture(const std::string& name, const std::string& as = {}) {
        std::filesystem::copy_file(fixtureDir() + "/" + name, path_ / (as.empty() ? name : as),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

} // namespace engine::test
