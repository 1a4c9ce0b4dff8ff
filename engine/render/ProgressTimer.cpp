/*
 * Draws a sprite cut down to the rectangle that the percentage uncovers, as one quad. The setters
 * only store clamped values; draw() asks visibleUnitRect() for the rectangle each time and feeds
 * the same corners to positions and texture coordinates, which is why the picture is cut and not
 * squeezed. Texture, size, colour, opacity and blending are read from the sprite at draw time.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>

namespace engine {
namespace {

// The visible interval on one axis: length 1 − rate + rate·alpha, centred on mid, kept in [0, 1].
std::pair<float, float> visibleSpan(float mid, float rate, float alpha) {
    // With mid 0, rate 1 and alpha 0.25, half is 0.125 and the span −0.125 to 0.125 is shifted to
    // 0 to 0.25. With rate 0 half is 0.5 at any alpha, so the axis stays fully visible.
    float half = ((1.0f - rate) + alpha * rate) * 0.5f;
    float lo = mid - half, hi = mid + half;
    // Moves both ends, so the length is kept. It is at most 1 for rate and alpha in 0 to 1, so the
    // final clamp only has rounding to catch.
    if (lo < 0) {
        hi += -lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
    return {std::clamp(lo, 0.0f, 1.0f), std::clamp(hi, 0.0f, 1.0f)};
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

} // namespace

RefPtr<ProgressTimer> ProgressTimer::create(const RefPtr<Sprite>& sprite) {
    auto timer = makeRef<ProgressTimer>();
    return timer->initWithSprite(sprite) ? timer : nullptr;
}

bool ProgressTimer::initWithSprite(const RefPtr<Sprite>& sprite) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    rate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setSprite(const RefPtr<Sprite>& sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

Rect ProgressTimer::visibleUnitRect() const {
    float alpha = percentage_ / 100.0f;
    auto [x0, x1] = visibleSpan(midpoint_.x, rate_.x, alpha);
    auto [y0, y1] = visibleSpan(midpoint_.y, rate_.y, alpha);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!sprite_ || !sprite_->getTexture()) return;
    Rect unit = visibleUnitRect();
    // Zero percent with a rate of 1 on either axis ends here.
    if (unit.size.width <= 0 || unit.size.height <= 0) return;
    const Size& size = sprite_->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;

    // The timer's own colour and opacity (cascaded) times the sprite's own.
    Color3B mine = getDisplayedColor();
    Color4B sprite{sprite_->getColor().r, sprite_->getColor().g, sprite_->getColor().b,
                   sprite_->getOpacity()};
    // 255 leaves the other factor unchanged; division rounds down, so 128 times 128 gives 64.
    auto mul = [](unsigned a, unsigned b) { return static_cast<uint8_t>(a * b / 255); };
    Color4B color{mul(mine.r, sprite.r), mul(mine.g, sprite.g), mul(mine.b, sprite.b),
                  mul(getDisplayedOpacity(), sprite.a)};
    if (color.a == 0) return;

    Sprite::Corners c = sprite_->textureCorners();
    // Blends along the bottom and top edges by u, then between them by v, so it follows any
    // orientation the four corners have.
    auto uvAt = [&](float u, float v) {
        return lerp(lerp(c.bottomLeft, c.bottomRight, u), lerp(c.topLeft, c.topRight, u), v);
    };
    auto posAt = [&](float u, float v) { return nodeToTarget.apply(Vec2{u * size.width, v * size.height}); };
    const float u0 = unit.minX(), u1 = unit.maxX(), v0 = unit.minY(), v1 = unit.maxY();
    const Vertex quad[4] = {
        {posAt(u0, v0), uvAt(u0, v0), color},
        {posAt(u1, v0), uvAt(u1, v0), color},
        {posAt(u1, v1), uvAt(u1, v1), color},
        {posAt(u0, v1), uvAt(u0, v1), color},
    };
    renderer.drawTriangles(sprite_->getTexture(), quad, kQuadIndices, sprite_->getBlendFunc());
}

} // namespace engine
