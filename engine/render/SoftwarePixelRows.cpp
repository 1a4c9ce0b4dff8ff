#include "engine/render/SoftwarePixelRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixel {
namespace {

#if defined(__SSE2__)
// Two pixels a register, each channel (B, G, R, A) in a 16-bit lane; the arithmetic is put()'s,
// lane by lane, and every intermediate fits 16 bits.

// x / 255 truncated (x at most 65535).
inline __m128i divide255Down(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// x / 255 rounded, as divide255() (x at most 255 · 255).
inline __m128i divide255Nearest(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

inline __m128i alphaOfEach(__m128i p) {
    constexpr int kAlpha = _MM_SHUFFLE(3, 3, 3, 3);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, kAlpha), kAlpha);
}

// Blending at alpha 0 or 255 gives the pixel or the texel exactly, so no lane needs put()'s
// early outs.
template <PixelBlend kBlend, bool kTinted> inline __m128i putTwo(__m128i dst, __m128i p, __m128i tint) {
    if constexpr (kTinted) p = divide255Down(_mm_mullo_epi16(p, tint));
    if constexpr (kBlend == PixelBlend::TintedBlend) {
        // Untinted, the texel is as it is (multiplied by 255 and divided by 255).
        const __m128i a = alphaOfEach(p);
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        const __m128i premultiplied = _mm_or_si128(
            _mm_and_si128(alphaLanes, p), _mm_andnot_si128(alphaLanes, divide255Down(_mm_mullo_epi16(p, a))));
        const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
        return _mm_add_epi16(premultiplied, divide255Down(_mm_mullo_epi16(dst, keep)));
    } else if constexpr (kBlend == PixelBlend::Replace) {
        return p;
    } else {
        const __m128i a = alphaOfEach(p);
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        if constexpr (kBlend == PixelBlend::Blend) {
            // The alpha channel blends as a channel whose texel is 255.
            const __m128i src = _mm_or_si128(p, _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
            const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
            return divide255Nearest(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, keep)));
        } else {
            const __m128i added = divide255Down(_mm_add_epi16(_mm_mullo_epi16(p, a), _mm_set1_epi16(127)));
            const __m128i sum = _mm_min_epi16(_mm_add_epi16(dst, added), _mm_set1_epi16(255));
            return _mm_or_si128(_mm_and_si128(alphaLanes, dst), _mm_andnot_si128(alphaLanes, sum));
        }
    }
}
#endif

} // namespace

template <PixelBlend kBlend, bool kTinted>
void putRow(uint32_t* out, const uint32_t* in, int count, Color4B tint) {
    int i = 0;
#if defined(__SSE2__)
    if constexpr (kBlend != PixelBlend::Replace || kTinted) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i tints = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
        for (; i + 4 <= count; i += 4) {
            const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            auto* at = reinterpret_cast<__m128i*>(out + i);
            if constexpr (!kTinted && kBlend == PixelBlend::Blend) {
                // Runs of clear or opaque texels are common: nothing to blend there.
                const __m128i alpha = _mm_srli_epi32(texels, 24);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
                    _mm_storeu_si128(at, texels);
                    continue;
                }
            }
            const __m128i pixels = _mm_loadu_si128(at);
            const __m128i low = putTwo<kBlend, kTinted>(_mm_unpacklo_epi8(pixels, zero),
                                                        _mm_unpacklo_epi8(texels, zero), tints);
            const __m128i high = putTwo<kBlend, kTinted>(_mm_unpackhi_epi8(pixels, zero),
                                                         _mm_unpackhi_epi8(texels, zero), tints);
            _mm_storeu_si128(at, _mm_packus_epi16(low, high));
        }
    }
#endif
    for (; i < count; ++i)
        put<kBlend, kTinted>(out[i], in[i], tint);
}

template void putRow<PixelBlend::Replace, false>(uint32_t*, const uint32_t*, int, Color4B);
template void putRow<PixelBlend::Replace, true>(uint32_t*, const uint32_t*, int, Color4B);
template void putRow<PixelBlend::Blend, false>(uint32_t*, const uint32_t*, int, Color4B);
template void putRow<PixelBlend::Blend, true>(uint32_t*, const uint32_t*, int, Color4B);
template void putRow<PixelBlend::Add, false>(uint32_t*, const uint32_t*, int, Color4B);
template void putRow<PixelBlend::Add, true>(uint32_t*, const uint32_t*, int, Color4B);
template void putRow<PixelBlend::TintedBlend, false>(uint32_t*, const uint32_t*, int, Color4B);
template void putRow<PixelBlend::TintedBlend, true>(uint32_t*, const uint32_t*, int, Color4B);

} // namespace engine::pixel
