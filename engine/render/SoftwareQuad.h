#pragma once
// Textured parallelograms drawn straight into 32-bit ARGB pixels, for the software backend: SDL's
// triangle rasteriser spends about 20 ns on a pixel, and its turned copies build scratch pictures on
// every call, while turned and skewed sprite quads (skeleton regions, particles) are most of what a
// frame draws. A pixel is covered when its centre lies in the quad (left and top edges included, so
// quads sharing an edge neither overlap nor leave a gap) and shows the texel under that centre.

#include "engine/render/Renderer.h"
#include "engine/render/SoftwarePixels.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// The quad as an affine map: corner `origin` plus s·`across` + t·`down` for s, t in [0, 1), showing
// texture coordinates `uv` + s·`uvAcross` + t·`uvDown`.
struct Parallelogram {
    Vec2 origin, across, down;
    Vec2 uv, uvAcross, uvDown;
    Color4B color;
};

// The parallelogram two triangles over four corners make (one colour, sharing a diagonal, both the
// positions and the texture coordinates affine), or nullopt.
std::optional<Parallelogram> parallelogramOf(std::span<const Vertex> corners, std::span<const int> indices);

// Draws `quad` with `texture` (ARGB, modulated by the quad's colour) into `target` (ARGB).
void drawParallelogram(const Pixels32& target, const Pixels32& texture, const Parallelogram& quad,
                       PixelBlend blend);

} // namespace engine
