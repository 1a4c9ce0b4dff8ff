#pragma once
// One stored setting: the value keeps the type it was written with.

#include <string>
#include <variant>

namespace engine {

using SettingsValue = std::variant<bool, int, float, std::string>;

// The value as the trace shows it: true/false, decimal, shortest round-trip float, raw text.
std::string settingsValueText(const SettingsValue& value);

} // namespace engine
