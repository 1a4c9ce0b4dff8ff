#pragma once
// The glBlendFuncSeparate factors for a BlendFunc. Colour takes the pair exactly. Alpha follows the
// software backend, so that a render target ends up with the same coverage: "over" for the normal
// pairs (a + dstA · (1 − a)), kept for additive and multiplying ones, the pair itself for the rest.
// A factor that is no GL blend factor falls back to the normal pair (logged by the caller).

#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

struct GlesBlendFactors {
    uint32_t srcRgb, dstRgb, srcAlpha, dstAlpha;
    constexpr bool operator==(const GlesBlendFactors&) const = default;
};

bool isGlBlendFactor(uint32_t factor);
GlesBlendFactors glesBlendFactors(BlendFunc blend);

} // namespace engine
