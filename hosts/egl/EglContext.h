#pragma once
// An OpenGL ES 2 context without a display: EGL on Mesa's surfaceless platform (no X server) with a
// pbuffer surface, current on the thread that made it. The headless host draws into it, and tests
// and benchmarks of the GLES renderer do.

#include <memory>
#include <string>

namespace host {

class EglContext {
public:
    // Null, with one log line naming what failed and EGL's error, when EGL cannot give one.
    static std::unique_ptr<EglContext> create(int width, int height);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool makeCurrent();
    // What the driver calls itself (GL_RENDERER), for logs and benchmark lines.
    std::string rendererName() const;

    struct Handles;

private:
    EglContext() = default;
    std::unique_ptr<Handles> handles_;
    int width_ = 0, height_ = 0;
};

} // namespace host
