#pragma once
// The renderer for a drawing surface the Java side has just created, in the GL ES context current
// on the calling (GL) thread.

#include "engine/render/Renderer.h"

#include <memory>

namespace android_host {

// The GL ES 2 renderer; the null renderer of that size (logged) when no usable context is current.
std::unique_ptr<engine::Renderer> surfaceRenderer(int width, int height);
// A new surface and context after the first: true when `current` (a GL ES renderer) carries on in
// the context now current; false when the host must make a new renderer with surfaceRenderer().
bool restoreSurfaceRenderer(engine::Renderer& current, int width, int height);

// "GL ES holds N textures, M render targets (WHEN)" in the log, for a GL ES renderer: a surface's
// reload must end with what it began with, nothing lost and nothing twice.
void logHeld(engine::Renderer& renderer, const char* when);

} // namespace android_host
