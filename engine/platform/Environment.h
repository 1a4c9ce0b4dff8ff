#pragma once
// Environment lookups go through a function so tests can hand in their own variables.

#include <functional>
#include <string>

namespace engine {

// Value of the variable, or empty when it is unset.
using EnvLookup = std::function<std::string(const char* name)>;

EnvLookup systemEnvironment();

} // namespace engine
