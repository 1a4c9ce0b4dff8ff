#include "engine/render/gles/GlesQuadCut.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// a at 0, b at 1, exactly: a piece's outer edges stay where the quad's are.
float along(float a, float b, float f) {
    if (f <= 0) return a;
    if (f >= 1) return b;
    return a + f * (b - a);
}

// The two triangles are the quad cut along one diagonal (they share two opposite corners).
bool coversOnce(std::span<const int> indices, const std::array<int, 4>& cornerOf) {
    if (indices.size() != 6) return false;
    int uses[4] = {0, 0, 0, 0};
    for (int i : indices) {
        if (i < 0 || i > 3) return false;
        ++uses[i];
    }
    for (int t : {0, 3})
        if (indices[t] == indices[t + 1] || indices[t + 1] == indices[t + 2] || indices[t] == indices[t + 2])
            return false;
    // The shared corners are used twice; they must be opposite (their corner numbers differ in both bits).
    int shared[2], n = 0;
    for (int v = 0; v < 4; ++v) {
        if (uses[v] == 0) return false;
        if (uses[v] == 2) shared[n++] = v;
    }
    return n == 2 &&
           (cornerOf[static_cast<size_t>(shared[0])] ^ cornerOf[static_cast<size_t>(shared[1])]) == 3;
}

} // namespace

bool cutQuadByTiles(std::span<const Vertex> vertices, std::span<const int> indices, int width, int height,
                    const AlphaTiles& tiles, std::vector<AlphaTiles::Piece>& scratch,
                    std::vector<QuadPiece>& out) {
    if (vertices.size() != 4 || tiles.empty() || width <= 0 || height <= 0) return false;
    const Color4B color = vertices[0].color;
    float u0 = vertices[0].uv.x, u1 = u0, v0 = vertices[0].uv.y, v1 = v0;
    for (const Vertex& v : vertices) {
        if (!(v.color == color)) return false;
        u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
    }
    if (!(u0 < u1) || !(v0 < v1) || u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return false;
    // Corner number: bit 0 at u1, bit 1 at v1; each vertex at its own corner.
    std::array<int, 4> cornerOf{};
    std::array<const Vertex*, 4> at{};
    for (size_t i = 0; i < 4; ++i) {
        const Vertex& v = vertices[i];
        if ((v.uv.x != u0 && v.uv.x != u1) || (v.uv.y != v0 && v.uv.y != v1)) return false;
        const int corner = (v.uv.x == u1 ? 1 : 0) | (v.uv.y == v1 ? 2 : 0);
        if (at[static_cast<size_t>(corner)]) return false;
        at[static_cast<size_t>(corner)] = &v;
        cornerOf[i] = corner;
    }
    if (!coversOnce(indices, cornerOf)) return false;
    const Vec2 p00 = at[0]->pos, p10 = at[1]->pos, p01 = at[2]->pos, p11 = at[3]->pos;
    // u runs along x and v along y, or the other way round (a quarter turn); never slanted.
    const bool uAlongX = p10.y == p00.y && p01.x == p00.x && p11.x == p10.x && p11.y == p01.y;
    const bool uAlongY = p10.x == p00.x && p01.y == p00.y && p11.y == p10.y && p11.x == p01.x;
    if (!uAlongX && !uAlongY) return false;

    const double left = std::floor(static_cast<double>(u0) * width),
                 top = std::floor(static_cast<double>(v0) * height);
    const TexelRect source{static_cast<int>(left), static_cast<int>(top),
                           static_cast<int>(std::ceil(static_cast<double>(u1) * width) - left),
                           static_cast<int>(std::ceil(static_cast<double>(v1) * height) - top)};
    if (!tiles.pieces(source, scratch)) return false;

    // Where a texel column or row edge lies on the quad, 0 to 1; the source's own edges are the quad's.
    auto fractionU = [&](int x) {
        if (x <= source.x) return 0.0f;
        if (x >= source.x + source.w) return 1.0f;
        return (static_cast<float>(x) / static_cast<float>(width) - u0) / (u1 - u0);
    };
    auto fractionV = [&](int y) {
        if (y <= source.y) return 0.0f;
        if (y >= source.y + source.h) return 1.0f;
        return (static_cast<float>(y) / static_cast<float>(height) - v0) / (v1 - v0);
    };
    auto corner = [&](float fu, float fv) {
        Vertex v;
        v.uv = {along(u0, u1, fu), along(v0, v1, fv)};
        v.pos = uAlongX ? Vec2{along(p00.x, p10.x, fu), along(p00.y, p01.y, fv)}
                        : Vec2{along(p00.x, p01.x, fv), along(p00.y, p10.y, fu)};
        v.color = color;
        return v;
    };
    out.clear();
    for (const AlphaTiles::Piece& piece : scratch) {
        const float a = fractionU(piece.source.x), b = fractionU(piece.source.x + piece.source.w);
        const float c = fractionV(piece.source.y), d = fractionV(piece.source.y + piece.source.h);
        out.push_back({{corner(a, c), corner(b, c), corner(b, d), corner(a, d)},
                       piece.kind == AlphaTiles::Kind::Solid});
    }
    return true;
}

} // namespace engine
