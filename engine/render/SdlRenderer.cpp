#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/SdlBlend.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlQuadWorkaround.h"
#include "engine/render/SdlSpriteCopy.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

// Members are destroyed bottom-up: the renderer goes before the surface or window it draws into.
// Textures share ownership, so SDL never frees a renderer whose textures are still held.
struct SdlRenderer::Device {
    SurfacePtr surface;
    WindowPtr ownedWindow;
    SDL_Window* window = nullptr;
    SdlRendererPtr renderer;
    uint64_t nextSerial = 1; // names each picture's contents for the scale cache
};

namespace {

static_assert(sizeof(Color4B) == sizeof(SDL_Color) && offsetof(SDL_Color, a) == 3);
static_assert(offsetof(Vertex, pos) == 0 && offsetof(Vertex, uv) == sizeof(Vec2) &&
              offsetof(Vertex, color) == 2 * sizeof(Vec2));

class SdlNativeTexture : public NativeTexture {
public:
    // `serial` 0: contents that change (a render target), never cached scaled.
    SdlNativeTexture(std::shared_ptr<SdlRenderer::Device> device, SdlTexturePtr texture, uint64_t serial,
                     bool opaque)
        : device_(std::move(device)), texture_(std::move(texture)), serial_(serial), opaque_(opaque) {}
    void* handle() const override { return texture_.get(); }
    const void* owner() const override { return device_.get(); }
    uint64_t serial() const { return serial_; }
    bool opaque() const { return opaque_; }

private:
    std::shared_ptr<SdlRenderer::Device> device_; // declared first: outlives texture_
    SdlTexturePtr texture_;
    uint64_t serial_;
    bool opaque_;
};

bool everyPixelOpaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

// The first format with alpha that the backend takes natively, so uploads need one conversion only.
uint32_t preferredFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        for (uint32_t i = 0; i < info.num_texture_formats; ++i)
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) &&
                !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]))
                return info.texture_formats[i];
    return SDL_PIXELFORMAT_ARGB8888;
}

} // namespace

