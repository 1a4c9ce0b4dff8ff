#pragma once
// Unturned rectangle copies, scaled or flipped, drawn straight into 32-bit ARGB pixels for the
// software backend. Each pixel shows the texel under its centre, counted from the whole
// destination, so a copy cut to the target, or made ahead at its drawn size and then copied 1:1,
// shows the very same texels; the tint and blend are pixel::put's.

#include "engine/render/SdlSpriteCopy.h"
#include "engine/render/SoftwarePixels.h"

namespace engine {

// Draws `copy` (its angle must be 0) from `texture` into `target`; nothing when its source does not
// lie inside the texture.
void drawRectCopy(const Pixels32& target, const Pixels32& texture, const SpriteCopy& copy, PixelBlend blend);

} // namespace engine
