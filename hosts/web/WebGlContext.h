#pragma once
// The page's WebGL 1 context on its canvas, and the GLES renderer drawing into it.

#include "engine/render/Renderer.h"

#include <memory>

namespace web {

// The canvas ("#canvas") sized `width` × `height` pixels with a current WebGL 1 context and the
// GLES renderer on it; null (logged) when the browser gives no WebGL.
std::unique_ptr<engine::Renderer> createCanvasRenderer(int width, int height);

// The canvas's context was lost and the browser gave a new one: `renderer` (one createCanvasRenderer
// made) forgets the old context's objects and makes its own in the new one. False (logged) when it
// cannot; pictures must be uploaded again either way (the reload branch of native initialisation).
bool restoreCanvasRenderer(engine::Renderer& renderer, int width, int height);

} // namespace web
