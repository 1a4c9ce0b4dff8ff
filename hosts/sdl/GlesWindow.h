#pragma once
// The desktop window drawn through the OpenGL ES 2 renderer: an ES 2.0 context that SDL makes on the
// window, and a renderer that presents into it. The SDL renderer stays the window's default; these
// are for `velmora --renderer gles`.
//
// Use:
//   desktop::requestGlesContext();                         // before the window is made
//   window = SDL_CreateWindow(..., SDL_WINDOW_OPENGL | ...);
//   auto context = desktop::GlesWindowContext::create(window); // null, logged: no ES 2 here
//   auto renderer = desktop::GlesWindowRenderer::create(*context); // null, logged: shaders refused
// The context must outlive the renderer and every texture it made (they are deleted in it).

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <memory>
#include <optional>

namespace engine {
class GlesRenderer;
}

namespace desktop {

// Asks SDL for OpenGL ES 2.0 contexts on the windows made next.
void requestGlesContext();
// Back to SDL's defaults (before the SDL renderer takes a window that had ES 2 asked for).
void forgetGlesContext();

class GlesWindowContext {
public:
    // Null, with one log line carrying SDL's (the driver's) message, when the window cannot have an
    // ES 2 context.
    static std::unique_ptr<GlesWindowContext> create(SDL_Window* window);
    ~GlesWindowContext();
    GlesWindowContext(const GlesWindowContext&) = delete;
    GlesWindowContext& operator=(const GlesWindowContext&) = delete;

    SDL_Window* window() const { return window_; }

private:
    GlesWindowContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    SDL_Window* window_;
    SDL_GLContext context_;
};

// Draws the window's frames through GlesRenderer and swaps them onto the screen at each frame's end.
// The output follows the window's drawable size, checked at each frame's start, so a resized window
// is drawn whole.
class GlesWindowRenderer final : public engine::Renderer {
public:
    // Null, with the renderer's log line (the driver's message), when GLES cannot start there.
    static std::unique_ptr<GlesWindowRenderer> create(GlesWindowContext& context);
    ~GlesWindowRenderer() override;

    // The next frame drawn for the window is read back before it is swapped away; readPixels() of
    // the window then gives that frame (a screenshot of what was shown).
    void keepNextFrame() { keepNext_ = true; }
    engine::GlesRenderer& gles() { return *gles_; }

    engine::Size outputSize() const override;
    void beginFrame(engine::Color4B clear) override;
    void drawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices, engine::BlendFunc blend) override;
    void endFrame() override;
    bool upload(engine::Texture& texture, const engine::Image& image) override;
    bool makeTarget(engine::Texture& texture, int width, int height) override;
    bool setTarget(engine::Texture* target) override;
    void clear(engine::Color4B color) override;
    std::optional<engine::Image> readPixels() override;

private:
    GlesWindowRenderer(SDL_Window* window, std::unique_ptr<engine::GlesRenderer> gles);
    void followDrawableSize();

    SDL_Window* window_;
    std::unique_ptr<engine::GlesRenderer> gles_;
    int width_ = 0, height_ = 0;
    bool intoTexture_ = false;
    bool keepNext_ = false;
    std::optional<engine::Image> kept_;
};

} // namespace desktop
