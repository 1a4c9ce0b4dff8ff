/*
 * Translates GL blend factor pairs into SDL blend modes. customSdlBlendMode() composes a mode only
 * for pairs that isStandard() rejects and whose factors SDL has, while nearestSdlBlendMode()
 * answers for every pair and so can stand in when the other returns SDL_BLENDMODE_INVALID.
 */
#include "engine/render/SdlBlend.h"

#include <optional>

namespace engine {
namespace {

bool isStandard(BlendFunc b) {
    bool normal = (b.src == gl::SRC_ALPHA || b.src == gl::ONE) && b.dst == gl::ONE_MINUS_SRC_ALPHA;
    bool additive = (b.src == gl::SRC_ALPHA || b.src == gl::ONE) && b.dst == gl::ONE;
    // A DST_COLOR source counts whatever the destination factor, matching the first test in
    // nearestSdlBlendMode().
    bool modulate = (b.src == gl::DST_COLOR) || (b.src == gl::ZERO && b.dst == gl::SRC_COLOR);
    return normal || additive || modulate;
}

std::optional<SDL_BlendFactor> sdlFactor(uint32_t f) {
    switch (f) {
    case gl::ZERO:
        return SDL_BLENDFACTOR_ZERO;
    case gl::ONE:
        return SDL_BLENDFACTOR_ONE;
    case gl::SRC_COLOR:
        return SDL_BLENDFACTOR_SRC_COLOR;
    case gl::ONE_MINUS_SRC_COLOR:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case gl::SRC_ALPHA:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case gl::ONE_MINUS_SRC_ALPHA:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case gl::DST_ALPHA:
        return SDL_BLENDFACTOR_DST_ALPHA;
    case gl::ONE_MINUS_DST_ALPHA:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case gl::DST_COLOR:
        return SDL_BLENDFACTOR_DST_COLOR;
    case gl::ONE_MINUS_DST_COLOR:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    default:
        return std::nullopt;
    }
}

} // namespace

SDL_BlendMode nearestSdlBlendMode(BlendFunc b) {
    // Tested before ADD, so DST_COLOR / ONE becomes MOD.
    if (b.src == gl::DST_COLOR || (b.src == gl::ZERO && b.dst == gl::SRC_COLOR)) return SDL_BLENDMODE_MOD;
    if (b.dst == gl::ONE) return SDL_BLENDMODE_ADD;
    // ONE / ZERO is a plain copy; isStandard() does not list it, so customSdlBlendMode() composes
    // it instead.
    if (b.src == gl::ONE && b.dst == gl::ZERO) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

SDL_BlendMode customSdlBlendMode(BlendFunc b) {
    // SRC_ALPHA / ONE stops here, while ONE_MINUS_DST_COLOR / ONE goes on to be composed.
    if (isStandard(b)) return SDL_BLENDMODE_INVALID;
    auto src = sdlFactor(b.src), dst = sdlFactor(b.dst);
    if (!src || !dst) return SDL_BLENDMODE_INVALID;
    // GL applies one factor pair to colour and alpha alike.
    return SDL_ComposeCustomBlendMode(*src, *dst, SDL_BLENDOPERATION_ADD, *src, *dst, SDL_BLENDOPERATION_ADD);
}

} // namespace engine
