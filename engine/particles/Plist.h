#pragma once
// Reader for the top-level <dict> of an XML property list: scalar values by key.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PlistValue {
    enum class Kind { Number, Bool, String, Other };
    Kind kind = Kind::Other;
    double number = 0;
    std::optional<int64_t> integer; // an <integer> holding a whole number, exactly
    bool boolean = false;
    std::string text;
    std::string element; // XML element name, for error messages
};

struct PlistDict {
    std::map<std::string, PlistValue, std::less<>> values;

    const PlistValue* find(std::string_view key) const;
};

struct PlistResult {
    std::optional<PlistDict> dict;
    std::string error; // set when dict is empty
};

// `source` names the text in error messages.
PlistResult parsePlist(std::string_view xml, std::string_view source);

} // namespace engine
