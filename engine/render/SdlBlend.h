#pragma once
// GL-style blend factor pairs mapped to SDL blend modes.

#include "engine/render/Renderer.h"

#include <SDL.h>

namespace engine {

// The standard SDL mode nearest to `blend`; every SDL backend, the software one included, has it.
// Textures are straight (not premultiplied) alpha, so ONE / ONE_MINUS_SRC_ALPHA blends as BLEND.
SDL_BlendMode nearestSdlBlendMode(BlendFunc blend);
// An exact custom mode for pairs that no standard mode covers; SDL_BLENDMODE_INVALID otherwise.
SDL_BlendMode customSdlBlendMode(BlendFunc blend);

} // namespace engine
