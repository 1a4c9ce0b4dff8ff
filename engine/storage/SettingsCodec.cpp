/*
 * Turns the settings map into JSON text and back, and checks text for UTF-8. Encoding wraps each
 * value in an object whose single member names its type; decoding accepts only that shape and
 * gives back either the whole map or nothing. Strings must pass the UTF-8 check before they are
 * encoded, because the JSON library throws when it dumps invalid text.
 */
#include "engine/storage/SettingsCodec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

// JSON has no literal for these; without a spelling a NaN would be written as null and the whole
// store would be rejected at the next start.
Json floatJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // Widening to double is exact, so narrowing the number again on reading gives back the same
    // float.
    return static_cast<double>(f);
}

std::optional<float> floatFromJson(const Json& j) {
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (!j.is_string()) return std::nullopt;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<SettingsValue> valueFromJson(const Json& entry) {
    // Exactly one member is allowed, so an entry can never name two types.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    auto only = entry.begin();
    const std::string& type = only.key();
    const Json& j = only.value();
    if (type == "bool" && j.is_boolean()) return SettingsValue(j.get<bool>());
    if (type == "int" && j.is_number_integer()) {
        auto i = j.get<int64_t>();
        // Checked on the unsigned value because the signed read above wraps: 18446744073709551615
        // would become -1 and pass the range test below.
        if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
            return std::nullopt;
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return SettingsValue(static_cast<int>(i));
    }
    // Whole numbers are accepted here too, so a hand-edited {"float": 1} reads as 1.0.
    if (type == "float") {
        if (auto f = floatFromJson(j)) return SettingsValue(*f);
        return std::nullopt;
    }
    if (type == "string" && j.is_string()) return SettingsValue(j.get<std::string>());
    return std::nullopt;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the mask 0x0F,
        // leaving 2; the two continuation bytes then make 0x82 and 0x20AC.
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, values past the Unicode range and surrogates. C0 80 decodes to
        // 0, below the 0x80 minimum for two bytes, so it fails.
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string encodeSettings(const SettingsMap& values) {
    Json root = Json::object();
    for (const auto& [key, value] : values) {
        struct Entry {
            Json operator()(bool b) const { return {{"bool", b}}; }
            Json operator()(int i) const { return {{"int", i}}; }
            Json operator()(float f) const { return {{"float", floatJson(f)}}; }
            Json operator()(const std::string& s) const { return {{"string", s}}; }
        };
        // The visitor's overload follows the stored type, so a bool is never written as an int.
        root[key] = std::visit(Entry{}, value);
    }
    return root.dump(1, '\t') + "\n";
}

std::optional<SettingsMap> decodeSettings(std::string_view text, std::string& error) {
    // With exceptions off, a syntax error yields a discarded value, which the next test catches.
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SettingsMap values;
    for (const auto& [key, entry] : root.items()) {
        auto value = valueFromJson(entry);
        if (!value) {
            // Dumping the key as JSON quotes it and escapes control characters, so the message
            // stays on one line.
            error = "bad value for key " + Json(key).dump();
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

} // namespace engine
