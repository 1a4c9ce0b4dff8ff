#pragma once
// Draws node trees into an offscreen texture, reads the picture back and saves it as PNG.
//
//   rt->beginWithClear({0, 0, 0, 0}); rt->render(*scene); rt->end(); rt->saveToFile("shot.png", folder);
//
// The texture belongs to the renderer that draws the frame (the director's, or the texture cache's),
// so the pictures of the cache can be drawn into it on the window and on the offscreen backend alike.
// If that renderer changes (surface re-created) the target is made again, empty. Not nestable.
// As a node it shows the texture like a sprite (anchor 0.5, 0.5; content size = texture size).

#include "engine/render/Sprite.h"

#include <optional>
#include <string>

namespace engine {

class RenderTexture : public Node {
public:
    // `renderer` null: Director::current()'s renderer, else TextureCache::current()'s. One given
    // here is borrowed and must outlive the render texture.
    static RefPtr<RenderTexture> create(int width, int height, Renderer* renderer = nullptr);
    bool initWithSize(int width, int height, Renderer* renderer);

    Texture* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // The part of the design space that lands on the texture (scaled to fill it). Default: a rect
    // of the texture's size centred on the director's window centre, one point per pixel.
    void setSourceRect(const Rect& rect) {
        source_ = rect;
        hasSource_ = true;
    }
    Rect getSourceRect() const;
    // Design space → texture pixels (y down).
    AffineTransform sourceToTargetTransform() const;

    // Starts drawing into the texture, keeping what it holds / clearing it first. False when there
    // is no renderer or it cannot draw into textures.
    bool begin();
    bool beginWithClear(Color4B color);
    bool beginWithClear(float r, float g, float b, float a);
    // Draws `node` and its subtree as the root of the picture: its parent's transform is not applied.
    // Callers hide the nodes that must not appear.
    void render(Node& node);
    // Back to drawing the frame.
    void end();

    // The texture's pixels, rows top first (upright); nullopt without a renderer.
    std::optional<Image> newImage();
    // Saves newImage() as PNG at folder/fileName (alpha kept).
    bool saveToFile(const std::string& fileName, const std::string& folder);

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

private:
    Renderer* renderer() const;
    bool bindTarget(Renderer& r);

    Renderer* explicitRenderer_ = nullptr;
    Renderer* drawingWith_ = nullptr; // between begin() and end()
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    int width_ = 0, height_ = 0;
    Rect source_;
    bool hasSource_ = false;
};

} // namespace engine
