// 5,000 sprites (mixed rotation and scale, regions of one atlas) drawn to the offscreen target
// through the engine, and the same quads drawn with SDL_RenderGeometry directly, in one run.
// Prints both frame times and the ratio engine/raw (target ≤ 1.10).

#include "engine/base/Random.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 5000;
constexpr int kWidth = 1024, kHeight = 768;
// The atlas is a 4 × 4 grid: 256 / 64 = 4 cells a side, 16 in all. The division must leave no
// remainder, or the cells no longer fill the atlas.
constexpr int kAtlas = 256, kCell = 64, kCells = kAtlas / kCell;
constexpr int kFrames = 15;

Image makeAtlas() {
    Image img(kAtlas, kAtlas);
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            // Cells count row by row: pixel (130, 70) lies in column 2 of row 1, so in cell 6, and
            // its red is 40 + 6 · 13 = 118. The last cell, 15, reaches 235, which still fits a
            // byte; more cells could overflow it.
            int cell = (y / kCell) * kCells + x / kCell;
            auto v = static_cast<uint8_t>(40 + cell * 13);
            // A soft round picture per cell, so that blending has work to do.
            int dx = x % kCell - kCell / 2, dy = y % kCell - kCell / 2;
            // The test is strict, so a pixel exactly 32 away, such as dx = -32 with dy = 0, is
            // clear. Inside the disc alpha stays below 255, so those pixels mix with what lies
            // beneath.
            uint8_t a = dx * dx + dy * dy < (kCell / 2) * (kCell / 2) ? 230 : 0;
            img.setPixel(x, y, {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(x), a});
        }
    return img;
}

// Takes a copy, so sorting leaves the caller's list alone. The list must not be empty; 15 frames
// give element 7, the middle one, and an even count gives the upper of the two middle values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Returns 1 only when the renderer or the atlas cannot be set up; a missed target or differing
// pixels are printed and leave the exit code at 0.
int main() {
    auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer) return 1;
    auto atlas = makeRef<Texture>("atlas", 0, 0);
    if (!renderer->upload(*atlas, makeAtlas())) return 1;

    seedRandom(20260101);
    auto root = Node::create();
    struct Quad {
        SDL_Vertex v[4];
    };
    std::vector<Quad> quads;
    quads.reserve(kSprites);
    const AffineTransform designToTarget{1, 0, 0, -1, 0, static_cast<float>(kHeight)};
    for (int i = 0; i < kSprites; ++i) {
        // Sprites take the 16 cells in turn: sprite 22 gets cell 6, whose region starts at (128,
        // 64).
        int cell = i % (kCells * kCells);
        Rect region(static_cast<float>((cell % kCells) * kCell), static_cast<float>((cell / kCells) * kCell),
                    kCell, kCell);
        auto sprite = Sprite::createWithTexture(atlas, region);
        float x = random01() * kWidth, y = random01() * kHeight;
        float scale = 0.3f + 0.7f * random01(), rotation = random01() * 360.0f;
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        sprite->setRotation(rotation);
        root->addChild(sprite);

        // The same quad, worked out here once: T(position) · R · S · T(−anchor), then y flipped.
        AffineTransform m = designToTarget * AffineTransform::translation(x, y) *
                            AffineTransform::rotation(rotation) * AffineTransform::scaling(scale, scale) *
                            AffineTransform::translation(-kCell / 2.0f, -kCell / 2.0f);
        // SDL_RenderGeometry takes texture coordinates as fractions of the texture, not pixels:
        // cell 6 gives u from 0.5 to 0.75 and v from 0.25 to 0.5.
        float u0 = region.minX() / kAtlas, u1 = region.maxX() / kAtlas;
        float vTop = region.minY() / kAtlas, vBottom = region.maxY() / kAtlas;
        const Vec2 corners[4] = {{0, 0}, {kCell, 0}, {kCell, kCell}, {0, kCell}};
        // The corners start at the bottom left with y up, while image rows run downwards, so the
        // corners at y = 0 take vBottom. Swapping the two would turn each picture upside down.
        const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
        Quad q{};
        for (int k = 0; k < 4; ++k) {
            Vec2 p = m.apply(corners[k]);
            q.v[k] = SDL_Vertex{{p.x, p.y}, {255, 255, 255, 255}, uv[k]};
        }
        quads.push_back(q);
    }

    SDL_Renderer* sdl = renderer->sdlRenderer();
    auto* sdlAtlas = static_cast<SDL_Texture*>(atlas->handle());
    // Two triangles share the diagonal from 0 to 2. The same six indices serve each quad because
    // its draw call passes just its own four vertices.
    const int indices[6] = {0, 1, 2, 0, 2, 3};

    auto engineFrame = [&] {
        renderer->beginFrame({0, 0, 0, 255});
        root->visit(*renderer, designToTarget);
        renderer->endFrame();
    };
    auto rawFrame = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_SetTextureBlendMode(sdlAtlas, SDL_BLENDMODE_BLEND);
        for (const auto& q : quads)
            SDL_RenderGeometry(sdl, sdlAtlas, q.v, 4, indices, 6);
        // SDL may queue draw calls; flushing issues them inside the timed span instead of leaving
        // their cost to a later call.
        SDL_RenderFlush(sdl);
    };

    // Both paths must draw the same picture, or the comparison means nothing.
    engineFrame();
    auto enginePixels = renderer->readPixels();
    rawFrame();
    auto rawPixels = renderer->readPixels();
    size_t differing = 0;
    if (enginePixels && rawPixels)
        for (size_t i = 0; i < enginePixels->rgba.size(); i += 4)
            if (std::abs(enginePixels->rgba[i] - rawPixels->rgba[i]) > 2 ||
                std::abs(enginePixels->rgba[i + 1] - rawPixels->rgba[i + 1]) > 2)
                ++differing;

    // The pixel check has already run each path once, so work done only on a first draw stays out
    // of these times.
    std::vector<double> engineMs, rawMs;
    for (int f = 0; f < kFrames; ++f) {
        // Alternate so that drift in the machine's speed hits both alike.
        auto t0 = std::chrono::steady_clock::now();
        engineFrame();
        engineMs.push_back(millisSince(t0));
        auto t1 = std::chrono::steady_clock::now();
        rawFrame();
        rawMs.push_back(millisSince(t1));
    }
    // The fastest frame of each is the least disturbed by whatever else the machine runs.
    double engine = *std::min_element(engineMs.begin(), engineMs.end());
    double raw = *std::min_element(rawMs.begin(), rawMs.end());
    double ratio = engine / raw;
    std::printf("render_bench: %d sprites, %dx%d offscreen, %d frames each\n", kSprites, kWidth, kHeight,
                kFrames);
    std::printf("  engine   best %.2f ms/frame, median %.2f\n", engine, median(engineMs));
    std::printf("  raw SDL  best %.2f ms/frame, median %.2f\n", raw, median(rawMs));
    std::printf("  pixels differing between the two: %zu of %d\n", differing, kWidth * kHeight);
    std::printf("  ratio engine/raw %.3f (target <= 1.10): %s\n", ratio, ratio <= 1.10 ? "holds" : "MISSED");
    return 0;
}
