#pragma once
// A progress timer of bar type: shows the part of a sprite's picture that the percentage (0–100)
// uncovers. In the sprite's unit square ((0,0) lower-left, (1,1) upper-right) the visible part
// along each axis has length 1 − rate + rate × percentage/100, is centred on the midpoint and is
// pushed back inside the square. So midpoint (0,0) with rate (1,0) grows from the left, (1,y)
// from the right, rate (0,1) with midpoint (x,0) from the bottom and (x,1) from the top. The picture
// is clipped (texture coordinates cut), never squeezed.

#include "engine/render/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    // Null sprite: an empty timer.
    static RefPtr<ProgressTimer> create(const RefPtr<Sprite>& sprite);
    bool initWithSprite(const RefPtr<Sprite>& sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0–100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return rate_; }

    // Content size follows the sprite's.
    void setSprite(const RefPtr<Sprite>& sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    // The visible part of the unit square at the current settings.
    Rect visibleUnitRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

} // namespace engine
