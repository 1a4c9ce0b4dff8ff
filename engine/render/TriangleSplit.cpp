/*
 * Halves triangles recursively and appends the pieces as plain vertex and index lists.
 * splitLongEdges first looks for one valid triangle with an edge over the limit and gives up early
 * if there is none. Otherwise it sends each valid triangle through split, which asks longestEdge
 * where to cut and calls itself on the two halves. Lengths are compared squared, so no square root
 * is needed.
 */
#include "engine/render/TriangleSplit.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

float squaredLength(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The operands widen to int, so 255 + 255 + 1 = 511 does not wrap and gives 255. A half rounds up:
// 10 and 13 give 12.
uint8_t halfway(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a + b + 1) / 2);
}

Vertex midpoint(const Vertex& a, const Vertex& b) {
    return {(a.pos + b.pos) * 0.5f, (a.uv + b.uv) * 0.5f,
            Color4B{halfway(a.color.r, b.color.r), halfway(a.color.g, b.color.g),
                    halfway(a.color.b, b.color.b), halfway(a.color.a, b.color.a)}};
}

// The longest edge runs from corner k to corner k + 1; -1 when every edge is short enough.
int longestEdge(const std::array<Vertex, 3>& t, float limit2) {
    int longest = -1;
    // Starting from the limit with a strict comparison leaves an edge of exactly the limit whole;
    // of equal edges the first wins.
    float most = limit2;
    for (int k = 0; k < 3; ++k) {
        const float l = squaredLength(t[static_cast<size_t>(k)].pos, t[static_cast<size_t>((k + 1) % 3)].pos);
        if (l > most) {
            most = l;
            longest = k;
        }
    }
    return longest;
}

void split(const std::array<Vertex, 3>& t, float limit2, int depth, std::vector<Vertex>& out,
           std::vector<int>& indices) {
    const int k = longestEdge(t, limit2);
    // Depth bounds the work for absurd sizes: 2^24 pieces would already be far beyond any target.
    if (k < 0 || depth >= 24) {
        // Counted from what `out` already holds, so indices stay right when the caller's vectors
        // are not empty. Pieces share no vertices.
        const int base = static_cast<int>(out.size());
        out.insert(out.end(), t.begin(), t.end());
        indices.insert(indices.end(), {base, base + 1, base + 2});
        return;
    }
    // a and b end the long edge and c lies opposite: for k = 2 they are corners 2, 0 and 1.
    const auto a = static_cast<size_t>(k), b = static_cast<size_t>((k + 1) % 3),
               c = static_cast<size_t>((k + 2) % 3);
    const Vertex m = midpoint(t[a], t[b]);
    // Same winding as the original, so culling or fill rules treat the pieces alike.
    split({t[a], m, t[c]}, limit2, depth + 1, out, indices);
    split({m, t[b], t[c]}, limit2, depth + 1, out, indices);
}

} // namespace

bool splitLongEdges(std::span<const Vertex> vertices, std::span<const int> indices, float maxEdge,
                    std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    const float limit2 = maxEdge * maxEdge;
    const size_t n = vertices.size();
    auto corners = [&](size_t t, std::array<Vertex, 3>& out) {
        for (size_t k = 0; k < 3; ++k) {
            const int i = indices[t + k];
            if (i < 0 || static_cast<size_t>(i) >= n) return false;
            out[k] = vertices[static_cast<size_t>(i)];
        }
        return true;
    };
    std::array<Vertex, 3> tri;
    bool needed = false;
    // One long triangle settles it. One or two indices left over at the end are ignored.
    for (size_t t = 0; t + 3 <= indices.size() && !needed; t += 3)
        needed = corners(t, tri) && longestEdge(tri, limit2) >= 0;
    if (!needed) return false;
    // Short triangles are copied too, so the output can stand in for the whole input.
    for (size_t t = 0; t + 3 <= indices.size(); t += 3)
        if (corners(t, tri)) split(tri, limit2, 0, outVertices, outIndices);
    return true;
}

} // namespace engine
