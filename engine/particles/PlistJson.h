#pragma once
// Particle lists cooked ahead: what the XML reader made of a list (its values, or its error) as
// JSON, so that a build without an XML library (the browser) reads exactly the same dictionary.
// The native build writes the cooked form (tools/webassets); the browser build reads it.

#include "engine/particles/Plist.h"

#include <string>
#include <string_view>

namespace engine {

// The reading of `plist` as JSON. An error is kept without its source name, which the reader
// puts back, so a list cooked under one name reads the same under the name the game loads.
std::string cookPlist(const PlistResult& plist, std::string_view source);

// The cooked text read back; a text that is not a cooked list fails like a damaged XML one.
PlistResult readCookedPlist(std::string_view json, std::string_view source);

} // namespace engine
