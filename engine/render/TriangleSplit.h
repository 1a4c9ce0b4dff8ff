#pragma once
// Cuts triangles so that no edge is longer than a limit, for rasterisers that fail on large ones
// (SDL's software renderer can crash on big turned triangles). The pieces keep the original
// triangles' position → texture and colour mapping, so they draw the same picture.

#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace engine {

// Appends to `outVertices`/`outIndices` the triangles of `indices` over `vertices`, halved across
// their longest edge until every edge is at most `maxEdge` long. Triangles naming a vertex that does
// not exist are dropped. Returns false, appending nothing, when no triangle needs cutting.
bool splitLongEdges(std::span<const Vertex> vertices, std::span<const int> indices, float maxEdge,
                    std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

} // namespace engine
