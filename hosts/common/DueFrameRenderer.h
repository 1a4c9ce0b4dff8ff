#pragma once
// A renderer that draws the output only while a picture is due (a headless screenshot), so that a
// scripted run pays for the pictures it saves rather than for every frame. Everything else goes
// through: the scene is still visited every frame, uploads and read-backs are the inner renderer's,
// and drawing into textures (the settings panel's share picture) always happens, so game state and
// what textures hold are as if every frame were drawn. The inner renderer's pixels must not depend
// on what earlier frames drew for the pictures to match too.

#include "engine/render/Renderer.h"

#include <memory>

namespace host {

class DueFrameRenderer final : public engine::Renderer {
public:
    explicit DueFrameRenderer(std::unique_ptr<engine::Renderer> inner) : inner_(std::move(inner)) {}

    // While false (the start), frames for the output are left out.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    // The renderer drawn through (a host that must tell its backend about a new context).
    engine::Renderer& inner() { return *inner_; }

    engine::Size outputSize() const override { return inner_->outputSize(); }
    void beginFrame(engine::Color4B clear) override;
    void drawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices, engine::BlendFunc blend) override;
    void endFrame() override;
    bool showsPixels() const override { return inner_->showsPixels(); }
    bool upload(engine::Texture& texture, const engine::Image& image) override {
        return inner_->upload(texture, image);
    }
    engine::UploadPreparation uploadPreparation() const override { return inner_->uploadPreparation(); }
    bool uploadPrepared(engine::Texture& texture, const engine::Image& image,
                        std::unique_ptr<engine::UploadReady> ready) override {
        return inner_->uploadPrepared(texture, image, std::move(ready));
    }
    bool makeTarget(engine::Texture& texture, int width, int height) override {
        return inner_->makeTarget(texture, width, height);
    }
    bool setTarget(engine::Texture* target) override;
    void clear(engine::Color4B color) override;
    std::optional<engine::Image> readPixels() override { return inner_->readPixels(); }

private:
    bool passes() const { return drawing_ || intoTexture_; }

    std::unique_ptr<engine::Renderer> inner_;
    bool drawing_ = false;
    bool intoTexture_ = false; // a texture is the target
};

} // namespace host
