#pragma once
// A sprite quad (two triangles over four corners, one colour) placed by rotation, scale and flips
// only, recognised so that the software backend can draw it as one rectangle copy: its triangle
// rasteriser leaves a seam along the shared diagonal and maps large triangles' texels wrongly.

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <array>
#include <optional>
#include <span>

namespace engine {

struct SpriteCopy {
    SDL_Rect source;      // texels
    SDL_Rect destination; // target pixels, before the turn; whole pixels, so no backend truncates
    double angle = 0;     // degrees clockwise about the destination's centre
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color4B color;
};

// The six indices make two triangles over corners 0..3 that share one edge and, between them, use
// all four; `lone0` and `lone1` are the corners off that edge.
bool twoTrianglesOverFour(std::span<const int> indices, int& lone0, int& lone1);

// The copy that draws `vertices` exactly as the triangles would, or nullopt when they are not one
// sprite quad of whole texels without skew. An empty destination means nothing would show.
std::optional<SpriteCopy> spriteCopy(std::span<const Vertex> vertices, std::span<const int> indices,
                                     int textureWidth, int textureHeight);

// An unturned copy split into pieces that each lie inside a width × height target, drawing the same
// pixels: whole texels as placed by the full copy, and at a cut edge the one texel it cuts,
// stretched over the pixels it covers. The software backend would otherwise make a scratch
// picture of the full scaled or flipped size for every copy that crosses an edge. Returns how many
// pieces it wrote; 0 when nothing shows.
int clipToTarget(const SpriteCopy& copy, int width, int height, std::array<SpriteCopy, 9>& pieces);

} // namespace engine
