#pragma once
// The device language as a two-letter code, from the POSIX locale variables.

#include "engine/platform/Environment.h"

#include <string>
#include <string_view>

namespace engine {

// "de_DE.UTF-8" → "de"; "C", "POSIX", empty or anything without a two-letter language → "en".
std::string languageFromLocale(std::string_view locale);

// A non-empty override (a host or test setting) wins; otherwise the first non-empty of LC_ALL,
// LC_MESSAGES and LANG.
std::string deviceLanguage(const std::string& overrideLocale = {},
                           const EnvLookup& env = systemEnvironment());

} // namespace engine
