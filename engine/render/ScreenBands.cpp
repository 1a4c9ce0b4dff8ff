#include "engine/render/ScreenBands.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Picture edges land on whole points; a little slack keeps a rounded placement a backdrop.
constexpr float kCoverSlack = 2.0f;

bool covers(const Rect& box, Size design) {
    return box.minX() <= kCoverSlack && box.minY() <= kCoverSlack &&
           box.maxX() >= design.width - kCoverSlack && box.maxY() >= design.height - kCoverSlack;
}

bool isCovering(Node& node, const AffineTransform& placement, Size design) {
    auto* sprite = dynamic_cast<Sprite*>(&node);
    if (sprite == nullptr || sprite->getTexture() == nullptr) return false;
    const Size content = sprite->getContentSize();
    return covers(placement.apply(Rect{0, 0, content.width, content.height}), design);
}

// Walks the tree in drawing order, collecting the covering pictures beside the first one.
void collect(Node& node, const AffineTransform& placement, Size design, std::vector<BackdropPart>& out) {
    if (!node.isVisible()) return;
    const auto& kids = node.getChildren();
    size_t i = 0;
    auto child = [&](size_t k) {
        Node& c = *kids[k];
        collect(c, placement * c.nodeToParentTransform(), design, out);
    };
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        child(i);
    if (isCovering(node, placement, design) &&
        (out.empty() || node.getParent() == out.front().picture->getParent()))
        out.push_back({static_cast<Sprite*>(&node), placement});
    for (; i < kids.size(); ++i)
        child(i);
}

// One band: its seam along the design area's edge (design points, and where it shows in target
// pixels) and its far side on the screen's edge.
struct Band {
    Vec2 from, to;               // the seam, design points
    Vec2 inward;                 // unit, into the design area
    std::array<Vec2, 4> corners; // target pixels: seam from, seam to, far to, far from
    bool sideways;               // a band beside the area rather than above or below it
};

// Thinner bands are rounding, not bands.
constexpr float kLeastBand = 0.5f;

std::vector<Band> bandsAround(Size design, Size target, const AffineTransform& designToTarget) {
    const float w = design.width, h = design.height;
    struct Edge {
        Vec2 from, to, inward;
        bool acrossX; // the band runs from the seam to the screen edge at x = `screenEdge`, else y
        float screenEdge;
    };
    const Edge edges[] = {
        {{0, h}, {w, h}, {0, -1}, false, 0},
        {{0, 0}, {w, 0}, {0, 1}, false, target.height},
        {{0, 0}, {0, h}, {1, 0}, true, 0},
        {{w, 0}, {w, h}, {-1, 0}, true, target.width},
    };
    std::vector<Band> bands;
    for (const Edge& e : edges) {
        const Vec2 seamFrom = designToTarget.apply(e.from), seamTo = designToTarget.apply(e.to);
        const float seam = e.acrossX ? seamFrom.x : seamFrom.y;
        if (std::fabs(seam - e.screenEdge) < kLeastBand) continue;
        Vec2 farFrom = seamFrom, farTo = seamTo;
        (e.acrossX ? farFrom.x : farFrom.y) = e.screenEdge;
        (e.acrossX ? farTo.x : farTo.y) = e.screenEdge;
        // Wound as a sprite's quad is: the software backend fills only that way round.
        const Vec2 along = seamTo - seamFrom, out = farFrom - seamFrom;
        if (along.x * out.y - along.y * out.x > 0)
            bands.push_back({e.to, e.from, e.inward, {seamTo, seamFrom, farFrom, farTo}, e.acrossX});
        else
            bands.push_back({e.from, e.to, e.inward, {seamFrom, seamTo, farTo, farFrom}, e.acrossX});
    }
    return bands;
}

