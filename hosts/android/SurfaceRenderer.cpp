#include "hosts/android/SurfaceRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/gles/GlesRenderer.h"

namespace android_host {

std::unique_ptr<engine::Renderer> surfaceRenderer(int width, int height) {
    if (auto gles = engine::GlesRenderer::create(width, height)) return gles;
    // Sizes, layout and hit tests stay exact on the null renderer.
    engine::log("nativeInit: no usable GL ES context; drawing nothing");
    return std::make_unique<engine::NullRenderer>(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

bool restoreSurfaceRenderer(engine::Renderer& current, int width, int height) {
    auto* gles = dynamic_cast<engine::GlesRenderer*>(&current);
    if (!gles) return false;
    if (gles->restoreContext(width, height)) return true;
    gles->abandonContext(); // replaced next: its names must not be deleted in the new context
    return false;
}

void logHeld(engine::Renderer& renderer, const char* when) {
    if (auto* gles = dynamic_cast<engine::GlesRenderer*>(&renderer))
        engine::log("GL ES holds %zu textures, %zu render targets (%s)", gles->liveTextures(),
                    gles->liveTargets(), when);
}

} // namespace android_host
