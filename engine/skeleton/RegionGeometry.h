#pragma once
// Where a region attachment's quad lies, and which page pixels it shows.

#include "engine/base/Math.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <array>

namespace engine {

// Corner order everywhere: bottom-left, bottom-right, top-right, top-left of the upright picture.
using QuadCorners = std::array<Vec2, 4>;

// Page pixel positions (origin top-left, y down) of the packed part of the region.
QuadCorners regionPageCorners(const AtlasRegion& region);

// The packed part of the picture in the attachment's bone space, then through `boneWorld`.
QuadCorners regionAttachmentCorners(const RegionAttachment& attachment, const AtlasRegion& region,
                                    const AffineTransform& boneWorld);

} // namespace engine