// A band shows the backdrop's own edge, from the row a little inside the design area's edge (a line
// drawn along a picture's edge would otherwise fill the band with its dark), so that nothing drawn
// further in shows again.
// Above and below the area that row fades out over kFade points into its mean colour, so that a
// snowflake or a window frame on the edge ends in a short soft streak, not one to the screen's
// edge. The fade is drawn as strips of even opacity: every backend copies those exactly, where a
// textured quad with an opacity gradient comes out darker from SDL's software triangles.
// Beside the area the band runs the whole way: its edge goes from sky to snow, no one colour stands
// for it, and what crosses that edge (a hill's outline) runs on as a level line. There the band is
// the mean of the few rows next to the seam towards the screen's edge, so a lone snowflake softens:
// each tap is one quad whose texture coordinates run from the seam's row to a row further in at the
// far side (an affine map, as every backend draws it); a running mean (tap k at 1/k) blends them.
constexpr float kTapDepths[] = {1.0f, 0.67f, 0.33f, 0.0f};
constexpr float kInset = 5.0f, kDepth = 3.0f, kFade = 40.0f; // design points
constexpr int kFadeStrips = 8;

// The picture's texture coordinates at a design point (clamped to the picture).
Vec2 uvAt(const BackdropPart& part, const AffineTransform& designToLocal, Vec2 design) {
    const Sprite& sprite = *part.picture;
    const Size size = sprite.getContentSize();
    const Vec2 local = designToLocal.apply(design);
    const float u = std::clamp(local.x / size.width, 0.0f, 1.0f);
    const float v = std::clamp(local.y / size.height, 0.0f, 1.0f);
    const Sprite::Corners c = sprite.textureCorners();
    return c.bottomLeft + (c.bottomRight - c.bottomLeft) * u + (c.topLeft - c.bottomLeft) * v;
}

Color4B tinted(Color4B picture, Color4B tint) {
    auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    return {times(picture.r, tint.r), times(picture.g, tint.g), times(picture.b, tint.b),
            times(picture.a, tint.a)};
}

// The mean colour of the picture's row at texture coordinate v; none when the picture has no means.
std::optional<Color4B> rowMeanAt(const Texture& texture, float v) {
    const std::span<const Color4B> means = texture.rowMeans();
    if (means.empty()) return std::nullopt;
    const float last = static_cast<float>(means.size() - 1);
    return means[static_cast<size_t>(std::clamp(v * static_cast<float>(means.size()), 0.0f, last))];
}

// The part of the band from `from` to `to` of its depth (0 the seam, 1 the screen's edge).
std::array<Vec2, 4> slice(const Band& band, float from, float to) {
    const std::array<Vec2, 4>& c = band.corners;
    return {c[0] + (c[3] - c[0]) * from, c[1] + (c[2] - c[1]) * from, c[1] + (c[2] - c[1]) * to,
            c[0] + (c[3] - c[0]) * to};
}

void drawQuad(Renderer& renderer, const Texture* texture, const std::array<Vec2, 4>& corners,
              const std::array<Vec2, 4>& uvs, Color4B colour, bool sideways, BlendFunc blend) {
    std::array<Vertex, 4> quad;
    for (size_t i = 0; i < quad.size(); ++i)
        quad[i] = {corners[i], uvs[i], colour};
    // Started at a far corner, a side band's quad is copied right by the software backend.
    if (sideways) std::rotate(quad.begin(), quad.begin() + 3, quad.end());
    renderer.drawTriangles(texture, quad, kQuadIndices, blend);
}

