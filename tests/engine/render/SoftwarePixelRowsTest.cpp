// Rows of pixels drawn several at a time must give put()'s very pixels, and the tinted blend must
// give SDL's own: the software backend draws tinted copies itself on the strength of that.

#include "engine/render/SoftwarePixelRows.h"
#include "engine/render/SdlHandles.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace engine {
namespace {

// Random texels and pixels, the alphas that take early outs mixed in, runs of every length up to a
// few vector widths so that the scalar tail is covered too.
struct Rows {
    std::vector<uint32_t> texels, pixels;
    explicit Rows(size_t count, unsigned seed) : texels(count), pixels(count) {
        std::mt19937 random(seed);
        const uint32_t alphas[] = {0, 1, 127, 254, 255};
        for (size_t i = 0; i < count; ++i) {
            texels[i] = random();
            pixels[i] = random();
            if (i % 3 == 0) texels[i] = (texels[i] & 0xffffffu) | alphas[random() % 5] << 24;
            // Runs of one alpha, as clear and opaque parts of pictures give.
            if (i % 40 < 8) texels[i] = (texels[i] & 0xffffffu) | (i % 80 < 40 ? 0u : 0xff000000u);
        }
    }
};

template <PixelBlend kBlend, bool kTinted> void expectRowsAsPut(const char* name) {
    const Color4B tints[] = {{}, {255, 255, 255, 128}, {200, 10, 255, 255}, {0, 0, 0, 0}, {17, 99, 250, 3}};
    for (const Color4B tint : tints)
        for (int count = 0; count <= 37; ++count) {
            Rows rows(static_cast<size_t>(count) + 400, static_cast<unsigned>(count));
            std::vector<uint32_t> expected = rows.pixels, drawn = rows.pixels;
            for (size_t i = 0; i < expected.size(); ++i)
                pixel::put<kBlend, kTinted>(expected[i], rows.texels[i], tint);
            // One run of `count`, then the rest in one.
            pixel::putRow<kBlend, kTinted>(drawn.data(), rows.texels.data(), count, tint);
            pixel::putRow<kBlend, kTinted>(drawn.data() + count, rows.texels.data() + count,
                                           static_cast<int>(drawn.size()) - count, tint);
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(drawn[i], expected[i])
                    << name << (kTinted ? " tinted" : "") << ", run " << count << ", pixel " << i
                    << ": texel " << std::hex << rows.texels[i] << " onto " << rows.pixels[i];
        }
}

TEST(SoftwarePixelRows, GivePutsPixelsForEveryBlend) {
    expectRowsAsPut<PixelBlend::Replace, false>("replace");
    expectRowsAsPut<PixelBlend::Replace, true>("replace");
    expectRowsAsPut<PixelBlend::Blend, false>("blend");
    expectRowsAsPut<PixelBlend::Blend, true>("blend");
    expectRowsAsPut<PixelBlend::Add, false>("add");
    expectRowsAsPut<PixelBlend::Add, true>("add");
    expectRowsAsPut<PixelBlend::TintedBlend, false>("tinted blend");
    expectRowsAsPut<PixelBlend::TintedBlend, true>("tinted blend");
}

TEST(SoftwarePixelRows, TintedBlendIsSdlsModulatedBlendedCopy) {
    constexpr int kSide = 128;
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(target, nullptr);
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_NE(renderer, nullptr);
    SdlTexturePtr texture(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, kSide, kSide));
    ASSERT_NE(texture, nullptr);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Alpha alone (a cross-fade), colour alone, both.
    const Color4B tints[] = {{255, 255, 255, 128}, {255, 255, 255, 1}, {255, 255, 255, 254},
                             {90, 200, 255, 255},  {10, 250, 77, 60},  {0, 0, 0, 0}};
    unsigned seed = 1;
    for (const Color4B tint : tints) {
        Rows rows(kSide * kSide, seed++);
        SDL_UpdateTexture(texture.get(), nullptr, rows.texels.data(), kSide * 4);
        std::memcpy(target->pixels, rows.pixels.data(), rows.pixels.size() * 4);
        SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture.get(), tint.a);
        ASSERT_EQ(SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr), 0);
        SDL_RenderFlush(renderer.get());
        std::vector<uint32_t> drawn = rows.pixels;
        pixel::putRow<PixelBlend::TintedBlend, true>(drawn.data(), rows.texels.data(), kSide * kSide, tint);
        const auto* sdl = static_cast<const uint32_t*>(target->pixels);
        for (size_t i = 0; i < drawn.size(); ++i)
            ASSERT_EQ(drawn[i], sdl[i])
                << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a)
                << ", pixel " << i << ": texel " << std::hex << rows.texels[i] << " onto " << rows.pixels[i];
    }
}

} // namespace
} // namespace engine
