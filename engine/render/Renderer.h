#pragma once
// The one narrow drawing interface. Nodes draw textured triangles in target pixels (origin top-left,
// y down); backends: SDL window, SDL offscreen surface, and a null renderer that draws nothing.

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Blend factors use the GL enum values that particle lists and artists' tools write.
namespace gl {
constexpr uint32_t ZERO = 0, ONE = 1, SRC_COLOR = 0x300, ONE_MINUS_SRC_COLOR = 0x301, SRC_ALPHA = 0x302,
                   ONE_MINUS_SRC_ALPHA = 0x303, DST_ALPHA = 0x304, ONE_MINUS_DST_ALPHA = 0x305,
                   DST_COLOR = 0x306, ONE_MINUS_DST_COLOR = 0x307;
}

struct BlendFunc {
    uint32_t src = gl::SRC_ALPHA;
    uint32_t dst = gl::ONE_MINUS_SRC_ALPHA;
    static constexpr BlendFunc normal() { return {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {gl::SRC_ALPHA, gl::ONE}; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

struct Vertex {
    Vec2 pos; // target pixels, y down
    Vec2 uv;  // 0..1 over the whole texture
    Color4B color;
};

// What a backend keeps for one picture (an SDL texture, say).
class NativeTexture {
public:
    virtual ~NativeTexture() = default;
    virtual void* handle() const = 0;
    // Identity of the backend instance that made it: one backend cannot draw another's pictures.
    virtual const void* owner() const = 0;
};

// A decoded picture. Its backend part can be replaced in place (the surface was re-created), so
// sprites keep their pointer. The null renderer leaves it empty but still sets the size, so that
// layout and hit tests work headless.
class Texture : public Ref {
public:
    Texture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height) {}
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    void* handle() const { return native_ ? native_->handle() : nullptr; }
    const NativeTexture* native() const { return native_.get(); }
    void setNative(int width, int height, std::unique_ptr<NativeTexture> native) {
        width_ = width;
        height_ = height;
        native_ = std::move(native);
    }
    // The picture's row means (rowMeansOf), where it came from a decoded file; empty otherwise
    // (a render target, a renderer that shows no pixels).
    std::span<const Color4B> rowMeans() const { return rowMeans_; }
    void setRowMeans(std::vector<Color4B> means) { rowMeans_ = std::move(means); }

private:
    std::string name_;
    int width_, height_;
    std::unique_ptr<NativeTexture> native_;
    std::vector<Color4B> rowMeans_;
};

// What a backend makes of a decoded picture ahead of its upload (the pixels in its own format,
// say), so that the upload itself is cheap.
class UploadReady {
public:
    virtual ~UploadReady() = default;
};

// Makes a picture's UploadReady. It runs on a worker thread: it touches nothing of the renderer
// that gave it, may outlive it, and may take the picture's pixels (the size stays).
using UploadPreparation = std::function<std::unique_ptr<UploadReady>(Image&)>;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Size of the current target in pixels.
    virtual Size outputSize() const = 0;
    virtual void beginFrame(Color4B clear) = 0;
    // `texture` null draws solid colour. Indices address `vertices`, three per triangle.
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendFunc blend) = 0;
    virtual void endFrame() = 0;

    // The calls below have do-nothing defaults so that wrappers (a renderer that fades what it
    // forwards, say) need only the drawing calls.

    // False for a backend that never shows a picture's pixels: the texture cache then reads only
    // each picture's size instead of decoding it.
    virtual bool showsPixels() const { return true; }
    // Makes `texture` show `image` on this backend, replacing whatever it held. Default: size only.
    virtual bool upload(Texture& texture, const Image& image) {
        texture.setNative(image.width, image.height, nullptr);
        return true;
    }
    // How this backend prepares uploads off the game thread; empty when it has nothing to prepare.
    virtual UploadPreparation uploadPreparation() const { return {}; }
    // upload() of a picture that went through uploadPreparation() (`ready` from it); null `ready`:
    // upload() as it is.
    virtual bool uploadPrepared(Texture& texture, const Image& image, std::unique_ptr<UploadReady> ready) {
        return upload(texture, image);
    }
    // Gives `texture` a picture of the given size that setTarget() can draw into. Default: size only.
    virtual bool makeTarget(Texture& texture, int width, int height) {
        texture.setNative(width, height, nullptr);
        return true;
    }
    // Sends drawing to a texture prepared by makeTarget(); null returns to the renderer's output.
    virtual bool setTarget(Texture* target) { return target == nullptr; }
    virtual void clear(Color4B color) {}
    // The current target's pixels, rows top first; nullopt when the backend cannot read back.
    virtual std::optional<Image> readPixels() { return std::nullopt; }
};

} // namespace engine
