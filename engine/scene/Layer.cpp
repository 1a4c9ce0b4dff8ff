/*
 * Builds window-sized layers and draws the solid-colour kind as one untextured quad. LayerColor
 * keeps no colour of its own: its initialisers split the given one into the node's colour, opacity
 * and content size, and draw() joins the displayed values again, so later setters and cascading
 * parents take effect at the next draw. The window size comes from the current director; with
 * none, a plain layer keeps its size and a colour layer made without dimensions gets an empty one.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

RefPtr<Layer> Layer::create() { return createWithInit<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* d = Director::current()) setContentSize(d->getWinSize());
    return true;
}

RefPtr<LayerColor> LayerColor::create() { return createWithInit<LayerColor>(); }

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    RefPtr<LayerColor> l(new LayerColor());
    return l->initWithColor(color) ? l : nullptr;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> l(new LayerColor());
    return l->initWithColor(color, width, height) ? l : nullptr;
}

bool LayerColor::init() { return initWithColor(Color4B{0, 0, 0, 0}); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::current() ? Director::current()->getWinSize() : Size{};
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    Color3B c = getDisplayedColor();
    Color4B col{c.r, c.g, c.b, alpha};
    const Size& s = getContentSize();
    // Corners go round from the node's origin along +x, then +y, so idx cuts the quad along the
    // diagonal between corners 0 and 2.
    Vertex v[4] = {{nodeToTarget.apply(Vec2{0, 0}), {0, 1}, col},
                   {nodeToTarget.apply(Vec2{s.width, 0}), {1, 1}, col},
                   {nodeToTarget.apply(Vec2{s.width, s.height}), {1, 0}, col},
                   {nodeToTarget.apply(Vec2{0, s.height}), {0, 0}, col}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, v, idx, BlendFunc::normal());
}

} // namespace engine
