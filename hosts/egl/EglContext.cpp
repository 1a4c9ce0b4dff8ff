/*
 * Sets up an offscreen OpenGL ES 2 context step by step: display, config, pbuffer surface,
 * context, then making it current. Handles are stored as soon as they are made, so when a step
 * fails, the destructor of the half-built object releases what exists so far. The display is
 * shared within the process and is left initialised.
 */
#include "hosts/egl/EglContext.h"

#include "engine/base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace host {

// Defined here so that the header needs no EGL includes. The EGL_NO_ defaults mark what has not
// been made yet, and the destructor relies on them.
struct EglContext::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// Mesa's surfaceless platform when the client library offers it, else EGL's default display.
EGLDisplay openDisplay() {
    // Asked without a display, EGL names its client extensions, or gives null if it does not
    // support that query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height) {
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<EglContext> made(new EglContext());
    made->handles_ = std::make_unique<Handles>();
    Handles& h = *made->handles_;
    auto fail = [](const char* what) {
        // eglGetError tells about the thread's latest EGL call, so it is read here, before the
        // return destroys the object and its destructor calls EGL again.
        engine::log("EGL: %s (error 0x%04x); no GLES context", what, eglGetError());
        return nullptr;
    };
    h.display = openDisplay();
    if (h.display == EGL_NO_DISPLAY) return fail("no display");
    if (!eglInitialize(h.display, nullptr, nullptr)) {
        // Makes the destructor return at once instead of using a display that was never
        // initialised.
        h.display = EGL_NO_DISPLAY;
        return fail("cannot initialise the display");
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, hence the test of count.
    if (!eglChooseConfig(h.display, configAttributes, &config, 1, &count) || count < 1)
        return fail("no RGBA8 pbuffer config with OpenGL ES 2");
    // eglCreateContext builds for the API bound on this thread, so this has to come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("cannot bind the OpenGL ES API");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    h.surface = eglCreatePbufferSurface(h.display, config, surfaceAttributes);
    if (h.surface == EGL_NO_SURFACE) return fail("cannot make a pbuffer surface");
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    h.context = eglCreateContext(h.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (h.context == EGL_NO_CONTEXT) return fail("cannot make an OpenGL ES 2 context");
    made->width_ = width;
    made->height_ = height;
    if (!made->makeCurrent()) return fail("cannot make the context current");
    return made;
}

EglContext::~EglContext() {
    if (!handles_) return;
    Handles& h = *handles_;
    if (h.display == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context while it is current, so it is released first. This clears
    // whatever context the thread has current on this display; another EglContext then needs
    // makeCurrent() again.
    eglMakeCurrent(h.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (h.context != EGL_NO_CONTEXT) eglDestroyContext(h.display, h.context);
    if (h.surface != EGL_NO_SURFACE) eglDestroySurface(h.display, h.surface);
    // The display stays initialised: EGL counts none, and another context may be using it.
}

bool EglContext::makeCurrent() {
    const Handles& h = *handles_;
    return eglMakeCurrent(h.display, h.surface, h.surface, h.context) == EGL_TRUE;
}

std::string EglContext::rendererName() const {
    // Asks the context that is current, which need not be this one; call makeCurrent() first when
    // there are several.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

} // namespace host
