/*
 * Maps a blend pair to separate colour and alpha factors, testing the pair's kind from the most
 * specific to the general.
 */
#include "engine/render/gles/GlesBlend.h"

namespace engine {

bool isGlBlendFactor(uint32_t factor) {
    return factor == gl::ZERO || factor == gl::ONE ||
           (factor >= gl::SRC_COLOR && factor <= gl::ONE_MINUS_DST_COLOR);
}

GlesBlendFactors glesBlendFactors(BlendFunc b) {
    if (!isGlBlendFactor(b.src) || !isGlBlendFactor(b.dst)) b = BlendFunc::normal();
    const bool fromAlphaOrOne = b.src == gl::SRC_ALPHA || b.src == gl::ONE;
    // Alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; SRC_ALPHA as alpha factor would give just
    // 0.5.
    if (fromAlphaOrOne && b.dst == gl::ONE_MINUS_SRC_ALPHA)
        return {b.src, b.dst, gl::ONE, gl::ONE_MINUS_SRC_ALPHA};
    const bool additive = fromAlphaOrOne && b.dst == gl::ONE;
    const bool multiplying = b.src == gl::DST_COLOR || (b.src == gl::ZERO && b.dst == gl::SRC_COLOR);
    if (additive || multiplying) return {b.src, b.dst, gl::ZERO, gl::ONE};
    return {b.src, b.dst, b.src, b.dst};
}

} // namespace engine
