#pragma once
// Runs of texels put onto runs of pixels: the very result of pixel::put on each pixel, computed
// several pixels at a time where the processor has the vector instructions (SSE2 on x86-64), since
// the software backend spends most of a heavy frame in these loops.

#include "engine/render/SoftwarePixels.h"

#include <cstdint>

namespace engine::pixel {

// `count` texels from `in`, tinted by `tint` when kTinted, onto `out`.
template <PixelBlend kBlend, bool kTinted>
void putRow(uint32_t* out, const uint32_t* in, int count, Color4B tint);

} // namespace engine::pixel
