/*
 * Carries the outcome of reading a property list through JSON text and back, whether that outcome
 * was a dictionary or an error. cookPlist writes a format tag plus either "error" or "values";
 * readCookedPlist checks the tag, then looks for the same two keys. Values go out through
 * valueToJson and come in through valueFromJson, so a field or kind added to one needs its
 * counterpart in the other. A single damaged entry fails the whole list, so a caller does not get
 * a partly filled dictionary.
 */
#include "engine/particles/PlistJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

using Json = nlohmann::json;

// The reader compares this for exact equality, so changing it makes texts cooked earlier
// unreadable.
constexpr const char* kFormat = "velmora cooked plist 1";

// These names are part of the stored form: valueFromJson compares against the same literals, so
// renaming one means changing both places.
const char* kindName(PlistValue::Kind kind) {
    switch (kind) {
    case PlistValue::Kind::Number:
        return "number";
    case PlistValue::Kind::Bool:
        return "bool";
    case PlistValue::Kind::String:
        return "string";
    case PlistValue::Kind::Other:
        break;
    }
    return "other";
}

// JSON has no NaN or infinity; the XML reader's strtod accepts them, so they travel as text.
Json numberToJson(double v) {
    if (std::isfinite(v)) return v;
    return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
}

bool numberFromJson(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (!j.is_string()) return false;
    const std::string text = j.get<std::string>();
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "inf" leaves end on the terminator and passes, "12x" stops
    // at the x and fails, and "" fails because end does not move.
    return end != text.c_str() && *end == '\0';
}

// As the JSON writer judges it (it refuses to write anything else).
bool validUtf8(const std::string& s) {
    try {
        (void)Json(s).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// Text that is not UTF-8 (a damaged list) travels byte for byte, each byte as the code point of its
// value, since JSON strings must be UTF-8.
std::string bytesAsCodePoints(const std::string& s) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Two-byte UTF-8 for 0x80 to 0xff: 0xe9 gives 0xc0 | 3 = 0xc3, then 0x80 | 0x29 =
            // 0xa9.
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

std::optional<std::string> codePointsAsBytes(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xc2 || c == 0xc3) && i + 1 < s.size()) {
            // Undoes the two-byte form and steps past its second byte: 0xc3 0xa9 gives (3 << 6) |
            // 0x29 = 0xe9.
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3f));
        } else {
            // Other lead bytes stand for code points above 0xff, which do not fit in one byte; a
            // lead byte at the very end also lands here.
            return std::nullopt;
        }
    }
    return out;
}

Json valueToJson(const PlistValue& v) {
    Json j = {{"element", v.element}, {"kind", kindName(v.kind)}};
    switch (v.kind) {
    case PlistValue::Kind::Number:
        j["number"] = numberToJson(v.number);
        // Stored beside the double because a double is exact only up to 2^53: 9007199254740993
        // would come back as 9007199254740992.
        if (v.integer) j["integer"] = *v.integer;
        break;
    case PlistValue::Kind::Bool:
        j["bool"] = v.boolean;
        break;
    case PlistValue::Kind::String:
        if (validUtf8(v.text))
            j["text"] = v.text;
        else
            j["bytes"] = bytesAsCodePoints(v.text);
        break;
    case PlistValue::Kind::Other:
        break;
    }
    return j;
}

std::optional<PlistValue> valueFromJson(const Json& j) {
    // Each key is tested with contains before it is indexed, here and below, because operator[] on
    // a const json object must not be given a missing key.
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string() || !j.contains("element") ||
        !j["element"].is_string())
        return std::nullopt;
    PlistValue v;
    v.element = j["element"].get<std::string>();
    const std::string kind = j["kind"].get<std::string>();
    if (kind == "number") {
        v.kind = PlistValue::Kind::Number;
        if (!j.contains("number") || !numberFromJson(j["number"], v.number)) return std::nullopt;
        if (j.contains("integer")) {
            if (!j["integer"].is_number_integer()) return std::nullopt;
            v.integer = j["integer"].get<int64_t>();
        }
    } else if (kind == "bool") {
        if (!j.contains("bool") || !j["bool"].is_boolean()) return std::nullopt;
        v.kind = PlistValue::Kind::Bool;
        v.boolean = j["bool"].get<bool>();
        // The cooked form holds no number for a bool, so it is derived here: true gives 1, false
        // gives 0.
        v.number = v.boolean ? 1 : 0;
    } else if (kind == "string") {
        v.kind = PlistValue::Kind::String;
        // valueToJson writes just one of the two keys; "text" is taken unchanged, and "bytes" must
        // go through codePointsAsBytes first.
        if (j.contains("text") && j["text"].is_string()) {
            v.text = j["text"].get<std::string>();
        } else {
            if (!j.contains("bytes") || !j["bytes"].is_string()) return std::nullopt;
            auto bytes = codePointsAsBytes(j["bytes"].get<std::string>());
            if (!bytes) return std::nullopt;
            v.text = std::move(*bytes);
        }
    } else if (kind != "other") {
        return std::nullopt;
    }
    return v;
}

} // namespace

std::string cookPlist(const PlistResult& plist, std::string_view source) {
    Json root = {{"format", kFormat}};
    if (!plist.dict) {
        std::string error = plist.error;
        // Cooked under "a.plist", the error "a.plist: bad tag" is stored as ": bad tag", and the
        // reader puts its own source in front. An error that does not begin with the source is
        // kept whole.
        if (error.compare(0, source.size(), source) == 0) error.erase(0, source.size());
        root["error"] = error;
    } else {
        Json values = Json::object();
        for (const auto& [key, value] : plist.dict->values)
            values[key] = valueToJson(value);
        root["values"] = std::move(values);
    }
    return root.dump(1);
}

PlistResult readCookedPlist(std::string_view json, std::string_view source) {
    PlistResult result;
    // With exceptions off, malformed text parses to a discarded value, which is not an object and
    // so fails the next check.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (!root.is_object() || root.value("format", "") != kFormat) {
        result.error = std::string(source) + ": not a cooked property list";
        return result;
    }
    if (root.contains("error")) {
        result.error = std::string(source) + root.value("error", "");
        return result;
    }
    if (!root.contains("values") || !root["values"].is_object()) {
        result.error = std::string(source) + ": cooked property list without values";
        return result;
    }
    PlistDict dict;
    for (const auto& [key, entry] : root["values"].items()) {
        auto value = valueFromJson(entry);
        if (!value) {
            result.error = std::string(source) + ": cooked key \"" + key + "\" is damaged";
            return result;
        }
        dict.values[key] = std::move(*value);
    }
    // Set only after every entry has been read, so on failure dict stays empty and error is
    // filled.
    result.dict = std::move(dict);
    return result;
}

} // namespace engine
