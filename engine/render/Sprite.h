#pragma once
// A picture on screen. Made from a picture name through the texture cache; a missing or unreadable
// picture gives an empty sprite (zero content size, draws nothing) so that the game goes on.
// Anchor (0.5, 0.5). Content size = the texture rect's size.

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <array>
#include <string>

namespace engine {

class Sprite : public Node {
public:
    // Empty sprite.
    static RefPtr<Sprite> create();
    // Picture through TextureCache::current(); empty when it cannot be had.
    static RefPtr<Sprite> create(const std::string& pictureName);
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture>& texture);
    // `rect` in texture pixels, origin top-left (an atlas region).
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture>& texture, const Rect& rect);

    bool init() override;
    bool initWithTexture(const RefPtr<Texture>& texture, const Rect& rect);

    // Swaps the picture through the cache; the content size follows (zero when it is missing).
    void setTexture(const std::string& pictureName);
    // The whole texture (null: empty).
    void setTexture(const RefPtr<Texture>& texture);
    Texture* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    // The classic names.
    void setFlipX(bool flipped) { setFlippedX(flipped); }
    void setFlipY(bool flipped) { setFlippedY(flipped); }
    bool isFlipX() const { return flippedX_; }
    bool isFlipY() const { return flippedY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // Texture coordinates of the content's lower-left, lower-right, upper-left and upper-right
    // corners, flips applied (what progress timers clip).
    struct Corners {
        Vec2 bottomLeft, bottomRight, topLeft, topRight;
    };
    Corners textureCorners() const;
    // Vertex colour: displayed colour and opacity.
    Color4B vertexColor() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
};

// The two triangles of a quad given as lower-left, lower-right, upper-right, upper-left.
inline constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

} // namespace engine
