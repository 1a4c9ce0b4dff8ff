#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/AlphaTiles.h"
#include "engine/render/SdlBlend.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlQuadWorkaround.h"
#include "engine/render/SdlSpriteCopy.h"
#include "engine/render/SoftwareCopy.h"
#include "engine/render/SoftwareQuad.h"
#include "engine/render/TriangleSplit.h"

#include <algorithm>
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
                     bool opaque, AlphaTiles tiles = {})
        : device_(std::move(device)), texture_(std::move(texture)), serial_(serial), opaque_(opaque),
          tiles_(std::move(tiles)) {}
    void* handle() const override { return texture_.get(); }
    const void* owner() const override { return device_.get(); }
    uint64_t serial() const { return serial_; }
    bool opaque() const { return opaque_; }
    const AlphaTiles& tiles() const { return tiles_; }

private:
    std::shared_ptr<SdlRenderer::Device> device_; // declared first: outlives texture_
    SdlTexturePtr texture_;
    uint64_t serial_;
    bool opaque_;
    AlphaTiles tiles_; // empty for render targets: their contents change
};

// SDL 2.26's software rasteriser can crash on large turned triangles; shorter edges avoid it.
constexpr float kMaxSoftwareEdge = 512;

// The six indices at `quad` name four distinct vertices: copies them out, renumbered 0..3.
bool quadAt(std::span<const Vertex> vertices, std::span<const int> quad, std::array<Vertex, 4>& corners,
            std::array<int, 6>& local) {
    std::array<int, 4> seen{};
    int count = 0;
    for (size_t k = 0; k < 6; ++k) {
        const int i = quad[k];
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
        int at = 0;
        while (at < count && seen[static_cast<size_t>(at)] != i)
            ++at;
        if (at == count) {
            if (count == 4) return false;
            seen[static_cast<size_t>(count)] = i;
            corners[static_cast<size_t>(count++)] = vertices[static_cast<size_t>(i)];
        }
        local[k] = at;
    }
    return count == 4;
}

// Calls `f(piece, solid)` for each part of the unscaled, unflipped `copy` that is not clear, as
// copies of their own; false (and no calls) when the copy is one mixed piece.
template <typename F>
bool forEachTile(const SpriteCopy& copy, const AlphaTiles& tiles, std::vector<AlphaTiles::Piece>& scratch,
                 F&& f) {
    if (!tiles.pieces({copy.source.x, copy.source.y, copy.source.w, copy.source.h}, scratch)) return false;
    for (const AlphaTiles::Piece& t : scratch) {
        SpriteCopy p = copy;
        p.source = {t.source.x, t.source.y, t.source.w, t.source.h};
        p.destination = {copy.destination.x + t.source.x - copy.source.x,
                         copy.destination.y + t.source.y - copy.source.y, t.source.w, t.source.h};
        f(p, t.kind == AlphaTiles::Kind::Solid);
    }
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
    if (sdlTexture && software_)
        drawSoftware(*texture, *native, vertices, indices.first(count));
    else if (sdlTexture || !software_ || !fillRectangle(vertices, indices.first(count)))
        submit(sdlTexture, vertices, indices.first(count));
}

