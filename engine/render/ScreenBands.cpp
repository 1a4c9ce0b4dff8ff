#include "engine/render/ScreenBands.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// A band shows the backdrop's own edge: at the seam exactly the row a little inside the design
// area's edge, and towards the screen's edge a mean of the few rows next to it, leaning apart along
// the edge, so that a snowflake or a fold on the edge fades out as soft rays instead of a sharp
// streak, and nothing drawn further in shows again. Each tap is one quad whose texture coordinates
// run from that row at the seam to a row further in at the far side (an affine map, as every
// backend draws it), its far side shifted along the edge by its lean; a running mean (tap k at 1/k)
// blends them. The row starts a little inside: a line drawn along a picture's edge would otherwise
// fill the band with its dark.
struct Tap {
    float depth; // of kDepth
    float lean;  // of kLean
};
constexpr Tap kTaps[] = {{1.0f, 0.0f}, {0.67f, 1.0f}, {0.33f, -1.0f}, {0.0f, 0.33f}};
constexpr float kInset = 5.0f, kDepth = 3.0f, kLean = 24.0f; // design points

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

void drawBand(Renderer& renderer, const BackdropPart& part, const Band& band) {
    const Sprite& sprite = *part.picture;
    const Size size = sprite.getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const Color4B colour = sprite.vertexColor();
    if (colour.a == 0) return;
    const AffineTransform designToLocal = part.placement.inverse();
    const Vec2 seamFrom = band.from + band.inward * kInset, seamTo = band.to + band.inward * kInset;
    const Vec2 seamPixels = band.corners[1] - band.corners[0];
    const float seamLength = std::hypot(band.to.x - band.from.x, band.to.y - band.from.y);
    const Vec2 leanPixels = seamLength > 0 ? seamPixels * (kLean / seamLength) : Vec2{};
    int k = 1;
    for (const Tap& tap : kTaps) {
        const Vec2 in = band.inward * (kDepth * tap.depth);
        const std::array<Vec2, 4> samples{seamFrom, seamTo, seamTo + in, seamFrom + in};
        Color4B c = colour;
        c.a = static_cast<uint8_t>((colour.a + k / 2) / k);
        std::array<Vertex, 4> quad;
        for (size_t i = 0; i < quad.size(); ++i) {
            const Vec2 lean = i >= 2 ? leanPixels * tap.lean : Vec2{};
            quad[i] = {band.corners[i] + lean, uvAt(part, designToLocal, samples[i]), c};
        }
        // Started at a far corner, a side band's quad is copied right by the software backend.
        if (band.sideways) std::rotate(quad.begin(), quad.begin() + 3, quad.end());
        renderer.drawTriangles(sprite.getTexture(), quad, kQuadIndices, sprite.getBlendFunc());
        ++k;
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
