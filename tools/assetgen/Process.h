#pragma once
// Runs an external program from an argument vector (never through a shell: asset names have spaces).

#include <string>
#include <vector>

namespace assetgen {

struct RunResult {
    int exit_code = -1;
    std::string output; // what the program wrote to stdout and stderr
};

RunResult run(const std::vector<std::string>& argv);

} // namespace assetgen
