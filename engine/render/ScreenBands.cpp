#include "engine/render/ScreenBands.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

#include <array>
#include <vector>

namespace engine {

namespace {

// Picture edges land on whole points; a little slack keeps a rounded placement a backdrop.
constexpr float kCoverSlack = 2.0f;

bool covers(const Rect& box, Size design) {
    return box.minX() <= kCoverSlack && box.minY() <= kCoverSlack &&
           box.maxX() >= design.width - kCoverSlack && box.maxY() >= design.height - kCoverSlack;
}

enum class Kind { Other, Covering, Picture };

Kind kindOf(Node& node, const AffineTransform& placement, Size design) {
    auto* sprite = dynamic_cast<Sprite*>(&node);
    if (sprite == nullptr || sprite->getTexture() == nullptr) return Kind::Other;
    const Size content = sprite->getContentSize();
    return covers(placement.apply(Rect{0, 0, content.width, content.height}), design) ? Kind::Covering
                                                                                      : Kind::Picture;
}

// Walks the tree in drawing order; true once the backdrop has ended (a picture that does not cover
// the design area drawn after the first that does).
bool collect(Node& node, const AffineTransform& placement, Size design, std::vector<BackdropPart>& out) {
    if (!node.isVisible()) return false;
    const auto& kids = node.getChildren();
    size_t i = 0;
    auto child = [&](size_t k) {
        Node& c = *kids[k];
        return collect(c, placement * c.nodeToParentTransform(), design, out);
    };
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        if (child(i)) return true;
    switch (kindOf(node, placement, design)) {
    case Kind::Covering:
        out.push_back({static_cast<Sprite*>(&node), placement});
        break;
    case Kind::Picture:
        if (!out.empty()) return true;
        break;
    case Kind::Other:
        break;
    }
    for (; i < kids.size(); ++i)
        if (child(i)) return true;
    return false;
}

void fill(Renderer& renderer, Size target, Color4B colour) {
    const std::array<Vertex, 4> quad{
        Vertex{{0, 0}, {0, 0}, colour}, Vertex{{target.width, 0}, {1, 0}, colour},
        Vertex{{target.width, target.height}, {1, 1}, colour}, Vertex{{0, target.height}, {0, 1}, colour}};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, quad, indices, BlendFunc{gl::ONE, gl::ZERO});
}

} // namespace

std::vector<BackdropPart> findBackdrop(Node& scene, Size design) {
    std::vector<BackdropPart> parts;
    if (!scene.isVisible()) return parts;
    // The root's own transform is left out: only its content is searched.
    for (const auto& kid : scene.getChildren())
        if (collect(*kid, kid->nodeToParentTransform(), design, parts)) break;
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
        const AffineTransform cover = d->designToTargetTransform(target, ResolutionPolicy::NoBorder);
        for (const BackdropPart& part : parts)
            part.picture->draw(renderer, cover * part.placement);
    });
}

} // namespace engine
