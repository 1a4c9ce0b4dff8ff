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

    friend bool operator==(const PlistValue&, const PlistValue&) = default;
};

struct PlistDict {
    std::map<std::string, PlistValue, std::less<>> values;

    const PlistValue* find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
    friend bool operator==(const PlistDict&, const PlistDict&) = default;
};

struct PlistResult {
    std::optional<PlistDict> dict;
    std::string error; // set when dict is empty
};

// `source` names the text in error messages. In the browser build the lists arrive cooked
// (PlistJson.h) and this reads that form instead of XML.
PlistResult parsePlist(std::string_view xml, std::string_view source);

} // namespace engine
