#pragma once
// Named scenes that show one component or screen on its own (velmora-headless --gallery NAME).
// Register from any game source, e.g. at static-initialisation time:
//     static const bool registered = GalleryRegistry::add("hint-layer", [] { return MyGallery::scene(); });
// (the hosts link the whole game library, so such registrations are never dropped by the linker).

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

class GalleryRegistry {
public:
    using Factory = std::function<engine::RefPtr<engine::Scene>()>;

    GalleryRegistry() = delete;

    // Returns true (so that it can initialise a static); a second factory under a name replaces it.
    static bool add(const std::string& name, Factory factory);
    // Null when the name is unknown or the factory makes nothing.
    static engine::RefPtr<engine::Scene> create(const std::string& name);
    // Registered names, sorted.
    static std::vector<std::string> names();
};
