#pragma once
// The one narrow drawing interface. Nodes draw textured triangles in target pixels (origin top-left,
// y down); backends: SDL window, SDL offscreen surface, and a null renderer that draws nothing.

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <span>
#include <string>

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
    Vec2 pos;  // target pixels, y down
    Vec2 uv;   // 0..1 over the whole texture
    Color4B color;
};

// A decoded picture. `handle` belongs to the backend that made it (null for the null renderer,
// which still knows the size so that layout and hit tests work headless).
class Texture : public Ref {
public:
    Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    virtual void* handle() const { return nullptr; }

private:
    std::string name_;
    int width_, height_;
};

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
};

} // namespace engine
