#include "engine/skeleton/RegionGeometry.h"

#include <cmath>

namespace engine {

QuadCorners regionPageCorners(const AtlasRegion& r) {
    const float x = static_cast<float>(r.x), y = static_cast<float>(r.y);
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    if (!r.rotated) return {Vec2{x, y + h}, Vec2{x + w, y + h}, Vec2{x + w, y}, Vec2{x, y}};
    // Turned 90° clockwise in the page: the upright top edge runs down the page's right side.
    return {Vec2{x, y}, Vec2{x, y + w}, Vec2{x + h, y + w}, Vec2{x + h, y}};
}

QuadCorners regionAttachmentCorners(const RegionAttachment& a, const AtlasRegion& r,
                                    const AffineTransform& boneWorld) {
    // The attachment's size stands for the original picture; whitespace stripped by the packer is
    // put back through the region's offsets (measured from the lower-left).
    const float sx = r.originalWidth > 0 ? a.width / static_cast<float>(r.originalWidth) : 0;
    const float sy = r.originalHeight > 0 ? a.height / static_cast<float>(r.originalHeight) : 0;
    const float left = -a.width / 2 + static_cast<float>(r.offsetX) * sx;
    const float bottom = -a.height / 2 + static_cast<float>(r.offsetY) * sy;
    const float right = left + static_cast<float>(r.width) * sx;
    const float top = bottom + static_cast<float>(r.height) * sy;
    const float rad = degToRad(a.rotation);
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Attachment space: scale, then rotate counter-clockwise, then move to (x, y).
    const AffineTransform local{cs * a.scaleX, sn * a.scaleX, -sn * a.scaleY, cs * a.scaleY, a.x, a.y};
    const AffineTransform m = boneWorld * local;
    return {m.apply(Vec2{left, bottom}), m.apply(Vec2{right, bottom}), m.apply(Vec2{right, top}),
            m.apply(Vec2{left, top})};
}

} // namespace engine
