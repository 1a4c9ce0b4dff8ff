#pragma once
// The store's file format: one JSON object, each key mapped to {"<type>": value}, so that every
// value reads back with the type it was written with.

#include "engine/storage/SettingsValue.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using SettingsMap = std::map<std::string, SettingsValue>;

// Keys and string values must be valid UTF-8 to be stored as JSON text.
bool isValidUtf8(std::string_view text);

std::string encodeSettings(const SettingsMap& values);
// Empty result with `error` set when the text is not a complete, well-typed store.
std::optional<SettingsMap> decodeSettings(std::string_view text, std::string& error);

} // namespace engine
