#include "engine/render/SdlSpriteCopy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTexelEps = 1e-2f;  // texel bounds closer than this to a whole texel are whole
constexpr float kPixelEps = 1e-2f;  // how far the fourth corner may miss the parallelogram
constexpr float kSkewEps = 1e-4f;   // |cos| of the angle between the picture's axes
constexpr double kDegreeEps = 1e-3; // angles this close to a quarter turn are that turn

bool whole(float v) {
    return std::fabs(v - std::round(v)) <= kTexelEps;
}

// Which of the four texel corners `t` is: bit 0 set on the right, bit 1 at the bottom; -1 if none.
int cornerOf(float tx, float ty, float left, float right, float top, float bottom) {
    int k = 0;
    if (std::fabs(tx - right) <= kTexelEps)
        k |= 1;
    else if (std::fabs(tx - left) > kTexelEps)
        return -1;
    if (std::fabs(ty - bottom) <= kTexelEps)
        k |= 2;
    else if (std::fabs(ty - top) > kTexelEps)
        return -1;
    return k;
}

// A run of texels and the pixels it lands on, along one axis.
struct Span {
    int src = 0, srcLen = 0, dst = 0, dstLen = 0;
};

// Splits one axis of a copy (texels [src, src + srcLen) over pixels [dst, dst + dstLen)) into at
// most three spans inside [0, limit). `mirrored`: the first pixel shows the last texel.
int clipAxis(int src, int srcLen, int dst, int dstLen, int limit, bool mirrored, std::array<Span, 3>& out) {
    const int v0 = std::max(dst, 0), v1 = std::min(dst + dstLen, limit);
    if (v0 >= v1) return 0;
    const double k = static_cast<double>(dstLen) / srcLen;
    // The first pixel at or after texel boundary j (the pixel-centre rule, as for the destination).
    auto edge = [&](int j) { return static_cast<int>(std::ceil(dst + j * k - 0.5)); };
    // Texels [a, b), counted from the first pixel's side, as source texels.
    auto texels = [&](int a, int b) {
        return mirrored ? Span{src + srcLen - b, b - a} : Span{src + a, b - a};
    };
    int n = 0;
    auto add = [&](int a, int b, int p0, int p1) {
        if (b <= a || p1 <= p0) return;
        Span s = texels(a, b);
        s.dst = p0;
        s.dstLen = p1 - p0;
        out[static_cast<size_t>(n++)] = s;
    };
    // j0: the first boundary at or after v0; j1: the last at or before v1.
    int j0 = std::clamp(static_cast<int>(std::floor((v0 - dst) / k)), 0, srcLen);
    while (j0 > 0 && edge(j0 - 1) >= v0)
        --j0;
    while (j0 < srcLen && edge(j0) < v0)
        ++j0;
    int j1 = std::clamp(static_cast<int>(std::ceil((v1 - dst) / k)), 0, srcLen);
    while (j1 < srcLen && edge(j1 + 1) <= v1)
        ++j1;
    while (j1 > 0 && edge(j1) > v1)
        --j1;
    if (j1 < j0) { // the visible pixels lie inside one texel
        add(j1, j1 + 1, v0, v1);
        return n;
    }
    if (j0 > 0) add(j0 - 1, j0, v0, edge(j0));
    add(j0, j1, edge(j0), edge(j1));
    if (j1 < srcLen) add(j1, j1 + 1, edge(j1), v1);
    return n;
}

} // namespace

bool twoTrianglesOverFour(std::span<const int> idx, int& lone0, int& lone1) {
    for (int i : idx)
        if (i < 0 || i > 3) return false;
    auto distinct = [](int a, int b, int c) { return a != b && b != c && a != c; };
    if (!distinct(idx[0], idx[1], idx[2]) || !distinct(idx[3], idx[4], idx[5])) return false;
    auto inFirst = [&](int i) { return i == idx[0] || i == idx[1] || i == idx[2]; };
    auto inSecond = [&](int i) { return i == idx[3] || i == idx[4] || i == idx[5]; };
    lone0 = lone1 = -1;
    for (int k = 0; k < 3; ++k) {
        if (!inSecond(idx[k])) lone0 = idx[k];
        if (!inFirst(idx[3 + k])) lone1 = idx[3 + k];
    }
    int shared = 0;
    for (int k = 0; k < 3; ++k)
        shared += inSecond(idx[k]) ? 1 : 0;
    return shared == 2 && lone0 >= 0 && lone1 >= 0;
}

