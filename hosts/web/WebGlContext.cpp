/*
 * Gives the canvas its size, opens a WebGL 1 context on it and makes that context current before
 * the GLES renderer is built on it. Without the renderer's header the file still compiles, and
 * both functions then report failure.
 */
#include "hosts/web/WebGlContext.h"

#include "engine/base/Log.h"

#include <emscripten/html5.h>

#if __has_include("engine/render/gles/GlesRenderer.h")
#include "engine/render/gles/GlesRenderer.h"
#define VELMORA_WEB_HAS_GLES 1
#endif

namespace web {

std::unique_ptr<engine::Renderer> createCanvasRenderer(int width, int height) {
    emscripten_set_canvas_element_size("#canvas", width, height);
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    attrs.preserveDrawingBuffer = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attrs);
    // A handle is positive; Emscripten returns failures as zero or a negative code, which the log
    // line prints.
    if (context <= 0) {
        engine::log("web: no WebGL on this page (%d); drawing nothing", static_cast<int>(context));
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
#ifdef VELMORA_WEB_HAS_GLES
    return engine::GlesRenderer::create(width, height);
#else
    engine::log("web: this build has no GLES renderer; drawing nothing");
    return nullptr;
#endif
}

// A renderer of another type fails the cast and gets false, as in a build without GLES.
bool restoreCanvasRenderer(engine::Renderer& renderer, int width, int height) {
#ifdef VELMORA_WEB_HAS_GLES
    if (auto* gles = dynamic_cast<engine::GlesRenderer*>(&renderer))
        return gles->restoreContext(width, height);
#endif
    return false;
}

} // namespace web
