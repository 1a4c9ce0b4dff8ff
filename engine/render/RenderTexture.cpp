/*
 * Redirects a renderer into an owned texture and reads the result back. begin() binds the texture
 * and keeps the renderer in drawingWith_, render() visits nodes through the design-to-texture
 * matrix, and end() returns to the renderer's output. The same pointer tells newImage() whether it
 * must bind the texture itself, and stops draw() while a picture is being made.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

RefPtr<RenderTexture> RenderTexture::create(int width, int height, Renderer* renderer) {
    auto rt = makeRef<RenderTexture>();
    return rt->initWithSize(width, height, renderer) ? rt : nullptr;
}

bool RenderTexture::initWithSize(int width, int height, Renderer* renderer) {
    if (!Node::init() || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    explicitRenderer_ = renderer;
    texture_ = makeRef<Texture>("render-texture", width, height);
    // Without a renderer this still succeeds with a texture that has only a size; bindTarget() can
    // make the target at the first begin().
    if (Renderer* r = this->renderer()) {
        if (!r->makeTarget(*texture_, width, height)) return false;
        // A new target holds nothing: transparent.
        if (r->setTarget(texture_.get())) {
            r->clear({0, 0, 0, 0});
            r->setTarget(nullptr);
        }
    }
    sprite_ = Sprite::createWithTexture(texture_);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    return sprite_ != nullptr;
}

Renderer* RenderTexture::renderer() const {
    if (explicitRenderer_) return explicitRenderer_;
    if (Director* d = Director::current(); d && d->getRenderer()) return d->getRenderer();
    if (TextureCache* cache = TextureCache::current()) return cache->renderer();
    return nullptr;
}

Rect RenderTexture::getSourceRect() const {
    if (hasSource_) return source_;
    Vec2 centre{width_ / 2.0f, height_ / 2.0f};
    // For a 1280x720 window and a 200x100 texture the rect starts at (540, 310).
    if (Director* d = Director::current()) centre = {d->getWinSize().width / 2, d->getWinSize().height / 2};
    return {centre.x - width_ / 2.0f, centre.y - height_ / 2.0f, static_cast<float>(width_),
            static_cast<float>(height_)};
}

AffineTransform RenderTexture::sourceToTargetTransform() const {
    Rect src = getSourceRect();
    float sx = src.size.width > 0 ? width_ / src.size.width : 1.0f;
    float sy = src.size.height > 0 ? height_ / src.size.height : 1.0f;
    // The negative y scale turns y-up design space into y-down pixels. A source at (100, 50) of
    // 400x300 on an 800x600 texture has scale 2: its lower-left corner goes to (0, 600) and its
    // upper-right corner (500, 350) to (800, 0).
    return {sx, 0, 0, -sy, -src.minX() * sx, height_ + src.minY() * sy};
}

bool RenderTexture::bindTarget(Renderer& r) {
    // A backend that keeps Renderer's default setTarget() refuses every non-null texture, so both
    // attempts fail and callers get false.
    if (r.setTarget(texture_.get())) return true;
    // Made by another renderer (the surface was re-created): make it again on this one.
    return r.makeTarget(*texture_, width_, height_) && r.setTarget(texture_.get());
}

bool RenderTexture::begin() {
    Renderer* r = renderer();
    if (!r || !bindTarget(*r)) {
        log("RenderTexture: cannot draw into a %dx%d texture", width_, height_);
        return false;
    }
    // Set only once binding has worked, so render() and end() do nothing after a failed begin().
    drawingWith_ = r;
    return true;
}

bool RenderTexture::beginWithClear(Color4B color) {
    if (!begin()) return false;
    drawingWith_->clear(color);
    return true;
}

bool RenderTexture::beginWithClear(float r, float g, float b, float a) {
    return beginWithClear(Color4B{toByte(r), toByte(g), toByte(b), toByte(a)});
}

void RenderTexture::render(Node& node) {
    if (!drawingWith_) return;
    node.visit(*drawingWith_, sourceToTargetTransform());
}

void RenderTexture::end() {
    if (!drawingWith_) return;
    drawingWith_->setTarget(nullptr);
    drawingWith_ = nullptr;
}

std::optional<Image> RenderTexture::newImage() {
    // Between begin() and end() the texture is already bound, so the pixels come from the renderer
    // in use and the binding is left alone for further drawing.
    Renderer* r = drawingWith_ ? drawingWith_ : renderer();
    if (!r) return std::nullopt;
    bool wasDrawing = drawingWith_ != nullptr;
    if (!wasDrawing && !bindTarget(*r)) return std::nullopt;
    auto image = r->readPixels();
    // Undoes only a binding made here, even when reading gave no image.
    if (!wasDrawing) r->setTarget(nullptr);
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, const std::string& folder) {
    auto image = newImage();
    std::string path = (std::filesystem::path(folder) / fileName).string();
    if (!image || !image->savePng(path)) {
        log("RenderTexture: cannot save \"%s\"", path.c_str());
        return false;
    }
    return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (drawingWith_) return; // never draw the texture into itself
    // The sprite is not added as a child, so the node's cascaded colour and opacity are handed
    // over before each draw, replacing any set on the sprite directly.
    sprite_->setColor(getDisplayedColor());
    sprite_->setOpacity(getDisplayedOpacity());
    sprite_->draw(renderer, nodeToTarget);
}

} // namespace engine
