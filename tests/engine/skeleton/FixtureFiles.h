#pragma once
// Reading the hand-written skeleton fixtures of this folder, and copying them into a test's folder.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::test {

inline std::string fixtureDir() {
    return std::string(VELMORA_SOURCE_DIR) + "/tests/engine/skeleton/fixtures";
}

inline std::string fixtureText(const std::string& name) {
    std::ifstream in(fixtureDir() + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void copyFixture(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::copy_file(fixtureDir() + "/" + name, folder / name,
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace engine::test
