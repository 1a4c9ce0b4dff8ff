/*
 * Turns a texture, a rectangle of it in texels, two flip flags and the node's colour into four
 * vertices and two triangles for the renderer. Setting a picture stores texture_ first and then
 * goes through setTextureRect(), which keeps rect_ and the node's content size in step. draw()
 * builds the quad afresh from that state on each call, so a changed picture, flip or colour needs
 * no further update.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace engine {

RefPtr<Sprite> Sprite::create() {
    auto sprite = makeRef<Sprite>();
    return sprite->init() ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& pictureName) {
    auto sprite = create();
    if (sprite) sprite->setTexture(pictureName);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture>& texture) {
    // The null test comes before size() is read; a null texture goes on with an empty rectangle.
    Rect rect = texture ? Rect(Vec2{}, texture->size()) : Rect();
    return createWithTexture(texture, rect);
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture>& texture, const Rect& rect) {
    auto sprite = makeRef<Sprite>();
    return sprite->initWithTexture(texture, rect) ? sprite : nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithTexture(const RefPtr<Texture>& texture, const Rect& rect) {
    if (!init()) return false;
    texture_ = texture;
    setTextureRect(texture ? rect : Rect());
    return true;
}

void Sprite::setTexture(const std::string& pictureName) {
    TextureCache* cache = TextureCache::current();
    if (!cache) log("Sprite: no texture cache for picture \"%s\"", pictureName.c_str());
    // Without a cache a null texture is passed on, which empties the sprite and sets its content
    // size to zero.
    setTexture(cache ? cache->addImage(pictureName) : nullptr);
}

void Sprite::setTexture(const RefPtr<Texture>& texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect(Vec2{}, texture->size()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

// Divides the rectangle's edges by the texture's size. In a 256x128 texture, a 64x32 rectangle at
// (64, 32) gives left 0.25, right 0.5, top 0.25, bottom 0.5; flipping X swaps left and right only.
// A zero texture size gives 0 instead of a division by zero.
Sprite::Corners Sprite::textureCorners() const {
    float w = texture_ ? static_cast<float>(texture_->width()) : 0.0f;
    float h = texture_ ? static_cast<float>(texture_->height()) : 0.0f;
    float left = w > 0 ? rect_.minX() / w : 0, right = w > 0 ? rect_.maxX() / w : 0;
    // Texture rows run top first while the content's y runs up.
    float top = h > 0 ? rect_.minY() / h : 0, bottom = h > 0 ? rect_.maxY() / h : 0;
    if (flippedX_) std::swap(left, right);
    if (flippedY_) std::swap(top, bottom);
    return {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
}

Color4B Sprite::vertexColor() const {
    Color3B c = getDisplayedColor();
    return {c.r, c.g, c.b, getDisplayedOpacity()};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!texture_) return;
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    Color4B color = vertexColor();
    if (color.a == 0) return;
    Corners uv = textureCorners();
    // The order must match kQuadIndices, whose triangles 0-1-2 and 0-2-3 share the diagonal from
    // lower-left to upper-right. It differs from the order of the fields in Corners.
    const Vertex quad[4] = {
        {nodeToTarget.apply(Vec2{0, 0}), uv.bottomLeft, color},
        {nodeToTarget.apply(Vec2{size.width, 0}), uv.bottomRight, color},
        {nodeToTarget.apply(Vec2{size.width, size.height}), uv.topRight, color},
        {nodeToTarget.apply(Vec2{0, size.height}), uv.topLeft, color},
    };
    renderer.drawTriangles(texture_.get(), quad, kQuadIndices, blend_);
}

} // namespace engine
