#pragma once
// Cuts a picture's quad into the parts that show something, by the picture's alpha tiles, so that a
// GPU that fills on the processor (llvmpipe, software WebGL) neither samples the clear parts nor
// blends the solid ones. Only what gives the same pixels is cut: a quad whose triangles cover it once,
// whose texture coordinates span a rectangle and whose edges lie along the target's axes (shared
// corners then fall on the same pixels, so no pixel is drawn twice or missed), with one colour.

#include "engine/render/AlphaTiles.h"
#include "engine/render/Renderer.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

struct QuadPiece {
    std::array<Vertex, 4> corners; // around the piece: two triangles 0 1 2 and 0 2 3
    bool solid;                    // every texel it samples is opaque
};

// The parts of the quad (`vertices`, `indices`) over a `width` × `height` texture that are not clear,
// in `out` (replaced; `scratch` is working room). False, with `out` untouched, when the draw is not
// such a quad or cutting would leave it whole and mixed.
bool cutQuadByTiles(std::span<const Vertex> vertices, std::span<const int> indices, int width, int height,
                    const AlphaTiles& tiles, std::vector<AlphaTiles::Piece>& scratch,
                    std::vector<QuadPiece>& out);

} // namespace engine
