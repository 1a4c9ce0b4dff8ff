#pragma once
// The round-fade transition's iris: a sprite of the picture "round_fade_iris.png" (empty when the
// picture is missing).

#include "engine/render/Sprite.h"

#include <string>

namespace engine {

class Director;

inline constexpr const char* kRoundFadeIrisPicture = "round_fade_iris.png";

// Makes `director` build its round-fade iris from `picture` through TextureCache::current().
void installRoundFadeIris(Director& director, std::string picture = kRoundFadeIrisPicture);

} // namespace engine
