/*
 * Reads the manifest text into a checked list of entries. Loading reads the file whole and hands
 * it to the parser, which goes through the assets in order and stops at the first one that breaks
 * a rule. The manifest is set in the result only after the last asset passes, so a caller sees
 * either a full list or an error message.
 */
#include "tools/assetgen/Manifest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

const char* kind_name(Kind kind) {
    switch (kind) {
    case Kind::Picture:
        return "picture";
    case Kind::Sound:
        return "sound";
    case Kind::Plist:
        return "plist";
    case Kind::Skeleton:
        return "skeleton";
    case Kind::Atlas:
        return "atlas";
    }
    return "?";
}

namespace {

// Compares against kind_name, so each spelling lives in one place; a new kind has to be added both
// to that switch and to this list.
std::optional<Kind> kind_from(const std::string& text) {
    for (Kind k : {Kind::Picture, Kind::Sound, Kind::Plist, Kind::Skeleton, Kind::Atlas})
        if (text == kind_name(k)) return k;
    return std::nullopt;
}

} // namespace

// The pointer leads into `entries`, so it holds only until that vector is changed or destroyed.
const Entry* Manifest::find(const std::string& name) const {
    for (const Entry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

ManifestResult parse_manifest(const std::string& text) {
    ManifestResult result;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // The order matters: each test relies on the ones before it, and indexing \"assets\" on a
    // const or non-object value is not a lookup that can fail quietly.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array()) {
        result.error = "the manifest is not a JSON object with an \"assets\" array";
        return result;
    }
    Manifest manifest;
    std::set<std::string> seen;
    for (const auto& item : doc["assets"]) {
        Entry e;
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            result.error = "an asset without a name";
            return result;
        }
        e.name = item["name"].get<std::string>();
        // A missing kind reads as an empty string, which matches no name and is reported as
        // unknown.
        auto kind = kind_from(item.value("kind", std::string()));
        if (!kind) {
            result.error = e.name + ": unknown kind";
            return result;
        }
        e.kind = *kind;
        e.recipe = item.value("recipe", std::string());
        if (e.recipe.empty()) {
            result.error = e.name + ": no recipe";
            return result;
        }
        if (item.contains("params")) e.params = item["params"];
        e.about = item.value("about", std::string());
        if (e.kind == Kind::Picture) {
            const auto& size = item.value("size", nlohmann::json::array());
            // Length and types are tested before the values are read. [64, 0] passes those tests
            // but is refused because both sides must be positive.
            if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
                !size[1].is_number_integer() || size[0].get<int>() <= 0 || size[1].get<int>() <= 0) {
                result.error = e.name + ": a picture needs \"size\": [width, height]";
                return result;
            }
            e.width = size[0].get<int>();
            e.height = size[1].get<int>();
        }
        // Must run before the entry is moved away below, as it still reads the name.
        if (!seen.insert(e.name).second) {
            result.error = e.name + ": listed twice";
            return result;
        }
        manifest.entries.push_back(std::move(e));
    }
    result.manifest = std::move(manifest);
    return result;
}

ManifestResult load_manifest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read " + path};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse_manifest(buffer.str());
}

} // namespace assetgen
