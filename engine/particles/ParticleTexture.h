#pragma once
// Finding the picture of a particle list: by name beside the list, then through the texture cache's
// search folders, then the picture embedded in the list.

#include "engine/base/Ref.h"
#include "engine/particles/ParticleConfig.h"

#include <string>

namespace engine {

class Texture;

// `plistPath` is where the list was read. Null (logged) when there is no picture at all.
RefPtr<Texture> loadParticleTexture(const ParticleConfig& config, const std::string& plistPath);

} // namespace engine
