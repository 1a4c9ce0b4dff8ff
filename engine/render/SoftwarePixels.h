#pragma once
// 32-bit ARGB pixels and what the software backend's own drawing does to one of them: tint by the
// vertex colour, then replace, blend or add. Every direct drawing path goes through put(), so two
// paths that hand it the same texel leave the same pixel.

#include "engine/base/Math.h"

#include <algorithm>
#include <cstdint>

namespace engine {

struct Pixels32 {
    uint32_t* data = nullptr;
    int width = 0, height = 0;
    int pitch = 0; // in pixels
};

// TintedBlend is SDL's own blend of a colour- or alpha-modulated copy, to the bit, so that such
// copies can be drawn here and still match the ones SDL draws.
enum class PixelBlend { Replace, Blend, Add, TintedBlend };

namespace pixel {

inline uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xff;
}

// x / 255 rounded, in both 16-bit lanes of `x` (each at most 255 · 255).
inline uint32_t divide255(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Texel `p` (alpha 1..254) over pixel `dst`: two channels at a time.
inline uint32_t over(uint32_t dst, uint32_t p) {
    const uint32_t a = p >> 24, keep = 255 - a;
    const uint32_t rb = divide255((p & 0x00ff00ffu) * a + (dst & 0x00ff00ffu) * keep);
    // Alpha as a channel whose texel is 255: a + dstA · (1 - a).
    const uint32_t ag = divide255((0x00ff0000u | ((p >> 8) & 0xffu)) * a + ((dst >> 8) & 0x00ff00ffu) * keep);
    return ag << 8 | rb;
}

inline uint32_t add(uint32_t dst, uint32_t p) {
    const uint32_t a = p >> 24;
    auto sum = [&](int shift) {
        return std::min<uint32_t>(255, channel(dst, shift) + (channel(p, shift) * a + 127) / 255);
    };
    return (dst & 0xff000000u) | sum(16) << 16 | sum(8) << 8 | sum(0);
}

// SDL's arithmetic for a modulated blended copy: the texel modulated, then premultiplied, each
// truncated, then over the pixel, also truncated.
inline uint32_t tintedOver(uint32_t dst, uint32_t p, Color4B m) {
    const uint32_t a = channel(p, 24) * m.a / 255, keep = 255 - a;
    auto mix = [&](int shift, uint32_t modulate) {
        const uint32_t c = channel(p, shift) * modulate / 255 * a / 255;
        return c + keep * channel(dst, shift) / 255;
    };
    return (a + keep * channel(dst, 24) / 255) << 24 | mix(16, m.r) << 16 | mix(8, m.g) << 8 | mix(0, m.b);
}

inline uint32_t tint(uint32_t p, Color4B m) {
    return channel(p, 24) * m.a / 255 << 24 | channel(p, 16) * m.r / 255 << 16 |
           channel(p, 8) * m.g / 255 << 8 | channel(p, 0) * m.b / 255;
}

// Texel `p`, tinted by `m` when kTinted, onto `out`.
template <PixelBlend kBlend, bool kTinted> inline void put(uint32_t& out, uint32_t p, Color4B m) {
    if constexpr (kBlend == PixelBlend::TintedBlend) {
        out = tintedOver(out, p, kTinted ? m : Color4B{});
        return;
    }
    if constexpr (kTinted) p = tint(p, m);
    if constexpr (kBlend == PixelBlend::Replace) {
        out = p;
    } else {
        const uint32_t a = p >> 24;
        if (a == 0) return;
        if constexpr (kBlend == PixelBlend::Blend)
            out = a == 255 ? p : over(out, p);
        else
            out = add(out, p);
    }
}

// Calls f.template operator()<kBlend, kTinted>() for the run-time pair.
template <typename F> inline void withBlend(PixelBlend blend, bool tinted, F&& f) {
    auto pick = [&]<PixelBlend kBlend>() {
        if (tinted)
            f.template operator()<kBlend, true>();
        else
            f.template operator()<kBlend, false>();
    };
    switch (blend) {
    case PixelBlend::Replace:
        pick.template operator()<PixelBlend::Replace>();
        break;
    case PixelBlend::Blend:
        pick.template operator()<PixelBlend::Blend>();
        break;
    case PixelBlend::Add:
        pick.template operator()<PixelBlend::Add>();
        break;
    case PixelBlend::TintedBlend:
        pick.template operator()<PixelBlend::TintedBlend>();
        break;
    }
}

} // namespace pixel
} // namespace engine