SdlRenderer::SdlRenderer(std::shared_ptr<Device> device) : device_(std::move(device)) {
    textureFormat_ = preferredFormat(device_->renderer.get());
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(device_->renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
    if (target_) SDL_SetRenderTarget(device_->renderer.get(), nullptr);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    auto device = std::make_shared<Device>();
    device->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!device->surface) {
        log("Renderer: cannot make a %dx%d offscreen surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    device->renderer.reset(SDL_CreateSoftwareRenderer(device->surface.get()));
    if (!device->renderer) {
        log("Renderer: cannot make a software renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(device)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, uint32_t rendererFlags) {
    if (!window) return nullptr;
    auto device = std::make_shared<Device>();
    device->window = window;
    // Render textures need target support; fall back to what the system has.
    const uint32_t attempts[] = {rendererFlags | SDL_RENDERER_TARGETTEXTURE, rendererFlags,
                                 SDL_RENDERER_SOFTWARE};
    for (uint32_t flags : attempts) {
        device->renderer.reset(SDL_CreateRenderer(window, -1, flags));
        if (device->renderer) break;
    }
    if (!device->renderer) {
        log("Renderer: cannot make a window renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(device)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const char* title, int width, int height,
                                                       uint32_t windowFlags, uint32_t rendererFlags) {
    WindowPtr window(SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                      windowFlags));
    if (!window) {
        log("Renderer: cannot make a window: %s", SDL_GetError());
        return nullptr;
    }
    auto renderer = createForWindow(window.get(), rendererFlags);
    if (renderer) renderer->device_->ownedWindow = std::move(window);
    return renderer;
}

SDL_Renderer* SdlRenderer::sdlRenderer() const {
    return device_->renderer.get();
}
SDL_Window* SdlRenderer::window() const {
    return device_->window;
}

Size SdlRenderer::outputSize() const {
    if (target_) return target_->size();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device_->renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::beginFrame(Color4B color) {
    scaleCache_.nextFrame();
    clear(color);
}

void SdlRenderer::clear(Color4B c) {
    SDL_Renderer* r = device_->renderer.get();
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
}

void SdlRenderer::applyBlend(SDL_Texture* texture, BlendFunc blend) {
    if (customBlendWorks_) {
        SDL_BlendMode custom = customSdlBlendMode(blend);
        if (custom != SDL_BLENDMODE_INVALID) {
            int ok = texture ? SDL_SetTextureBlendMode(texture, custom)
                             : SDL_SetRenderDrawBlendMode(device_->renderer.get(), custom);
            if (ok == 0) return;
            customBlendWorks_ = false; // this backend has the standard modes only
        }
    }
    SDL_BlendMode mode = nearestSdlBlendMode(blend);
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(device_->renderer.get(), mode);
}

// False when the triangles cannot cover a pixel of the target: all outside, or of no area (a
// sprite scaled to nothing). Some backends would still pay for them in full.
bool SdlRenderer::mayShow(std::span<const Vertex> vertices) const {
    float left = vertices[0].pos.x, right = left, top = vertices[0].pos.y, bottom = top;
    for (const Vertex& v : vertices) {
        left = std::fmin(left, v.pos.x);
        right = std::fmax(right, v.pos.x);
        top = std::fmin(top, v.pos.y);
        bottom = std::fmax(bottom, v.pos.y);
    }
    const Size target = outputSize();
    return left < right && top < bottom && right > 0 && bottom > 0 && left < target.width &&
           top < target.height;
}

void SdlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, BlendFunc blend) {
    if (vertices.empty() || indices.size() < 3) return;
    SDL_Texture* sdlTexture = nullptr;
    const SdlNativeTexture* native = nullptr;
    if (texture) {
        const NativeTexture* any = texture->native();
        if (!any || any->owner() != device_.get()) return;
        native = static_cast<const SdlNativeTexture*>(any); // this device makes only these
        sdlTexture = static_cast<SDL_Texture*>(native->handle());
    }
    if (!mayShow(vertices)) return;
    applyBlend(sdlTexture, blend);
    const size_t count = indices.size() / 3 * 3;
    if (sdlTexture && software_) {
        // The software rasteriser's triangles leave a seam on their shared edge: sprites go as copies.
        auto copy = spriteCopy(vertices, indices.first(count), texture->width(), texture->height());
        if (copy && drawCopy(sdlTexture, native->serial(), native->opaque(), *copy)) return;
        if (hasTransposedRectangle(vertices, indices.first(count))) {
            for (size_t t = 0; t < count; t += 3)
                submit(sdlTexture, vertices, indices.subspan(t, 3));
            return;
        }
    }
    submit(sdlTexture, vertices, indices.first(count));
}

bool SdlRenderer::drawCopy(SDL_Texture* texture, uint64_t serial, bool opaque, const SpriteCopy& copy) {
    const Size out = outputSize();
    const int width = static_cast<int>(out.width), height = static_cast<int>(out.height);
    const double area = static_cast<double>(copy.destination.w) * copy.destination.h;
    SDL_Renderer* r = device_->renderer.get();
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    std::array<SpriteCopy, 9> pieces;
    int count = 1;
    pieces[0] = copy;
    if (copy.angle != 0) {
        // A turned copy goes through scratch pictures of its full size: far larger than the target,
        // triangles cost less.
        if (area > 4.0 * width * height) return false;
    } else if (copy.source.w != copy.destination.w || copy.source.h != copy.destination.h ||
               copy.flip != SDL_FLIP_NONE) {
        SDL_Texture* ready = serial != 0 && area <= 2.0 * width * height
                                 ? scaleCache_.find(r, texture, serial, copy.source, copy.destination.w,
                                                    copy.destination.h, copy.flip)
                                 : nullptr;
        if (ready) {
            texture = ready;
            pieces[0].source = {0, 0, copy.destination.w, copy.destination.h};
            pieces[0].flip = SDL_FLIP_NONE;
        } else {
            count = clipToTarget(copy, width, height, pieces);
        }
    }
    // Blending an opaque picture at full strength only replaces what is below.
    if (opaque && blend == SDL_BLENDMODE_BLEND && copy.color.a == 255) blend = SDL_BLENDMODE_NONE;
    SDL_SetTextureBlendMode(texture, blend);
    const Color4B c = copy.color;
    const bool tinted = !(c == Color4B{});
    // Textures stay unmodulated between draws, so an untinted copy needs no calls.
    if (tinted) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
    }
    for (int i = 0; i < count; ++i) {
        const SpriteCopy& p = pieces[static_cast<size_t>(i)];
        if (p.angle == 0 && p.flip == SDL_FLIP_NONE)
            SDL_RenderCopy(r, texture, &p.source, &p.destination);
        else
            SDL_RenderCopyEx(r, texture, &p.source, &p.destination, p.angle, nullptr, p.flip);
    }
    if (tinted) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    return true;
}

void SdlRenderer::submit(SDL_Texture* texture, std::span<const Vertex> vertices,
                         std::span<const int> indices) {
    const Vertex* v = vertices.data();
    SDL_RenderGeometryRaw(device_->renderer.get(), texture, &v->pos.x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex), &v->uv.x,
                          sizeof(Vertex), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(int));
}

void SdlRenderer::endFrame() {
    if (device_->window)
        SDL_RenderPresent(device_->renderer.get());
    else
        SDL_RenderFlush(device_->renderer.get());
}

bool SdlRenderer::upload(Texture& texture, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    SDL_Renderer* r = device_->renderer.get();
    SdlTexturePtr sdlTexture(
        SDL_CreateTexture(r, textureFormat_, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (!sdlTexture) {
        log("Renderer: cannot make a texture for \"%s\": %s", texture.name().c_str(), SDL_GetError());
        return false;
    }
    const int pitch = image.width * 4;
    std::vector<uint8_t> converted(static_cast<size_t>(pitch) * static_cast<size_t>(image.height));
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                      textureFormat_, converted.data(), pitch);
    SDL_UpdateTexture(sdlTexture.get(), nullptr, converted.data(), pitch);
    SDL_SetTextureBlendMode(sdlTexture.get(), SDL_BLENDMODE_BLEND);
    texture.setNative(image.width, image.height,
                      std::make_unique<SdlNativeTexture>(device_, std::move(sdlTexture),
                                                         device_->nextSerial++, everyPixelOpaque(image)));
    return true;
}

bool SdlRenderer::makeTarget(Texture& texture, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    SDL_Renderer* r = device_->renderer.get();
    SdlTexturePtr sdlTexture(SDL_CreateTexture(r, textureFormat_, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!sdlTexture) {
        log("Renderer: cannot make a %dx%d render target: %s", width, height, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(sdlTexture.get(), SDL_BLENDMODE_BLEND);
    texture.setNative(width, height,
                      std::make_unique<SdlNativeTexture>(device_, std::move(sdlTexture), 0, false));
    return true;
}

bool SdlRenderer::setTarget(Texture* target) {
    SDL_Texture* sdlTexture = nullptr;
    if (target) {
        const NativeTexture* native = target->native();
        if (!native || native->owner() != device_.get()) return false;
        sdlTexture = static_cast<SDL_Texture*>(native->handle());
    }
    if (SDL_SetRenderTarget(device_->renderer.get(), sdlTexture) != 0) {
        log("Renderer: cannot draw into a texture: %s", SDL_GetError());
        return false;
    }
    target_ = target;
    return true;
}

std::optional<Image> SdlRenderer::readPixels() {
    Size s = outputSize();
    Image image(static_cast<int>(s.width), static_cast<int>(s.height));
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    if (SDL_RenderReadPixels(device_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        log("Renderer: cannot read pixels back: %s", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

} // namespace engine
