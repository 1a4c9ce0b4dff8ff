/*
 * Keeps one process-wide map from name to scene factory, which add fills and create and names
 * read; the map's key order is what sorts the names.
 */
#include "shared/GalleryRegistry.h"

#include <map>

namespace {

// Function-local so that registrations from other static initialisers find it constructed.
std::map<std::string, GalleryRegistry::Factory>& registry() {
    static std::map<std::string, GalleryRegistry::Factory> factories;
    return factories;
}

} // namespace

bool GalleryRegistry::add(const std::string& name, Factory factory) {
    registry()[name] = std::move(factory);
    return true;
}

engine::RefPtr<engine::Scene> GalleryRegistry::create(const std::string& name) {
    auto it = registry().find(name);
    // Calling an empty std::function would throw, so it is answered with null like an unknown
    // name.
    if (it == registry().end() || !it->second) return nullptr;
    return it->second();
}

std::vector<std::string> GalleryRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : registry())
        out.push_back(name);
    return out;
}
