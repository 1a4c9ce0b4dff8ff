#pragma once
// A renderer that draws nothing: the fastest headless runs. Textures still get their sizes (read
// from the picture files, not decoded).

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Size output) : output_(output) {}

    Size outputSize() const override { return target_ ? target_->size() : output_; }
    void setOutputSize(Size output) { output_ = output; }
    void beginFrame(Color4B) override {}
    void drawTriangles(const Texture*, std::span<const Vertex>, std::span<const int> indices,
                       BlendFunc) override {
        triangles_ += indices.size() / 3;
    }
    void endFrame() override {}

    bool showsPixels() const override { return false; }
    bool upload(Texture& texture, const Image& image) override {
        texture.setNative(image.width, image.height, nullptr);
        return true;
    }
    bool makeTarget(Texture& texture, int width, int height) override {
        texture.setNative(width, height, nullptr);
        return true;
    }
    bool setTarget(Texture* target) override {
        target_ = target;
        return true;
    }
    void clear(Color4B) override {}
    // Nothing was drawn: a transparent picture of the target's size.
    std::optional<Image> readPixels() override {
        Size s = outputSize();
        return Image(static_cast<int>(s.width), static_cast<int>(s.height));
    }

    // Triangles submitted so far (lets headless tests see that a node drew).
    size_t trianglesSubmitted() const { return triangles_; }

private:
    Size output_;
    RefPtr<Texture> target_;
    size_t triangles_ = 0;
};

} // namespace engine
