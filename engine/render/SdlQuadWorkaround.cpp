/*
 * Scans an index list for two neighbouring triangles whose corners lie on an upright rectangle
 * while the texture's u follows screen y. Each window of six indices is bounds-checked, then
 * tested for shape, then for uv direction; the first hit ends the scan.
 */
#include "engine/render/SdlQuadWorkaround.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kEps = 1e-3f;

bool same(float a, float b) {
    return std::fabs(a - b) < kEps;
}

// The corners of triangles (a, b, c) and (d, e, f) have two distinct x and two distinct y values.
bool axisAlignedRectangle(const Vertex* const (&v)[6]) {
    float x0 = v[0]->pos.x, y0 = v[0]->pos.y;
    float x1 = x0, y1 = y0;
    for (const Vertex* p : v) {
        // Keeps the last value that differs from the first corner's; a third distinct value fails
        // the second loop.
        if (!same(p->pos.x, x0)) x1 = p->pos.x;
        if (!same(p->pos.y, y0)) y1 = p->pos.y;
    }
    if (same(x0, x1) || same(y0, y1)) return false;
    for (const Vertex* p : v) {
        bool onX = same(p->pos.x, x0) || same(p->pos.x, x1);
        bool onY = same(p->pos.y, y0) || same(p->pos.y, y1);
        if (!onX || !onY) return false;
    }
    return true;
}

// Solves the first triangle's screen → uv mapping: transposed when u changes only along y.
bool uRunsVertically(const Vertex& a, const Vertex& b, const Vertex& c) {
    float e1x = b.pos.x - a.pos.x, e1y = b.pos.y - a.pos.y;
    float e2x = c.pos.x - a.pos.x, e2y = c.pos.y - a.pos.y;
    float det = e1x * e2y - e2x * e1y;
    // det is twice the signed area; a near-zero one would make the divisions below meaningless.
    if (std::fabs(det) < 1e-9f) return false;
    float du1 = b.uv.x - a.uv.x, du2 = c.uv.x - a.uv.x;
    float dv1 = b.uv.y - a.uv.y, dv2 = c.uv.y - a.uv.y;
    // Corners (0,0), (10,0), (0,10) with uv (0,0), (0,1), (1,0) give det 100, dudx and dvdy 0,
    // dudy and dvdx 0.1: transposed.
    float dudx = (du1 * e2y - du2 * e1y) / det;
    float dudy = (du2 * e1x - du1 * e2x) / det;
    float dvdx = (dv1 * e2y - dv2 * e1y) / det;
    float dvdy = (dv2 * e1x - dv1 * e2x) / det;
    return std::fabs(dudx) < 1e-6f && std::fabs(dvdy) < 1e-6f && std::fabs(dudy) > 1e-6f &&
           std::fabs(dvdx) > 1e-6f;
}

} // namespace

bool hasTransposedRectangle(std::span<const Vertex> vertices, std::span<const int> indices) {
    const size_t n = vertices.size();
    // Advances by one triangle, so a pair may start at any of them: nine indices give windows at 0
    // and 3.
    for (size_t t = 0; t + 6 <= indices.size(); t += 3) {
        const Vertex* v[6];
        bool valid = true;
        for (size_t k = 0; k < 6; ++k) {
            int i = indices[t + k];
            if (i < 0 || static_cast<size_t>(i) >= n) {
                valid = false;
                break;
            }
            v[k] = &vertices[static_cast<size_t>(i)];
        }
        if (valid && axisAlignedRectangle(v) && uRunsVertically(*v[0], *v[1], *v[2])) return true;
    }
    return false;
}

} // namespace engine
