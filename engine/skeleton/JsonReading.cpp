/*
 * Gives the skeleton reader checked access to JSON fields, turning values of the wrong type and
 * malformed colours into FormatError, while absent fields fall back to a default.
 */
#include "engine/skeleton/JsonReading.h"

#include <cstdlib>

namespace engine::skeleton_json {

// One line per distinct note, in the map's alphabetical order; the count is added only from two
// upwards.
std::vector<std::string> SkipNotes::lines() const {
    std::vector<std::string> out;
    for (const auto& [what, count] : counts_)
        out.push_back(count > 1 ? what + " ×" + std::to_string(count) : what);
    return out;
}

// Returns a reference into `obj`, or to a shared null that outlives the call, so the result must
// not be used after `obj` is gone.
const Json& member(const Json& obj, const char* key) {
    static const Json none; // immutable empty value
    if (!obj.is_object()) return none;
    auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

float number(const Json& obj, const char* key, float fallback) {
    const Json& v = member(obj, key);
    // An explicit null in the file counts as absent.
    if (v.is_null()) return fallback;
    if (!v.is_number()) throw FormatError(std::string("\"") + key + "\" is not a number");
    return v.get<float>();
}

std::string text(const Json& obj, const char* key, const std::string& fallback) {
    const Json& v = member(obj, key);
    if (v.is_null()) return fallback;
    if (!v.is_string()) throw FormatError(std::string("\"") + key + "\" is not a string");
    return v.get<std::string>();
}

Color4F hexColor(const std::string& hex) {
    if (hex.size() != 8 && hex.size() != 6) throw FormatError("colour \"" + hex + "\" is not rrggbbaa");
    // Six digits leave alpha at 1. A pair such as "80" becomes 128 / 255, about 0.502.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        std::string byte = hex.substr(i * 2, 2);
        char* end = nullptr;
        long v = std::strtol(byte.c_str(), &end, 16);
        if (*end != '\0') throw FormatError("colour \"" + hex + "\" is not rrggbbaa");
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

} // namespace engine::skeleton_json
