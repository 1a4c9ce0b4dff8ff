// Inputs the fuzz targets once failed on (tests/reliability/fuzz-regressions/<target>/), replayed
// through the same checks in the sanitizer build.

#include "fuzz/ReaderChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The keys are the folder names under fuzz-regressions.
const std::map<std::string, std::function<bool(std::string_view)>> kChecks = {
    {"plist", fuzzcheck::plist},       {"atlas", fuzzcheck::atlas},   {"skeleton", fuzzcheck::skeleton},
    {"settings", fuzzcheck::settings}, {"script", fuzzcheck::script}, {"picture", fuzzcheck::picture},
};

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    // An empty file makes this insertion set the stream's fail bit, but str() still gives the
    // empty string, which is a valid input.
    s << in.rdbuf();
    return s.str();
}

TEST(FuzzRegressions, EveryFoundInputPassesItsCheck) {
    const fs::path root = fs::path(VELMORA_SOURCE_DIR) / "tests/reliability/fuzz-regressions";
    int inputs = 0;
    for (const auto& folder : fs::directory_iterator(root)) {
        const std::string target = folder.path().filename().string();
        auto check = kChecks.find(target);
        // Has to stop the test, as check->second on the end iterator is undefined. A stray plain
        // file beside the folders fails here too.
        ASSERT_NE(check, kChecks.end()) << "no fuzz target " << target;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            ++inputs;
            // The temporary string lives until the call returns, so the string_view stays valid.
            EXPECT_TRUE(check->second(contents(file.path()))) << file.path();
        }
    }
    // Without this, an empty folder tree would pass with nothing checked.
    EXPECT_GT(inputs, 0);
}

} // namespace
