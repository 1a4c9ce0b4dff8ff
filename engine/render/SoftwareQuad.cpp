#include "engine/render/SoftwareQuad.h"

#include "engine/render/SdlSpriteCopy.h"
#include "engine/render/SoftwarePixelRows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPixelEps = 1e-2f; // how far the fourth corner may miss the parallelogram
constexpr float kUvEps = 1e-4f;

bool near(Vec2 a, Vec2 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

template <PixelBlend kBlend, bool kTinted>
void fill(const Pixels32& target, const Pixels32& texture, const Parallelogram& q) {
    const float det = q.across.x * q.down.y - q.across.y * q.down.x;
    if (std::fabs(det) < 1e-6f) return;
    // Target pixel → (s, t) in the quad, and (s, t) → texels.
    const float sx = q.down.y / det, sy = -q.down.x / det, tx = -q.across.y / det, ty = q.across.x / det;
    const auto tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    const Vec2 texel0{q.uv.x * tw, q.uv.y * th};
    const Vec2 texelS{q.uvAcross.x * tw, q.uvAcross.y * th}, texelT{q.uvDown.x * tw, q.uvDown.y * th};
    const std::array<Vec2, 4> corners{q.origin, q.origin + q.across, q.origin + q.down,
                                      q.origin + q.across + q.down};
    float top = corners[0].y, bottom = top, left = corners[0].x, right = left;
    for (const Vec2& c : corners) {
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
        left = std::min(left, c.x), right = std::max(right, c.x);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(top))),
              y1 = std::min(target.height - 1, static_cast<int>(std::ceil(bottom)));
    const int x0 = std::max(0, static_cast<int>(std::floor(left))),
              x1 = std::min(target.width - 1, static_cast<int>(std::ceil(right)));
    // Edges on the quad's left or top are inside, those on its right or bottom outside, as for the
    // pixel centres of rectangle copies.
    const bool sFromZero = sx > 0 || (sx == 0 && sy > 0), tFromZero = tx > 0 || (tx == 0 && ty > 0);
    auto inside = [](float v, bool fromZero) { return fromZero ? v >= 0 && v < 1 : v > 0 && v <= 1; };
    for (int y = y0; y <= y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - q.origin.y;
        // (s, t) at x = 0 on this row, then per pixel to the right.
        const float s0 = (0.5f - q.origin.x) * sx + dy * sy, t0 = (0.5f - q.origin.x) * tx + dy * ty;
        // The pixels whose centres are inside: bounds from where s and t cross 0 and 1 on this row,
        // then the ends tested one by one, so that rounding never moves an edge.
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        auto narrow = [&](float v0, float dv) {
            if (dv == 0) return; // the whole row or none of it: the ends' test decides
            float a = -v0 / dv, b = (1 - v0) / dv;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, std::floor(a) - 1), hi = std::min(hi, std::ceil(b) + 1);
        };
        narrow(s0, sx);
        narrow(t0, tx);
        auto covered = [&](int x) {
            const auto fx = static_cast<float>(x);
            return inside(s0 + fx * sx, sFromZero) && inside(t0 + fx * tx, tFromZero);
        };
        int first = static_cast<int>(lo), last = static_cast<int>(hi);
        while (first <= last && !covered(first))
            ++first;
        while (last >= first && !covered(last))
            --last;
        if (first > last) continue;
        // Texel coordinates in 16.16 fixed point, stepped along the row.
        const auto fx = static_cast<float>(first);
        const float s = s0 + fx * sx, t = t0 + fx * tx;
        auto fixed = [](float v) { return static_cast<int64_t>(std::llround(v * 65536.0f)); };
        int64_t u = fixed(texel0.x + s * texelS.x + t * texelT.x),
                v = fixed(texel0.y + s * texelS.y + t * texelT.y);
        const int64_t du = fixed(sx * texelS.x + tx * texelT.x), dv = fixed(sx * texelS.y + tx * texelT.y);
        const int64_t maxU = texture.width - 1, maxV = texture.height - 1;
        uint32_t* out = target.data + static_cast<ptrdiff_t>(y) * target.pitch;
        // Sampled a stretch at a time, then put as a run.
        std::array<uint32_t, 256> texels;
        for (int x = first; x <= last; x += static_cast<int>(texels.size())) {
            const int n = std::min(last + 1 - x, static_cast<int>(texels.size()));
            for (int k = 0; k < n; ++k, u += du, v += dv) {
                const int64_t tu = std::clamp<int64_t>(u >> 16, 0, maxU),
                              tv = std::clamp<int64_t>(v >> 16, 0, maxV);
                texels[static_cast<size_t>(k)] = texture.data[tv * texture.pitch + tu];
            }
            pixel::putRow<kBlend, kTinted>(out + x, texels.data(), n, q.color);
        }
    }
}

} // namespace

std::optional<Parallelogram> parallelogramOf(std::span<const Vertex> corners, std::span<const int> indices) {
    int lone0 = 0, lone1 = 0;
    if (corners.size() != 4 || indices.size() != 6 || !twoTrianglesOverFour(indices, lone0, lone1))
        return std::nullopt;
    int shared[2]{}, n = 0;
    for (int i = 0; i < 4; ++i)
        if (i != lone0 && i != lone1) shared[n++] = i;
    const Vertex& o = corners[static_cast<size_t>(lone0)];
    const Vertex& a = corners[static_cast<size_t>(shared[0])];
    const Vertex& b = corners[static_cast<size_t>(shared[1])];
    const Vertex& far = corners[static_cast<size_t>(lone1)];
    for (const Vertex* v : {&a, &b, &far})
        if (!(v->color == o.color)) return std::nullopt;
    Parallelogram q{o.pos, a.pos - o.pos, b.pos - o.pos, o.uv, a.uv - o.uv, b.uv - o.uv, o.color};
    if (!near(far.pos, q.origin + q.across + q.down, kPixelEps) ||
        !near(far.uv, q.uv + q.uvAcross + q.uvDown, kUvEps))
        return std::nullopt;
    return q;
}

void drawParallelogram(const Pixels32& target, const Pixels32& texture, const Parallelogram& quad,
                       PixelBlend blend) {
    if (!target.data || !texture.data || texture.width <= 0 || texture.height <= 0) return;
    pixel::withBlend(blend, !(quad.color == Color4B{}), [&]<PixelBlend kBlend, bool kTinted>() {
        fill<kBlend, kTinted>(target, texture, quad);
    });
}

} // namespace engine
