/*
 * Supplies the lookup backed by the real process environment, returning owned strings so callers
 * do not hold getenv's pointer; unset and empty variables look the same.
 */
#include "engine/platform/Environment.h"

#include <cstdlib>

namespace engine {

EnvLookup systemEnvironment() {
    return [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
}

} // namespace engine
