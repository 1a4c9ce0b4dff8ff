#pragma once
// The OpenGL ES 2.0 backend (phones, the browser's WebGL 1, the GPU desktop, EGL headless). It draws
// with whatever GLES 2 context is current on the calling thread; the host makes that context (EGL,
// an SDL GL window, the platform's GL view) and keeps it current while it calls the renderer. Only
// ES 2.0 core: vertices and indices in buffer objects, 16-bit indices, NPOT textures clamped with no
// mipmaps, GLSL ES 1.00.
//
// Use:
//   auto gles = GlesRenderer::create(width, height); // null (one log line) when it cannot start
//   ...frames through the Renderer interface; the host swaps buffers after endFrame()...
//   gles->setOutputSize(w, h);                       // the surface was resized, same context
//   gles->restoreContext(w, h);                      // the context was lost and a new one is current
//   cache.reloadAll();                               // then the cache's pictures come back
//
// GL objects are deleted when their textures or the renderer go, in the context current then: keep
// the renderer's context current until the renderer and every texture it made are gone, or call
// abandonContext() first when that context is already lost.
//
// Pictures match the software backend's: straight (not premultiplied) RGBA texels tinted by the
// vertex colour; blending uses the colour factors of the BlendFunc exactly, and keeps alpha as the
// software backend does (see GlesBlend.h), so render targets hold the same coverage.
//
// Draws go out batched: consecutive triangles of one texture and one blend into one target are one
// glDrawElements. stats() reports the last frame's draw calls beside its changes of texture or blend.
// A picture with no transparent texel drawn at full opacity with a normal blend is drawn with
// blending off (the same pixels, without reading those underneath); that switch counts as a change
// of blend. A picture's quad with clear or solid parts is cut by its alpha tiles (GlesQuadCut.h):
// the clear parts are left out, the solid ones drawn so, the rest blended.

#include "engine/render/Renderer.h"
#include "engine/render/gles/GlesQuadCut.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct GlesShaderSources;
class GlesNativeTexture;

class GlesRenderer final : public Renderer {
public:
    // Draws into framebuffer 0 of the current context, `width` × `height` pixels. Null, with one log
    // line naming the cause (no current context, no ES 2 there, a shader the driver refuses with its
    // message), when it cannot start.
    static std::unique_ptr<GlesRenderer> create(int width, int height);
    // The same with other shaders (the failure paths' tests; sources as kGlesSpriteShaders).
    static std::unique_ptr<GlesRenderer> createWithShaders(int width, int height,
                                                           const GlesShaderSources& shaders);
    ~GlesRenderer() override;

    // The surface changed size; the context is the same.
    void setOutputSize(int width, int height);

    // The old context is gone (the phone re-created its surface, the browser lost WebGL) and a new
    // one is current: forgets every GL object of the old one without deleting it, makes the
    // renderer's own again, and gives every live render target a new, transparent texture of its
    // size, so RenderTexture nodes keep working. Pictures keep their size but draw nothing until
    // uploaded again: call TextureCache::reloadAll() next (GameServices' reload branch does). False,
    // logged, when the new context cannot be used; the renderer then draws nothing until a later
    // restoreContext() succeeds.
    bool restoreContext(int width, int height);
    // The context is gone and this renderer will not carry on (the host replaces it): forgets every
    // GL object without deleting it, so that neither it nor its textures touch the next context.
    // Draws nothing afterwards until restoreContext().
    void abandonContext();

    struct FrameStats {
        int drawCalls = 0;    // glDrawElements calls
        int stateChanges = 0; // draws whose texture, blend or target differ from the draw before
        int triangles = 0;
        int textures = 0; // distinct textures drawn
    };
    // The last frame ended by endFrame() (render targets drawn within it included).
    const FrameStats& stats() const { return lastFrame_; }
    // Textures and render targets this renderer holds now.
    size_t liveTextures() const;
    size_t liveTargets() const;
    // The largest picture side the driver takes; larger pictures are refused (logged).
    int maxTextureSize() const { return maxTextureSize_; }
    // GL errors seen at frame ends so far (each logged; fatal in debug builds).
    int glErrors() const { return glErrors_; }

    Size outputSize() const override;
    void beginFrame(Color4B clear) override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendFunc blend) override;
    void endFrame() override;

    bool upload(Texture& texture, const Image& image) override;
    // Works out on a worker where each picture is clear, solid or mixed.
    UploadPreparation uploadPreparation() const override;
    bool uploadPrepared(Texture& texture, const Image& image, std::unique_ptr<UploadReady> ready) override;
    bool makeTarget(Texture& texture, int width, int height) override;
    bool setTarget(Texture* target) override;
    void clear(Color4B color) override;
    std::optional<Image> readPixels() override;

    struct Device;

private:
    explicit GlesRenderer(std::shared_ptr<Device> device);
    bool startContext(int width, int height, const GlesShaderSources& shaders);
    // Into the batch (flushing the one before when texture or blend differ); `native` null: untextured.
    void append(const GlesNativeTexture* native, std::span<const Vertex> vertices,
                std::span<const int> indices, BlendFunc blend, bool unblended);
    // quadPieces_, the parts of one picture's quad.
    void drawPieces(const GlesNativeTexture& native, BlendFunc blend);
    void flush();
    void bindTarget();
    void checkErrors(const char* where);

    std::shared_ptr<Device> device_;
    RefPtr<Texture> target_;
    int width_ = 0, height_ = 0;
    int maxTextureSize_ = 0;
    int glErrors_ = 0;
    bool usable_ = false;

    // The batch being gathered.
    uint32_t batchGlTexture_ = 0;
    BlendFunc batchBlend_{};
    bool batchUnblended_ = false;
    bool hasBatch_ = false;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<AlphaTiles::Piece> tilePieces_;
    std::vector<QuadPiece> quadPieces_;

    // State last sent to GL (0 / invalid: unknown).
    uint32_t boundTexture_ = 0;
    BlendFunc boundBlend_{0xffff, 0xffff};
    bool blendingOff_ = false;

    FrameStats frame_, lastFrame_;
    std::vector<const void*> frameTextures_;
    const void* lastDrawKey_ = nullptr;
    BlendFunc lastDrawBlend_{0xffff, 0xffff};
    bool lastDrawUnblended_ = false;
};

} // namespace engine
