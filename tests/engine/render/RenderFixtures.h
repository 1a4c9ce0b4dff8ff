#pragma once
// Shared helpers: a temporary folder, pictures written with SDL directly, pixel checks.

#include "engine/base/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

// The shared temporary folder, with paths of files and (made on demand) sub-folders as strings.
class TempDir : public testsupport::TempFolder {
public:
    std::string file(const std::string& name) const { return (path() / name).string(); }
    std::string sub(const std::string& name) const {
        std::filesystem::create_directories(path() / name);
        return (path() / name).string();
    }
};

// Writes a w×h picture whose pixel (x, y) (rows top first) is given by `paint`, through SDL alone.
inline bool writePicture(const std::string& path, int w, int h, const std::function<Color4B(int, int)>& paint,
                         bool jpeg = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = paint(x, y);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

inline bool writeSolid(const std::string& path, int w, int h, Color4B c) {
    return writePicture(path, w, h, [c](int, int) { return c; });
}

using testsupport::LogCapture;

inline bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

// Red top-left, green top-right, blue bottom-left, white bottom-right (rows top first).
inline Color4B quadrants(int x, int y, int w, int h) {
    bool right = x >= w / 2, bottom = y >= h / 2;
    if (!bottom) return right ? kGreen : kRed;
    return right ? kWhite : kBlue;
}

// Triangles and pictures for the backends' own tests.
constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};

// Corners in target pixels: top-left, top-right, bottom-right, bottom-left of the picture.
inline std::array<Vertex, 4> quad(Vec2 tl, Vec2 tr, Vec2 br, Vec2 bl, Color4B c = kWhite) {
    return {Vertex{tl, {0, 0}, c}, Vertex{tr, {1, 0}, c}, Vertex{br, {1, 1}, c}, Vertex{bl, {0, 1}, c}};
}
inline std::array<Vertex, 4> rect(float x, float y, float w, float h, Color4B c = kWhite) {
    return quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, c);
}

// A frame of `renderer`, w×h pixels, that shows `texture` over the whole of it on black.
inline std::optional<Image> frameShowing(Renderer& renderer, Texture* texture, float w, float h) {
    renderer.beginFrame(kBlack);
    renderer.drawTriangles(texture, rect(0, 0, w, h), kQuad, BlendFunc::normal());
    renderer.endFrame();
    return renderer.readPixels();
}

// A w×h picture in memory whose pixel (x, y) (rows top first) is given by `paint`.
inline Image paintedImage(int w, int h, const std::function<Color4B(int, int)>& paint) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, paint(x, y));
    return img;
}
inline Image solidImage(int w, int h, Color4B c) {
    return paintedImage(w, h, [c](int, int) { return c; });
}
inline Image quadrantImage(int w, int h) {
    return paintedImage(w, h, [w, h](int x, int y) { return quadrants(x, y, w, h); });
}

} // namespace engine::testing

#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"

#include <memory>

namespace engine::testing {

// An offscreen renderer, a texture cache over a temp "generated" folder installed as current, and
// the design → target transform (y flipped, one point per pixel).
class SceneFixture {
public:
    explicit SceneFixture(int w = 64, int h = 64) : width(w), height(h) {
        generated = dir.sub("generated");
        renderer = SdlRenderer::createOffscreen(w, h);
        cache = std::make_unique<TextureCache>(renderer.get());
        cache->setSearchFolders({dir.sub("override"), generated});
        previous_ = TextureCache::current();
        TextureCache::setCurrent(cache.get());
    }
    ~SceneFixture() {
        TextureCache::setCurrent(previous_);
        cache.reset();
    }
    std::string picturePath(const std::string& name) const { return generated + "/" + name; }
    AffineTransform designToTarget() const { return {1, 0, 0, -1, 0, static_cast<float>(height)}; }
    Image frame() {
        auto img = renderer->readPixels();
        return img ? *img : Image();
    }

    int width, height;
    TempDir dir;
    std::string generated;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<TextureCache> cache;

private:
    TextureCache* previous_ = nullptr;
};

} // namespace engine::testing
