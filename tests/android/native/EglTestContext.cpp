// Test-only: gives the Java test a real GL ES 2 context on its own thread, as GLSurfaceView gives
// the engine's renderer one on the GL thread (the headless host's EGL context: Mesa's surfaceless
// platform, a pbuffer of the surface's size), and reads back what was drawn.
// Natives of velmoratest.EglContext.

#include "hosts/egl/EglContext.h"

#include <GLES2/gl2.h>
#include <jni.h>

#include <memory>
#include <vector>

extern "C" {

// A new context of width × height, current on the calling thread; 0 when EGL cannot (logged). The
// handle owns it until destroy().
JNIEXPORT jlong JNICALL Java_velmoratest_EglContext_create(JNIEnv*, jclass, jint width, jint height) {
    return reinterpret_cast<jlong>(host::EglContext::create(width, height).release());
}

// Releases the context from this thread and destroys it: what the renderer held in it is gone.
JNIEXPORT void JNICALL Java_velmoratest_EglContext_destroy(JNIEnv*, jclass, jlong handle) {
    std::unique_ptr<host::EglContext> context(reinterpret_cast<host::EglContext*>(handle));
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