void drawBand(Renderer& renderer, const BackdropPart& part, const Band& band) {
    const Sprite& sprite = *part.picture;
    const Texture* texture = sprite.getTexture();
    const Size size = sprite.getContentSize();
    if (texture == nullptr || texture->handle() == nullptr || size.width <= 0 || size.height <= 0) return;
    const Color4B colour = sprite.vertexColor();
    if (colour.a == 0) return;
    const BlendFunc blend = sprite.getBlendFunc();
    const AffineTransform designToLocal = part.placement.inverse();
    const Vec2 seamFrom = band.from + band.inward * kInset, seamTo = band.to + band.inward * kInset;
    const Vec2 uvFrom = uvAt(part, designToLocal, seamFrom), uvTo = uvAt(part, designToLocal, seamTo);

    const std::optional<Color4B> mean =
        band.sideways ? std::nullopt : rowMeanAt(*texture, (uvFrom.y + uvTo.y) / 2);
    if (!mean) {
        int k = 1;
        for (float tapDepth : kTapDepths) {
            const Vec2 in = band.inward * (kDepth * tapDepth);
            Color4B c = colour;
            c.a = static_cast<uint8_t>((colour.a + k / 2) / k);
            drawQuad(renderer, texture, band.corners,
                     {uvFrom, uvTo, uvAt(part, designToLocal, seamTo + in),
                      uvAt(part, designToLocal, seamFrom + in)},
                     c, band.sideways, blend);
            ++k;
        }
        return;
    }
    const Color4B plain = tinted(*mean, colour);
    if (plain.a > 0) drawQuad(renderer, nullptr, band.corners, {}, plain, band.sideways, blend);
    const float seamPoints = std::hypot(band.to.x - band.from.x, band.to.y - band.from.y);
    const Vec2 seamPixels = band.corners[1] - band.corners[0],
               depthPixels = band.corners[2] - band.corners[1];
    const float depth = std::hypot(depthPixels.x, depthPixels.y);
    const float fade = seamPoints > 0 ? kFade * std::hypot(seamPixels.x, seamPixels.y) / seamPoints : 0;
    const float reach = depth > 0 ? std::min(1.0f, fade / depth) : 1.0f;
    for (int i = 0; i < kFadeStrips; ++i) {
        Color4B c = colour;
        c.a = static_cast<uint8_t>(colour.a * (kFadeStrips - i) / kFadeStrips);
        drawQuad(renderer, texture, slice(band, reach * i / kFadeStrips, reach * (i + 1) / kFadeStrips),
                 {uvFrom, uvTo, uvTo, uvFrom}, c, band.sideways, blend);
    }
}

void fill(Renderer& renderer, Size target, Color4B colour) {
    const std::array<Vertex, 4> quad{
        Vertex{{0, 0}, {0, 0}, colour}, Vertex{{target.width, 0}, {1, 0}, colour},
        Vertex{{target.width, target.height}, {1, 1}, colour}, Vertex{{0, target.height}, {0, 1}, colour}};
    renderer.drawTriangles(nullptr, quad, kQuadIndices, BlendFunc{gl::ONE, gl::ZERO});
}

} // namespace

std::vector<BackdropPart> findBackdrop(Node& scene, Size design) {
    std::vector<BackdropPart> parts;
    if (!scene.isVisible()) return parts;
    // The root's own transform is left out: only its content is searched.
    for (const auto& kid : scene.getChildren())
        collect(*kid, kid->nodeToParentTransform(), design, parts);
    return parts;
}

void installBackdropBands(Director& director, Color4B plain) {
    Director* d = &director;
    director.setBandPainter([d, plain](Renderer& renderer, Scene& scene, Size target) {
        fill(renderer, target, plain);
        std::vector<BackdropPart> parts;
        // Mid-transition the bands follow whichever scene shows, the incoming one first.
        if (auto* t = dynamic_cast<TransitionScene*>(&scene)) {
            for (Scene* s : {t->getInScene(), t->getOutScene()})
                if (s && parts.empty()) parts = findBackdrop(*s, d->getWinSize());
        } else {
            parts = findBackdrop(scene, d->getWinSize());
        }
        for (const Band& band : bandsAround(d->getWinSize(), target, d->designToTargetTransform(target)))
            for (const BackdropPart& part : parts)
                drawBand(renderer, part, band);
    });
}

} // namespace engine
