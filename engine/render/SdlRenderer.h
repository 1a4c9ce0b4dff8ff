#pragma once
// The SDL_Renderer backend: a window (desktop host) or an offscreen software surface (tests and the
// headless host; needs no display). Triangles go through SDL_RenderGeometryRaw, so any affine
// transform draws exactly. On the software backend, quad by quad: unturned unscaled sprite quads go
// as rectangle copies (cut by their pictures' clear and opaque parts), scaled, flipped, turned and
// skewed ones are drawn straight into the output surface's pixels, and triangles left for SDL are
// cut short.

#include "engine/render/AlphaTiles.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlScaleCache.h"
#include "engine/render/SdlSpriteCopy.h"
#include "engine/render/SoftwareQuad.h"

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Draws into a software surface of the given size; null when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    // Draws into a window the host made and keeps; the window must outlive the renderer and the
    // textures it made (removeAll() on the cache first). `rendererFlags` as for SDL_CreateRenderer.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, uint32_t rendererFlags = 0);
    // Makes and owns its own window (SDL video must be initialised).
    static std::unique_ptr<SdlRenderer> createWindow(const char* title, int width, int height,
                                                     uint32_t windowFlags = 0, uint32_t rendererFlags = 0);
    ~SdlRenderer() override;

    SDL_Renderer* sdlRenderer() const;
    SDL_Window* window() const;

    Size outputSize() const override;
    void beginFrame(Color4B clear) override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendFunc blend) override;
    void endFrame() override;

    bool upload(Texture& texture, const Image& image) override;
    // Texels converted to the texture format and sorted into clear and opaque parts off the game
    // thread; the upload then only makes the texture and copies them in.
    UploadPreparation uploadPreparation() const override;
    bool uploadPrepared(Texture& texture, const Image& image, std::unique_ptr<UploadReady> ready) override;
    bool makeTarget(Texture& texture, int width, int height) override;
    bool setTarget(Texture* target) override;
    void clear(Color4B color) override;
    std::optional<Image> readPixels() override;

    struct Device;

private:
    explicit SdlRenderer(std::shared_ptr<Device> device);
    void applyBlend(SDL_Texture* texture, BlendFunc blend);
    bool mayShow(std::span<const Vertex> vertices) const;
    void drawSoftware(const Texture& texture, const NativeTexture& native, std::span<const Vertex> vertices,
                      std::span<const int> indices);
    // How the texture blends when drawn straight into pixels; nullopt when it cannot be.
    std::optional<PixelBlend> directBlend(SDL_Texture* texture) const;
    // The output surface's pixels, when it is the target.
    std::optional<Pixels32> surfacePixels() const;
    // Where and how a quad can be drawn straight into the output's pixels.
    struct DirectDraw {
        Pixels32 target, texels;
        PixelBlend blend;
    };
    // False when triangles draw it better. `serial` 0: do not keep it scaled.
    bool drawCopy(SDL_Texture* texture, uint64_t serial, bool opaque, const AlphaTiles& tiles,
                  const SpriteCopy& copy, const std::optional<DirectDraw>& direct);
    void submit(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // A solid blended rectangle on whole pixels drawn straight into the output; false when it is
    // not one (or the output is not the target).
    bool fillRectangle(std::span<const Vertex> vertices, std::span<const int> indices);

    std::shared_ptr<Device> device_;
    SdlScaleCache scaleCache_; // after device_: its textures go before the renderer can
    RefPtr<Texture> target_;
    uint32_t textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    bool customBlendWorks_ = true;
    bool software_ = false;
    // Scratch space reused from draw to draw.
    std::vector<int> pendingIndices_;
    std::vector<std::pair<SpriteCopy, SDL_BlendMode>> copyPieces_;
    std::vector<AlphaTiles::Piece> tilePieces_;
    std::vector<Vertex> splitVertices_;
    std::vector<int> splitIndices_;
};

} // namespace engine
