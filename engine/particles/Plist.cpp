/*
 * Reads the top-level dict of an XML property list into typed values. parsePlist() walks the keys,
 * pairs each with the node after it and lets readValue() sort that by element name and parse it.
 * The first fault ends the work with a message naming the source, and the dict is handed over only
 * when the whole list has been read.
 */
#include "engine/particles/Plist.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

bool parseNumber(const char* text, double& out) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    if (*text == '\0') { // an empty element counts as 0
        out = 0;
        return true;
    }
    char* end = nullptr;
    out = std::strtod(text, &end);
    // Text with no number at its start, such as "abc", leaves end where it began. Trailing blanks
    // are allowed but other text isn't, so "12px" fails below.
    if (end == text) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    return *end == '\0';
}

// Decimal digits with an optional sign and surrounding blanks, within int64.
std::optional<int64_t> parseWhole(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return 0; // empty counts as 0, as for other numbers
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // from_chars doesn't accept a leading plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" stops at the point and a value beyond int64 sets ec; both give null.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<PlistValue> readValue(const pugi::xml_node& node, std::string& error) {
    PlistValue v;
    v.element = node.name();
    const char* name = node.name();
    if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
        v.kind = PlistValue::Kind::Number;
        if (!parseNumber(node.child_value(), v.number)) {
            error = std::string("<") + name + "> holds \"" + node.child_value() + "\", not a number";
            return std::nullopt;
        }
        // The whole value stays null for text such as "12.5"; that is no error, because number
        // already holds the value as a double.
        if (name[0] == 'i') v.integer = parseWhole(node.child_value());
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        v.kind = PlistValue::Kind::Bool;
        v.boolean = name[0] == 't';
        v.number = v.boolean ? 1 : 0;
    } else if (std::strcmp(name, "string") == 0) {
        v.kind = PlistValue::Kind::String;
        v.text = node.child_value();
    } else {
        // Nested dicts, arrays and the like are accepted unread, so they matter only if someone
        // asks for that key.
        v.kind = PlistValue::Kind::Other;
    }
    return v;
}

} // namespace

PlistResult parsePlist(std::string_view xml, std::string_view source) {
    PlistResult result;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        result.error = std::string(source) + ": not a readable XML property list (" + parsed.description() +
                       " at byte " + std::to_string(parsed.offset) + ")";
        return result;
    }
    pugi::xml_node root = doc.child("plist");
    pugi::xml_node dict = root ? root.child("dict") : doc.child("dict");
    if (!dict) {
        result.error = std::string(source) + ": no top-level <dict>";
        return result;
    }
    PlistDict out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        // Without this check, a key lacking its value would take the next key element as one.
        if (!value || std::strcmp(value.name(), "key") == 0) {
            result.error = std::string(source) + ": key \"" + key.child_value() + "\" has no value";
            return result;
        }
        std::string error;
        auto v = readValue(value, error);
        if (!v) {
            result.error = std::string(source) + ": key \"" + key.child_value() + "\": " + error;
            return result;
        }
        // When a key comes twice, the later value wins.
        out.values[key.child_value()] = std::move(*v);
    }
    result.dict = std::move(out);
    return result;
}

} // namespace engine
