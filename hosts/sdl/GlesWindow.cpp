/*
 * Puts an OpenGL ES 2 context on an SDL window and presents the frames that a GlesRenderer draws
 * there. A frame runs from beginFrame, which first matches the output to the drawable size,
 * through the forwarded drawing calls to endFrame, which swaps buffers. A screenshot request
 * passes through that path: keepNext_ asks for it, endFrame fills kept_ before the swap, and
 * readPixels returns it until the next beginFrame. intoTexture_ tells whether drawing currently
 * goes to a texture instead of the window.
 */
#include "hosts/sdl/GlesWindow.h"

#include "engine/base/Log.h"
#include "engine/render/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

namespace desktop {

void requestGlesContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

void forgetGlesContext() {
    SDL_GL_ResetAttributes();
}

std::unique_ptr<GlesWindowContext> GlesWindowContext::create(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        engine::log("GLES: cannot make an OpenGL ES 2 context for the window: %s", SDL_GetError());
        return nullptr;
    }
    // From here a failure must delete the context by hand, since no GlesWindowContext owns it yet.
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        engine::log("GLES: cannot make the window's OpenGL ES 2 context current: %s", SDL_GetError());
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // Paced by the display where it can be; an unpaced driver is fine too.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<GlesWindowContext>(new GlesWindowContext(window, context));
}

GlesWindowContext::~GlesWindowContext() {
    // The context is released from the thread before it is deleted, so it is not still current
    // when it goes.
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
}

std::unique_ptr<GlesWindowRenderer> GlesWindowRenderer::create(GlesWindowContext& context) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(context.window(), &w, &h);
    auto gles = engine::GlesRenderer::create(w, h);
    if (!gles) return nullptr;
    // glGetString needs a current context, which GlesWindowContext::create has already set up.
    engine::logDebug("GLES: the window draws with %s on %s",
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return std::unique_ptr<GlesWindowRenderer>(new GlesWindowRenderer(context.window(), std::move(gles)));
}

GlesWindowRenderer::GlesWindowRenderer(SDL_Window* window, std::unique_ptr<engine::GlesRenderer> gles)
    : window_(window), gles_(std::move(gles)) {
    // Starts from the current drawable size, so the first followDrawableSize calls setOutputSize
    // only if the window has changed since.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

GlesWindowRenderer::~GlesWindowRenderer() = default;

void GlesWindowRenderer::followDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    gles_->setOutputSize(w, h);
}

engine::Size GlesWindowRenderer::outputSize() const {
    return gles_->outputSize();
}

void GlesWindowRenderer::beginFrame(engine::Color4B clear) {
    followDrawableSize();
    // A kept picture lasts only until the next frame begins; after that, readPixels reads from the
    // renderer again.
    kept_.reset();
    gles_->beginFrame(clear);
}

void GlesWindowRenderer::drawTriangles(const engine::Texture* texture,
                                       std::span<const engine::Vertex> vertices, std::span<const int> indices,
                                       engine::BlendFunc blend) {
    gles_->drawTriangles(texture, vertices, indices, blend);
}

// The back buffer's pixels are undefined once swapped, so a wanted frame is read before.
void GlesWindowRenderer::endFrame() {
    gles_->endFrame();
    // If the frame ends while a texture is the target, the request stays set and waits for a later
    // frame that ends on the window.
    if (keepNext_ && !intoTexture_) {
        kept_ = gles_->readPixels();
        keepNext_ = false;
    }
    SDL_GL_SwapWindow(window_);
}

bool GlesWindowRenderer::upload(engine::Texture& texture, const engine::Image& image) {
    return gles_->upload(texture, image);
}

bool GlesWindowRenderer::makeTarget(engine::Texture& texture, int width, int height) {
    return gles_->makeTarget(texture, width, height);
}

bool GlesWindowRenderer::setTarget(engine::Texture* target) {
    // The flag changes only after the renderer accepts the target, so a refused switch leaves it
    // matching the target still in use.
    if (!gles_->setTarget(target)) return false;
    intoTexture_ = target != nullptr;
    return true;
}

void GlesWindowRenderer::clear(engine::Color4B color) {
    gles_->clear(color);
}

std::optional<engine::Image> GlesWindowRenderer::readPixels() {
    // While a texture is the target, the kept window frame is passed over and the texture's own
    // pixels are read.
    if (!intoTexture_ && kept_) return kept_;
    return gles_->readPixels();
}

} // namespace desktop
