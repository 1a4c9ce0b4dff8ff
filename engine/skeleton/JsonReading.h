#pragma once
// Shared helpers of the skeleton JSON reader: typed field access and the notes of skipped content.

#include "engine/base/Math.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::skeleton_json {

using Json = nlohmann::json;

// A file that cannot be read as a skeleton; caught at the top of the reader.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Version {
    int major = 0;
    int minor = 0;
};

// Counts what was skipped, so that a file logs one line however often it repeats.
class SkipNotes {
public:
    void add(const std::string& what) { ++counts_[what]; }
    std::vector<std::string> lines() const;

private:
    std::map<std::string, int> counts_;
};

float number(const Json& obj, const char* key, float fallback);
std::string text(const Json& obj, const char* key, const std::string& fallback = {});
const Json& member(const Json& obj, const char* key); // null json when absent
// "rrggbbaa" or "rrggbb"; a malformed colour is a format error.
Color4F hexColor(const std::string& hex);

} // namespace engine::skeleton_json
