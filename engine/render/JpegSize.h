#pragma once
// The JPEG half of pictureSize (see PictureSize.h): the markers, frame, tables and scan headers the
// decoder would refuse are checked; the entropy-coded data is only walked.

#include "engine/render/PictureSize.h"

namespace engine {

std::optional<PictureSize> jpegSize(std::span<const uint8_t> encoded);

} // namespace engine
