// The browser build reads particle lists cooked to JSON at build time (no XML library there).

#include "engine/particles/Plist.h"
#include "engine/particles/PlistJson.h"

namespace engine {

PlistResult parsePlist(std::string_view text, std::string_view source) {
    return readCookedPlist(text, source);
}

} // namespace engine
