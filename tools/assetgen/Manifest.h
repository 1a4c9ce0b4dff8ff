#pragma once
// The asset manifest (assets/manifest.json): every asset by exact file name, with its kind, its
// size for pictures, the recipe that makes it and the recipe's parameters.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

enum class Kind { Picture, Sound, Plist, Skeleton, Atlas };

struct Entry {
    std::string name;
    Kind kind = Kind::Picture;
    int width = 0, height = 0; // pictures
    std::string recipe;
    nlohmann::json params = nlohmann::json::object();
    std::string about;
};

struct Manifest {
    std::vector<Entry> entries;
    const Entry* find(const std::string& name) const;
};

struct ManifestResult {
    std::optional<Manifest> manifest;
    std::string error;
};

ManifestResult load_manifest(const std::string& path);
ManifestResult parse_manifest(const std::string& text);
const char* kind_name(Kind kind);

} // namespace assetgen