// SDL's rasteriser blends a solid triangle by filling a scratch picture of its bounds with the
// colour where it covers, then blitting that picture; a full-screen fade's rectangle, cut into
// short-edged triangles, pays that many times. A rectangle on whole pixels that would be cut gets
// the same blit once.
bool SdlRenderer::fillRectangle(std::span<const Vertex> vertices, std::span<const int> indices) {
    std::array<Vertex, 4> corners;
    std::array<int, 6> local{};
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_Surface* output = device_->surface.get();
    if (indices.size() != 6 || target_ || !output || !quadAt(vertices, indices, corners, local) ||
        SDL_GetRenderDrawBlendMode(device_->renderer.get(), &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return false;
    const std::optional<Parallelogram> quad = parallelogramOf(corners, local);
    if (!quad || !((quad->across.y == 0 && quad->down.x == 0) || (quad->across.x == 0 && quad->down.y == 0)))
        return false;
    const Vec2 far = quad->origin + quad->across + quad->down;
    auto whole = [](float v) { return std::floor(v) == v && std::fabs(v) < 1e6f; };
    if (!whole(quad->origin.x) || !whole(quad->origin.y) || !whole(far.x) || !whole(far.y)) return false;
    // Short enough to stay two triangles, SDL fills it as a rectangle already, by other arithmetic.
    splitVertices_.clear();
    splitIndices_.clear();
    if (!splitLongEdges(vertices, indices, kMaxSoftwareEdge, splitVertices_, splitIndices_)) return false;
    const int left = std::max(0, static_cast<int>(std::fmin(quad->origin.x, far.x)));
    const int top = std::max(0, static_cast<int>(std::fmin(quad->origin.y, far.y)));
    const int right = std::min(output->w, static_cast<int>(std::fmax(quad->origin.x, far.x)));
    const int bottom = std::min(output->h, static_cast<int>(std::fmax(quad->origin.y, far.y)));
    if (left >= right || top >= bottom) return true;
    // The scratch picture is a band of rows, blitted down the rectangle.
    constexpr int kBand = 32;
    const int width = right - left, band = std::min(kBand, bottom - top);
    SurfacePtr scratch(SDL_CreateRGBSurfaceWithFormat(0, width, band, 32, output->format->format));
    if (!scratch) return false;
    const Color4B c = quad->color;
    SDL_FillRect(scratch.get(), nullptr, SDL_MapRGBA(scratch->format, c.r, c.g, c.b, c.a));
    SDL_SetSurfaceBlendMode(scratch.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderFlush(device_->renderer.get());
    for (int y = top; y < bottom; y += band) {
        SDL_Rect from{0, 0, width, std::min(band, bottom - y)}, to{left, y, width, from.h};
        SDL_BlitSurface(scratch.get(), &from, output, &to);
    }
    return true;
}

// Batches (skeleton regions, particles) hold many quads: each sprite quad among them goes as a copy,
// many times cheaper than the rasteriser's triangles and without their diagonal seam; the rest stay
// triangles, in the same order.
void SdlRenderer::drawSoftware(const Texture& texture, const NativeTexture& any,
                               std::span<const Vertex> vertices, std::span<const int> indices) {
    const auto& native = static_cast<const SdlNativeTexture&>(any);
    auto* sdlTexture = static_cast<SDL_Texture*>(native.handle());
    std::vector<int>& pending = pendingIndices_;
    pending.clear();
    auto flush = [&] {
        if (pending.empty()) return;
        if (hasTransposedRectangle(vertices, pending)) {
            for (size_t t = 0; t < pending.size(); t += 3)
                submit(sdlTexture, vertices, std::span<const int>(pending).subspan(t, 3));
        } else {
            submit(sdlTexture, vertices, pending);
        }
        pending.clear();
    };
    // Drawing straight into the pixels needs the output surface as target and a texture whose
    // texels can be read; SDL's queue is run first, so that everything lands in order.
    const std::optional<PixelBlend> pixelBlend = directBlend(sdlTexture);
    std::optional<Pixels32> direct = pixelBlend ? surfacePixels() : std::nullopt;
    Pixels32 texels;
    void* locked = nullptr;
    if (direct) {
        int pitch = 0;
        if (SDL_LockTexture(sdlTexture, nullptr, &locked, &pitch) == 0) {
            texels = {static_cast<uint32_t*>(locked), texture.width(), texture.height(), pitch / 4};
        } else {
            direct.reset();
        }
    }
    const std::optional<DirectDraw> straight =
        direct ? std::optional<DirectDraw>(DirectDraw{*direct, texels, *pixelBlend}) : std::nullopt;
    std::array<Vertex, 4> corners;
    std::array<int, 6> local{};
    for (size_t t = 0; t < indices.size();) {
        if (t + 6 <= indices.size() && quadAt(vertices, indices.subspan(t, 6), corners, local)) {
            auto copy = spriteCopy(corners, local, texture.width(), texture.height());
            // Unturned copies are SDL's fastest path; turned and skewed quads are drawn here.
            std::optional<Parallelogram> quad;
            if ((!copy || copy->angle != 0) && direct) quad = parallelogramOf(corners, local);
            if (quad || copy) flush();
            if (quad) {
                SDL_RenderFlush(device_->renderer.get());
                drawParallelogram(*direct, texels, *quad, *pixelBlend);
                t += 6;
                continue;
            }
            if (copy &&
                drawCopy(sdlTexture, native.serial(), native.opaque(), native.tiles(), *copy, straight)) {
                t += 6;
                continue;
            }
        }
        pending.insert(pending.end(), indices.begin() + static_cast<std::ptrdiff_t>(t),
                       indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
        t += 3;
    }
    flush();
    if (locked) SDL_UnlockTexture(sdlTexture);
}

std::optional<PixelBlend> SdlRenderer::directBlend(SDL_Texture* texture) const {
    uint32_t format = 0;
    int access = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(texture, &mode) != 0)
        return std::nullopt;
    switch (mode) {
    case SDL_BLENDMODE_NONE:
        return PixelBlend::Replace;
    case SDL_BLENDMODE_BLEND:
        return PixelBlend::Blend;
    case SDL_BLENDMODE_ADD:
        return PixelBlend::Add;
    default:
        return std::nullopt; // the other modes stay SDL's
    }
}

std::optional<Pixels32> SdlRenderer::surfacePixels() const {
    SDL_Surface* s = device_->surface.get();
    if (target_ || !s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s))
        return std::nullopt;
    return Pixels32{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

bool SdlRenderer::drawCopy(SDL_Texture* texture, uint64_t serial, bool opaque, const AlphaTiles& tiles,
                           const SpriteCopy& copy, const std::optional<DirectDraw>& direct) {
    const Size out = outputSize();
    const int width = static_cast<int>(out.width), height = static_cast<int>(out.height);
    const double area = static_cast<double>(copy.destination.w) * copy.destination.h;
    SDL_Renderer* r = device_->renderer.get();
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    // Blending an opaque texel at full strength only replaces what is below.
    const bool replaces = blend == SDL_BLENDMODE_BLEND && copy.color.a == 255;
    std::vector<std::pair<SpriteCopy, SDL_BlendMode>>& pieces = copyPieces_;
    pieces.clear();
    const bool unscaled = copy.source.w == copy.destination.w && copy.source.h == copy.destination.h;
    // Scaled and flipped copies are drawn here, from pixels kept at their size when there are: SDL
    // blends a scaled copy by other arithmetic than a plain one, so the two would not match.
    if (copy.angle == 0 && (!unscaled || copy.flip != SDL_FLIP_NONE) && direct) {
        SDL_RenderFlush(r);
        const SdlScaleCache::Scaled* ready =
            serial != 0 && area <= 2.0 * width * height
                ? scaleCache_.find(direct->texels, serial, copy.source, copy.destination.w,
                                   copy.destination.h, copy.flip)
                : nullptr;
        if (!ready) {
            drawRectCopy(direct->target, direct->texels, copy, direct->blend);
            return true;
        }
        const SpriteCopy kept{
            {0, 0, ready->width, ready->height}, copy.destination, 0, SDL_FLIP_NONE, copy.color};
        // Clear parts change nothing when blended or added, and opaque ones blended at full strength
        // only replace: pixel::put does the same to each of their pixels, just slower.
        const bool cut = direct->blend != PixelBlend::Replace &&
                         forEachTile(kept, ready->tiles, tilePieces_, [&](const SpriteCopy& p, bool solid) {
                             drawRectCopy(direct->target, ready->view(), p,
                                          solid && replaces ? PixelBlend::Replace : direct->blend);
                         });
        if (!cut) drawRectCopy(direct->target, ready->view(), kept, direct->blend);
        return true;
    }
    std::vector<AlphaTiles::Piece>& tiled = tilePieces_;
    // Clear texels change nothing under these two modes, so they can be left out.
    if (copy.angle == 0 && copy.flip == SDL_FLIP_NONE && unscaled &&
        (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD) &&
        forEachTile(copy, tiles, tiled, [&](const SpriteCopy& p, bool solid) {
            pieces.emplace_back(p, solid && replaces ? SDL_BLENDMODE_NONE : blend);
        })) {
    } else {
        const SDL_BlendMode mode = opaque && replaces ? SDL_BLENDMODE_NONE : blend;
        std::array<SpriteCopy, 9> clipped;
        clipped[0] = copy;
        int count = 1;
        if (copy.angle != 0) {
            // A turned copy goes through scratch pictures of its full size: far larger than the
            // target, triangles cost less.
            if (area > 4.0 * width * height) return false;
        } else if (!unscaled || copy.flip != SDL_FLIP_NONE) {
            count = clipToTarget(copy, width, height, clipped);
        }
        for (int i = 0; i < count; ++i)
            pieces.emplace_back(clipped[static_cast<size_t>(i)], mode);
    }
    const Color4B c = copy.color;
    const bool tinted = !(c == Color4B{});
    // Textures stay unmodulated between draws, so an untinted copy needs no calls.
    if (tinted) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
    }
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    bool queued = true; // SDL may hold copies not yet drawn
    for (const auto& [p, mode] : pieces) {
        // SDL's blitter is at its slowest on modulated blends (a cross-fade's every picture): plain
        // ones are drawn here by its arithmetic.
        if (tinted && direct && mode == SDL_BLENDMODE_BLEND && p.angle == 0 && p.flip == SDL_FLIP_NONE &&
            p.source.w == p.destination.w && p.source.h == p.destination.h) {
            if (queued) SDL_RenderFlush(r);
            queued = false;
            drawRectCopy(direct->target, direct->texels, p, PixelBlend::TintedBlend);
            continue;
        }
        queued = true;
        if (mode != current) SDL_SetTextureBlendMode(texture, current = mode);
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
    if (software_) {
        splitVertices_.clear();
        splitIndices_.clear();
        if (splitLongEdges(vertices, indices, kMaxSoftwareEdge, splitVertices_, splitIndices_)) {
            vertices = splitVertices_;
            indices = splitIndices_;
            if (indices.empty()) return;
        }
    }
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

namespace {

// A picture's texels in the texture format and its clear and opaque parts, worked out on a worker.
struct SdlUploadReady final : UploadReady {
    std::vector<uint8_t> pixels; // rows of width * 4 bytes
    AlphaTiles tiles;
};

// Takes the picture's pixels; converted in place where only red and blue change places.
std::unique_ptr<SdlUploadReady> readyForUpload(Image& image, uint32_t format) {
    auto ready = std::make_unique<SdlUploadReady>();
    ready->tiles = AlphaTiles(image);
    ready->pixels = std::move(image.rgba);
    image.rgba.clear();
    std::vector<uint8_t>& p = ready->pixels;
    if (format == SDL_PIXELFORMAT_ARGB8888) {
        // ARGB8888 in memory is B, G, R, A (little-endian) or A, R, G, B.
        const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
        for (size_t i = 0; i + 3 < p.size(); i += 4) {
            const uint8_t r = p[i], g = p[i + 1], b = p[i + 2], a = p[i + 3];
            if (little) {
                p[i] = b, p[i + 1] = g, p[i + 2] = r, p[i + 3] = a;
            } else {
                p[i] = a, p[i + 1] = r, p[i + 2] = g, p[i + 3] = b;
            }
        }
    } else if (format != SDL_PIXELFORMAT_RGBA32) {
        const int pitch = image.width * 4;
        std::vector<uint8_t> converted(p.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, p.data(), pitch, format,
                          converted.data(), pitch);
        p = std::move(converted);
    }
    return ready;
}

} // namespace

UploadPreparation SdlRenderer::uploadPreparation() const {
    return [format = textureFormat_](Image& image) -> std::unique_ptr<UploadReady> {
        if (image.width <= 0 || image.height <= 0) return nullptr;
        return readyForUpload(image, format);
    };
}

bool SdlRenderer::upload(Texture& texture, const Image& image) {
    Image copy = image;
    return uploadPrepared(texture, image, uploadPreparation()(copy));
}

bool SdlRenderer::uploadPrepared(Texture& texture, const Image& image, std::unique_ptr<UploadReady> any) {
    if (image.width <= 0 || image.height <= 0) return false;
    auto* ready = dynamic_cast<SdlUploadReady*>(any.get());
    if (!ready) return upload(texture, image);
    SDL_Renderer* r = device_->renderer.get();
    SdlTexturePtr sdlTexture(SDL_CreateTexture(
        r, textureFormat_, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, image.width,
        image.height));
    if (!sdlTexture) {
        log("Renderer: cannot make a texture for \"%s\": %s", texture.name().c_str(), SDL_GetError());
        return false;
    }
    SDL_UpdateTexture(sdlTexture.get(), nullptr, ready->pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(sdlTexture.get(), SDL_BLENDMODE_BLEND);
    const bool opaque = ready->tiles.opaque();
    texture.setNative(image.width, image.height,
                      std::make_unique<SdlNativeTexture>(device_, std::move(sdlTexture),
                                                         device_->nextSerial++, opaque,
                                                         std::move(ready->tiles)));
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
