/*
 * Filters drawing by whether a picture is due: frame begin and end follow that switch alone, while
 * triangles and clears also pass when a texture is the target.
 */
#include "hosts/common/DueFrameRenderer.h"

namespace host {

void DueFrameRenderer::beginFrame(engine::Color4B clear) {
    if (drawing_) inner_->beginFrame(clear);
}

void DueFrameRenderer::drawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                                     std::span<const int> indices, engine::BlendFunc blend) {
    if (passes()) inner_->drawTriangles(texture, vertices, indices, blend);
}

void DueFrameRenderer::endFrame() {
    if (drawing_) inner_->endFrame();
}

bool DueFrameRenderer::setTarget(engine::Texture* target) {
    // A refused switch leaves intoTexture_ describing the target still in use.
    if (!inner_->setTarget(target)) return false;
    intoTexture_ = target != nullptr;
    return true;
}

void DueFrameRenderer::clear(engine::Color4B color) {
    if (passes()) inner_->clear(color);
}

} // namespace host
