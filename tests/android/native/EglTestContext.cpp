// Test-only: gives the Java test a real GL ES 2 context on its own thread, as GLSurfaceView gives
// the engine's renderer one on the GL thread. EGL on Mesa's surfaceless platform (no display, no
// X server), a pbuffer of the surface's size; read-back for the pixel comparisons.
// Natives of velmoratest.EglContext.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

EGLDisplay surfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

void fail(const char* what) {
    std::fprintf(stderr, "egl test context: %s failed (EGL error 0x%x)\n", what, eglGetError());
}

} // namespace

extern "C" {

// A new context and pbuffer of width × height, current on the calling thread; 0 when EGL cannot.
JNIEXPORT jlong JNICALL Java_velmoratest_EglContext_create(JNIEnv*, jclass, jint width, jint height) {
    auto c = std::make_unique<Context>();
    c->display = surfacelessDisplay();
    if (c->display == EGL_NO_DISPLAY || !eglInitialize(c->display, nullptr, nullptr)) {
        fail("the surfaceless display");
        return 0;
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
    if (!eglChooseConfig(c->display, configAttributes, &config, 1, &count) || count < 1) {
        fail("an ES 2 pbuffer config");
        return 0;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    c->surface = eglCreatePbufferSurface(c->display, config, surfaceAttributes);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    c->context = eglCreateContext(c->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (c->surface == EGL_NO_SURFACE || c->context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(c->display, c->surface, c->surface, c->context)) {
        fail("the context");
        return 0;
    }
    return reinterpret_cast<jlong>(c.release());
}

// Releases the context from this thread and destroys it: what the renderer held in it is gone.
JNIEXPORT void JNICALL Java_velmoratest_EglContext_destroy(JNIEnv*, jclass, jlong handle) {
    std::unique_ptr<Context> c(reinterpret_cast<Context*>(handle));
    if (!c) return;
    eglMakeCurrent(c->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(c->display, c->context);
    eglDestroySurface(c->display, c->surface);
}

// What the last frame drew: width × height RGBA, rows top first (GL reads bottom first).
JNIEXPORT jbyteArray JNICALL Java_velmoratest_EglContext_readPixels(JNIEnv* env, jclass, jint width,
                                                                    jint height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    jbyteArray out = env->NewByteArray(static_cast<jsize>(pixels.size()));
    if (!out) return nullptr;
    for (jint y = 0; y < height; ++y)
        env->SetByteArrayRegion(
            out, static_cast<jsize>(row * static_cast<size_t>(y)), static_cast<jsize>(row),
            reinterpret_cast<const jbyte*>(&pixels[row * static_cast<size_t>(height - 1 - y)]));
    return out;
}

// The GL renderer's name ("llvmpipe (…)"), for the test's report.
JNIEXPORT jstring JNICALL Java_velmoratest_EglContext_renderer(JNIEnv* env, jclass) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return env->NewStringUTF(name ? name : "none");
}

} // extern "C"
