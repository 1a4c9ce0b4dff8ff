#pragma once
// SDL's software renderer draws a pair of triangles that forms an axis-aligned rectangle as a
// rectangle copy, which cannot mirror a picture on its diagonal (a quarter turn plus one flip): it
// then shows the picture unmirrored. Such batches are drawn one triangle at a time instead.

#include "engine/render/Renderer.h"

#include <span>

namespace engine {

// True when some consecutive pair of triangles covers an axis-aligned rectangle on which the
// texture's u runs vertically (the picture is transposed).
bool hasTransposedRectangle(std::span<const Vertex> vertices, std::span<const int> indices);

} // namespace engine
