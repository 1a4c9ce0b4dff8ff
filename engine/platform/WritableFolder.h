#pragma once
// The folder the game may write to (settings, screenshots).

#include "engine/platform/Environment.h"

#include <filesystem>
#include <optional>

namespace engine {

// $XDG_DATA_HOME/velmora, else ~/.local/share/velmora; empty when no home folder is known.
std::filesystem::path defaultWritableFolder(const EnvLookup& env = systemEnvironment());

// The host's folder when given, else the default; created if missing. Empty (and logged) when it
// cannot be created.
std::optional<std::filesystem::path> prepareWritableFolder(const std::filesystem::path& hostFolder,
                                                           const EnvLookup& env = systemEnvironment());

} // namespace engine