int clipToTarget(const SpriteCopy& copy, int width, int height, std::array<SpriteCopy, 9>& pieces) {
    const SDL_Rect& s = copy.source;
    const SDL_Rect& d = copy.destination;
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) return 0;
    if (d.x >= 0 && d.y >= 0 && d.x + d.w <= width && d.y + d.h <= height) {
        pieces[0] = copy;
        return 1;
    }
    std::array<Span, 3> xs{}, ys{};
    const int nx = clipAxis(s.x, s.w, d.x, d.w, width, (copy.flip & SDL_FLIP_HORIZONTAL) != 0, xs);
    const int ny = clipAxis(s.y, s.h, d.y, d.h, height, (copy.flip & SDL_FLIP_VERTICAL) != 0, ys);
    int n = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const Span& x = xs[static_cast<size_t>(i)];
            const Span& y = ys[static_cast<size_t>(j)];
            SpriteCopy& piece = pieces[static_cast<size_t>(n++)];
            piece = copy;
            piece.source = {x.src, y.src, x.srcLen, y.srcLen};
            piece.destination = {x.dst, y.dst, x.dstLen, y.dstLen};
        }
    return n;
}

std::optional<SpriteCopy> spriteCopy(std::span<const Vertex> vertices, std::span<const int> indices,
                                     int textureWidth, int textureHeight) {
    if (vertices.size() != 4 || indices.size() != 6 || textureWidth <= 0 || textureHeight <= 0)
        return std::nullopt;
    int lone0 = 0, lone1 = 0;
    if (!twoTrianglesOverFour(indices, lone0, lone1)) return std::nullopt;
    const Color4B color = vertices[0].color;
    std::array<float, 4> tx{}, ty{};
    for (size_t i = 0; i < 4; ++i) {
        if (!(vertices[i].color == color)) return std::nullopt;
        tx[i] = vertices[i].uv.x * static_cast<float>(textureWidth);
        ty[i] = vertices[i].uv.y * static_cast<float>(textureHeight);
    }
    float left = tx[0], right = tx[0], top = ty[0], bottom = ty[0];
    for (size_t i = 1; i < 4; ++i) {
        left = std::fmin(left, tx[i]);
        right = std::fmax(right, tx[i]);
        top = std::fmin(top, ty[i]);
        bottom = std::fmax(bottom, ty[i]);
    }
    if (!whole(left) || !whole(right) || !whole(top) || !whole(bottom)) return std::nullopt;
    SDL_Rect source{static_cast<int>(std::round(left)), static_cast<int>(std::round(top)), 0, 0};
    source.w = static_cast<int>(std::round(right)) - source.x;
    source.h = static_cast<int>(std::round(bottom)) - source.y;
    if (source.w <= 0 || source.h <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.w > textureWidth || source.y + source.h > textureHeight)
        return std::nullopt;

    // Target positions of the picture's top-left, top-right, bottom-left and bottom-right texels.
    std::array<Vec2, 4> at{};
    std::array<int, 4> cornerOfVertex{};
    int seen = 0;
    for (size_t i = 0; i < 4; ++i) {
        int k = cornerOf(tx[i], ty[i], left, right, top, bottom);
        if (k < 0 || (seen & (1 << k))) return std::nullopt;
        seen |= 1 << k;
        cornerOfVertex[i] = k;
        at[static_cast<size_t>(k)] = vertices[i].pos;
    }
    // The triangles' shared edge must be a diagonal, or they overlap instead of covering the quad.
    if ((cornerOfVertex[static_cast<size_t>(lone0)] ^ cornerOfVertex[static_cast<size_t>(lone1)]) != 3)
        return std::nullopt;

    const Vec2 ex = at[1] - at[0], ey = at[2] - at[0];
    const Vec2 miss = at[3] - (at[0] + ex + ey);
    if (std::fabs(miss.x) > kPixelEps || std::fabs(miss.y) > kPixelEps) return std::nullopt;
    const float width = std::hypot(ex.x, ex.y), height = std::hypot(ey.x, ey.y);
    if (width < 1e-3f || height < 1e-3f) return std::nullopt;
    if (std::fabs(ex.x * ey.x + ex.y * ey.y) > kSkewEps * width * height) return std::nullopt;

    SpriteCopy copy;
    copy.source = source;
    copy.color = color;
    // Target y runs down, so an unmirrored picture has a positive cross product. A mirrored one is
    // flipped horizontally first; SDL then turns it clockwise.
    const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0;
    const Vec2 across = mirrored ? -ex : ex;
    copy.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    double angle =
        std::atan2(static_cast<double>(across.y), static_cast<double>(across.x)) * 180.0 / std::numbers::pi;
    if (angle < 0) angle += 360.0;
    const double quarter = std::round(angle / 90.0);
    if (std::fabs(angle - quarter * 90.0) < kDegreeEps) angle = std::fmod(quarter * 90.0, 360.0);
    if (angle == 180.0) { // a half turn is both flips, which the plain copy does without turning
        angle = 0;
        copy.flip = static_cast<SDL_RendererFlip>(copy.flip ^ (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    }
    copy.angle = angle;

    // Whole pixels: those whose centres the triangles would cover (left and top edges included).
    const Vec2 centre = at[0] + (ex + ey) * 0.5f;
    auto edge = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    const int x0 = edge(centre.x - width / 2), x1 = edge(centre.x + width / 2);
    const int y0 = edge(centre.y - height / 2), y1 = edge(centre.y + height / 2);
    copy.destination = {x0, y0, x1 - x0, y1 - y0};
    return copy;
}

} // namespace engine
