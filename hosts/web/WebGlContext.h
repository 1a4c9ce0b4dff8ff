#pragma once
// The page's WebGL 1 context on its canvas, and the GLES renderer drawing into it.

#include "engine/render/Renderer.h"

#include <memory>

namespace web {

// The canvas ("#canvas") sized `width` × `height` pixels with a current WebGL 1 context and the
// GLES renderer on it; null (logged) when the browser gives no WebGL.
std::unique_ptr<engine::Renderer> createCanvasRenderer(int width, int height);

} // namespace web
