#pragma once
// Reading the hand-written skeleton fixtures of this folder.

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

} // namespace engine::test
