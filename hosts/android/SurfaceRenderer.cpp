#include "hosts/android/SurfaceRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"

namespace android_host {

std::unique_ptr<engine::Renderer> surfaceRenderer(int width, int height) {
    // Until the GL ES renderer is in the engine the library draws nothing: sizes, layout and hit
    // tests stay exact on the null renderer.
    engine::log("nativeInit: no GL ES renderer in this build; drawing nothing");
    return std::make_unique<engine::NullRenderer>(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

} // namespace android_host
