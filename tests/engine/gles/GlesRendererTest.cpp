// The GLES 2 backend in a real EGL context (Mesa, no display): pixels read back, batching, render
// targets, refusals, and a context lost and made again.

#include "../render/RenderFixtures.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles/GlesBlend.h"
#include "engine/render/gles/GlesProgram.h"
#include "engine/render/gles/GlesRenderer.h"
#include "hosts/egl/EglContext.h"
#include "tests/support/NamedCases.h"

#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace engine::testing;

// Runs the GLES renderer in an offscreen EGL context and judges it by the pixels it reads back,
// its frame counters and its log lines. Most cases upload small pictures through the fixture, draw
// between beginFrame and endFrame, then compare single pixels with colours worked out by hand. The
// statistics belong to the last frame drawn, so they are read before another frame begins. The
// last cases destroy the context under a living renderer, make a new one and call restoreContext
// before drawing again.
constexpr int kSize = 64;
// Each test gets its own context, and the renderer comes second because it can only start with a
// context current on the thread. If either fails, the ASSERTs in SetUp keep the test body from
// running.
class Gles : public ::testing::Test {
protected:
    void SetUp() override {
        egl = host::EglContext::create(kSize, kSize);
        ASSERT_TRUE(egl) << "no EGL context (Mesa's EGL and GLES packages)";
        r = GlesRenderer::create(kSize, kSize);
        ASSERT_TRUE(r);
    }
    void TearDown() override {
        // Order matters: the textures go while their renderer lives, and the renderer goes while
        // its context is still there.
        textures.clear();
        r.reset();
        egl.reset();
    }
    // Uploads a picture and keeps a reference in `textures`, so a test may pass the raw pointer to
    // draw calls until TearDown. The size 0 by 0 is only a start; the upload gives the texture the
    // picture's size.
    RefPtr<Texture> texture(const Image& img, const std::string& name = "t") {
        auto t = makeRef<Texture>(name, 0, 0);
        EXPECT_TRUE(r->upload(*t, img));
        textures.push_back(t);
        return t;
    }
    // Returns a value, so it can't use ASSERT: a failed read is recorded and an empty Image is
    // returned. It reads whatever is being drawn to at that moment, the window or a render target.
    Image frame() {
        auto img = r->readPixels();
        EXPECT_TRUE(img);
        return img ? *img : Image();
    }
    // One step of difference per channel is allowed by default, for the rounding of eight-bit
    // blending.
    void expectPixel(const Image& img, int x, int y, Color4B want, int tol = 1) {
        EXPECT_TRUE(near(img.pixel(x, y), want, tol))
            << "at (" << x << "," << y << ") got " << str(img.pixel(x, y)) << " want " << str(want);
    }
    // The pixel of one texel's colour drawn with `blend` over `below` (both full-screen).
    Color4B blendOnce(Color4B below, Color4B texel, BlendFunc blend) {
        // All four texels are alike, so stretching and filtering can't change the colour that
        // reaches the centre pixel.
        auto t = texture(solidImage(2, 2, texel));
        // The clear colour is the destination of the blend, its alpha included.
        r->beginFrame(below);
        auto v = rect(0, 0, kSize, kSize);
        r->drawTriangles(t.get(), v, kQuad, blend);
        r->endFrame();
        return frame().pixel(kSize / 2, kSize / 2);
    }

    std::unique_ptr<host::EglContext> egl;
    std::unique_ptr<GlesRenderer> r;
    std::vector<RefPtr<Texture>> textures;
};

TEST_F(Gles, ReadsBackUprightFromTheWindowAndFromRenderTargets) {
    // Four different corner colours reveal a flip in either direction. GL counts rows from the
    // bottom while pictures start at the top, so windows and targets can go wrong separately.
    auto picture = texture(quadrantImage(8, 8));
    auto target = makeRef<Texture>("target", 0, 0);
    ASSERT_TRUE(r->makeTarget(*target, kSize, kSize));
    for (bool intoTarget : {false, true}) {
        SCOPED_TRACE(intoTarget ? "render target" : "window");
        r->beginFrame(kBlack);
        if (intoTarget) {
            ASSERT_TRUE(r->setTarget(target.get()));
            // beginFrame cleared the window, before the target was set, so the target needs a
            // clear of its own.
            r->clear(kBlack);
        }
        auto v = rect(0, 0, kSize, kSize);
        r->drawTriangles(picture.get(), v, kQuad, BlendFunc::normal());
        // Read before endFrame, so triangles still waiting in a batch must reach the surface
        // first, and while the target is still set, so that its pixels are the ones returned.
        const Image img = frame();
        expectPixel(img, 2, 2, kRed);
        expectPixel(img, kSize - 3, 2, kGreen);
        expectPixel(img, 2, kSize - 3, kBlue);
        expectPixel(img, kSize - 3, kSize - 3, kWhite);
        if (intoTarget) {
            ASSERT_TRUE(r->setTarget(nullptr));
        }
        r->endFrame();
    }
    // The target's picture drawn on the window stays upright too.
    r->beginFrame(kBlack);
    // The target still holds what the second round of the loop drew. Sampling it is a separate
    // path from reading it back, so its orientation is checked again: red on top, blue below.
    auto v = rect(0, 0, kSize, kSize);
    r->drawTriangles(target.get(), v, kQuad, BlendFunc::normal());
    r->endFrame();
    const Image img = frame();
    expectPixel(img, 2, 2, kRed);
    expectPixel(img, 2, kSize - 3, kBlue);
    EXPECT_EQ(r->glErrors(), 0);
}

// Colour takes the pair exactly; alpha stays what the software backend keeps.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B below, texel, want;
};
// googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

// Gles is already a ::testing::Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class GlesBlend : public Gles, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GlesBlend, GivesTheGlResult) {
    const BlendCase& c = GetParam();
    // The streamed message draws the pair a second time, but only after the comparison has failed.
    EXPECT_TRUE(near(blendOnce(c.below, c.texel, c.blend), c.want, 1))
        << "got " << str(blendOnce(c.below, c.texel, c.blend)) << " want " << str(c.want);
}

// Below (100, 50, 200, 255) or half-clear; the texel (200, 100, 50, 128).
constexpr Color4B kBelow{100, 50, 200, 255}, kHalfClear{100, 50, 200, 128}, kTexel{200, 100, 50, 128};
// Worked for red, "normal" gives 200*128/255 + 100*127/255 = 150, and "one_one" gives 300, held at
// 255. Over a half-clear pixel, normal alpha is 128 + 128*127/255 = 192, while additive leaves it
// at 128. "multiply" gives 200*100/255 = 78, yet keeps alpha 255 where the plain factors would
// give 128. "inverse_source" does let alpha fall, to 127. A pair that holds no known factors is
// drawn as normal.
INSTANTIATE_TEST_SUITE_P(
    Pairs, GlesBlend,
    ::testing::Values(
        BlendCase{"normal", BlendFunc::normal(), kBelow, kTexel, {150, 75, 125, 255}},
        BlendCase{"normal_alpha_over", BlendFunc::normal(), kHalfClear, kTexel, {150, 75, 125, 192}},
        BlendCase{"additive", BlendFunc::additive(), kBelow, kTexel, {200, 100, 225, 255}},
        BlendCase{"additive_keeps_alpha", BlendFunc::additive(), kHalfClear, kTexel, {200, 100, 225, 128}},
        BlendCase{"premultiplied", {gl::ONE, gl::ONE_MINUS_SRC_ALPHA}, kBelow, kTexel, {250, 125, 150, 255}},
        BlendCase{"one_one", {gl::ONE, gl::ONE}, kBelow, kTexel, {255, 150, 250, 255}},
        BlendCase{"multiply", {gl::DST_COLOR, gl::ZERO}, kBelow, kTexel, {78, 20, 39, 255}},
        BlendCase{"screen", {gl::ONE_MINUS_DST_COLOR, gl::ONE}, kBelow, kTexel, {222, 130, 211, 255}},
        BlendCase{"replace", {gl::ONE, gl::ZERO}, kBelow, kTexel, {200, 100, 50, 128}},
        BlendCase{"inverse_source", {gl::ZERO, gl::ONE_MINUS_SRC_COLOR}, kBelow, kTexel, {22, 30, 161, 127}},
        BlendCase{
            "dest_alpha", {gl::DST_ALPHA, gl::ONE_MINUS_DST_ALPHA}, kHalfClear, kTexel, {150, 75, 125, 128}},
        BlendCase{"not_a_factor_is_normal", {0x1234, 7}, kBelow, kTexel, {150, 75, 125, 255}}),
    testsupport::ByName());

TEST_F(Gles, TintsByTheVertexColourAndDrawsSolidTrianglesWithoutATexture) {
    auto white = texture(solidImage(2, 2, kWhite));
    r->beginFrame(kBlack);
    // White times the vertex colour is the vertex colour, so the left half shows the tint
    // unchanged.
    auto left = rect(0, 0, kSize / 2, kSize, {255, 128, 0, 255});
    r->drawTriangles(white.get(), left, kQuad, BlendFunc::normal());
    // Without a texture the vertex colour is the source itself. Blue at alpha 128 over black gives
    // 255*128/255 = 128, and the alpha comes to 128 + 127 = 255.
    auto right = rect(kSize / 2, 0, kSize / 2, kSize, {0, 0, 255, 128});
    r->drawTriangles(nullptr, right, kQuad, BlendFunc::normal());
    r->endFrame();
    const Image img = frame();
    expectPixel(img, 4, 4, {255, 128, 0, 255});
    expectPixel(img, kSize - 4, 4, {0, 0, 128, 255});
}

TEST_F(Gles, BatchesConsecutiveQuadsOfOneTextureAndBlend) {
    auto a = texture(solidImage(2, 2, kRed), "a");
    auto b = texture(solidImage(2, 2, kGreen), "b");
    struct Case {
        const char* name;
        std::vector<std::pair<Texture*, BlendFunc>> draws;
        // The number of runs of equal texture and blend, in drawing order. Draws are never
        // reordered to join runs, which is why "alternating" needs four calls for two textures.
        int drawCalls;
    };
    const BlendFunc n = BlendFunc::normal(), add = BlendFunc::additive();
    // "blend change" splits into normal, two additive, normal, so three calls. In "solid runs"
    // drawing without a texture counts as a state of its own, joined within itself but not with a
    // textured quad.
    const std::vector<Case> cases = {
        {"one texture", {{a.get(), n}, {a.get(), n}, {a.get(), n}, {a.get(), n}}, 1},
        {"two runs", {{a.get(), n}, {a.get(), n}, {b.get(), n}, {b.get(), n}}, 2},
        {"alternating", {{a.get(), n}, {b.get(), n}, {a.get(), n}, {b.get(), n}}, 4},
        {"blend change", {{a.get(), n}, {a.get(), add}, {a.get(), add}, {a.get(), n}}, 3},
        {"solid runs", {{nullptr, n}, {nullptr, n}, {a.get(), n}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->beginFrame(kBlack);
        float x = 0;
        for (auto [t, blend] : c.draws) {
            auto v = rect(x, 0, 8, 8);
            r->drawTriangles(t, v, kQuad, blend);
            x += 8;
        }
        r->endFrame();
        EXPECT_EQ(r->stats().drawCalls, c.drawCalls);
        // Every batch here begins with a change of texture or blending, the first one of the frame
        // included, so both counters agree.
        EXPECT_EQ(r->stats().stateChanges, c.drawCalls);
        EXPECT_EQ(r->stats().triangles, static_cast<int>(c.draws.size()) * 2);
    }
}

// Drawn with blending off only where blending would give the source itself: a picture without a
// transparent texel, at full opacity, with a normal pair. Anything else still shows what is below.
TEST_F(Gles, DrawsUnblendedOnlyWhereThatGivesTheSamePixels) {
    // Alpha 0 below makes the difference visible: an unblended write would leave 255 in alpha and
    // no green, where additive has to leave (255, 200, 0, 0).
    const Color4B below{0, 200, 0, 0};
    Image holed = solidImage(2, 2, kRed);
    // A single clear texel among four is enough to need blending for the whole picture.
    holed.setPixel(1, 1, {0, 0, 0, 0});
    auto opaque = texture(solidImage(2, 2, kRed), "opaque");
    auto withHole = texture(holed, "hole");
    struct Case {
        const char* name;
        Texture* texture;
        // Opacity of the vertices. At 128 even an opaque picture has to be blended: red
        // 255*128/255 = 128, green 200*127/255 = 100.
        uint8_t alpha;
        BlendFunc blend;
        Color4B centre; // the middle of the quad's right half: texel (1, y) stretched
    };
    const std::vector<Case> cases = {
        {"opaque", opaque.get(), 255, BlendFunc::normal(), {255, 0, 0, 255}},
        {"opaque, premultiplied pair",
         opaque.get(),
         255,
         {gl::ONE, gl::ONE_MINUS_SRC_ALPHA},
         {255, 0, 0, 255}},
        {"half opacity", opaque.get(), 128, BlendFunc::normal(), {128, 100, 0, 128}},
        {"additive", opaque.get(), 255, BlendFunc::additive(), {255, 200, 0, 0}},
        {"one transparent texel", withHole.get(), 255, BlendFunc::normal(), {0, 200, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->beginFrame(below);
        auto v = rect(0, 0, kSize, kSize, {255, 255, 255, c.alpha});
        r->drawTriangles(c.texture, v, kQuad, c.blend);
        r->endFrame();
        // Texel (1, 1) covers pixels 32 to 63 with its centre at 48. Pixel 56 lies beyond that
        // centre, away from texel 0, so the holed picture shows the bare background there.
        expectPixel(frame(), kSize * 7 / 8, kSize * 7 / 8, c.centre, 2);
    }
    // Switching blending off and on within one picture is a change like any other.
    r->beginFrame(below);
    // Texture and blend pair stay the same throughout; only the opacity differs. The runs are 255
    // and 255, then 128, then 255, which makes three draw calls.
    for (uint8_t alpha : {255, 255, 128, 255}) {
        auto v = rect(0, 0, 8, 8, {255, 255, 255, alpha});
        r->drawTriangles(opaque.get(), v, kQuad, BlendFunc::normal());
    }
    r->endFrame();
    EXPECT_EQ(r->stats().drawCalls, 3);
    EXPECT_EQ(r->stats().stateChanges, 3);
}

// A quad cut by its picture's alpha tiles leaves the same pixels as the quad drawn whole: scaled either
// way, at fractions of a pixel, flipped, a quarter turned, a part of the picture, half opaque, added.
TEST_F(Gles, PicturesCutByTheirClearAndSolidPartsGiveTheSamePixelsAsWhole) {
    // Clear above row 32, half transparent left of column 32, opaque elsewhere, the kinds changing at
    // tile edges, where a filtered sample reads across; colours vary by texel.
    const Image img = paintedImage(96, 96, [](int x, int y) {
        if (y < 32) return Color4B{200, 50, 50, 0};
        // With x and y below 96 the values stay within 0 to 190 and 160 to 255, so none of the
        // casts wraps.
        return Color4B{static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2),
                       static_cast<uint8_t>(255 - x), static_cast<uint8_t>(x < 32 ? 100 : 255)};
    });
    auto t = texture(img);
    // Sets the picture's section by corner: top left, top right, bottom right, bottom left, the
    // order rect() uses for its vertices.
    auto part = [](std::array<Vertex, 4> v, float u0, float v0, float u1, float v1) {
        v[0].uv = {u0, v0}, v[1].uv = {u1, v0}, v[2].uv = {u1, v1}, v[3].uv = {u0, v1};
        return v;
    };
    auto flipped = rect(2, 3, 60, 58);
    // Swapping the left and right coordinates on both edges mirrors the picture while the quad's
    // outline stays put.
    std::swap(flipped[0].uv, flipped[1].uv), std::swap(flipped[2].uv, flipped[3].uv);
    struct Case {
        const char* name;
        std::array<Vertex, 4> quad;
        BlendFunc blend;
    };
    // The unscaled part maps texels 16 to 64 and 32 to 80 onto 48 by 48 pixels, one texel per
    // pixel. The enlarged part spreads about 67 texels over 110 pixels and reaches past the
    // window's edges. The quarter turn puts the picture's top left corner at the screen's top
    // right.
    const Case cases[] = {
        {"scaled down", rect(1.5f, 2.25f, 61, 59), BlendFunc::normal()},
        {"scaled up, a part", part(rect(-20, -30, 110, 120), 0.2f, 0.3f, 0.9f, 0.95f), BlendFunc::normal()},
        {"unscaled part", part(rect(4, 5, 48, 48), 16.0f / 96, 32.0f / 96, 64.0f / 96, 80.0f / 96),
         BlendFunc::normal()},
        {"flipped", flipped, BlendFunc::normal()},
        {"quarter turn", quad({62, 1}, {62, 63}, {2, 63}, {2, 1}), BlendFunc::normal()},
        {"half opaque", rect(1, 1, 62, 62, {255, 255, 255, 128}), BlendFunc::normal()},
        {"added", rect(1, 1, 62, 62), BlendFunc::additive()},
    };
    // Draws the same scene both ways, so any difference comes from the cutting alone.
    auto draw = [&](const Case& c, bool whole) {
        r->beginFrame({30, 60, 90, 255});
        // An untextured quad lies beneath, so clear and half transparent parts have something to
        // show through, drawn before the picture in the same frame.
        auto under = rect(0, 0, kSize, kSize);
        r->drawTriangles(nullptr, under, kQuad, BlendFunc::normal());
        if (whole) {
            // A fifth, unused vertex: the same triangles, not taken for a quad.
            std::array<Vertex, 5> v{c.quad[0], c.quad[1], c.quad[2], c.quad[3], c.quad[0]};
            r->drawTriangles(t.get(), v, kQuad, c.blend);
        } else {
            r->drawTriangles(t.get(), c.quad, kQuad, c.blend);
        }
        r->endFrame();
        return frame();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image whole = draw(c, true);
        const Image cut = draw(c, false);
        EXPECT_GT(r->stats().triangles, 3) << "cut into pieces";
        // Largest difference of any channel at any pixel; one step is left for rounding at the
        // seams.
        int worst = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Color4B a = whole.pixel(x, y), b = cut.pixel(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                  std::abs(a.a - b.a)});
            }
        EXPECT_LE(worst, 1);
    }
}

TEST_F(Gles, DrawsMoreVerticesThanSixteenBitIndicesReach) {
    // 20,000 quads in one call: 80,000 vertices, drawn in several batches, every one of them.
    constexpr int kQuads = 20000;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (int q = 0; q < kQuads; ++q) {
        // Quads go row by row, one pixel each: quad 65 lands on (1, 1), and quad 4096 starts again
        // at (0, 0).
        const float x = static_cast<float>(q % kSize), y = static_cast<float>(q / kSize % kSize);
        const auto v = rect(x, y, 1, 1, kGreen);
        // Indices count from the start of the whole vertex list, so quad 2 uses 8 to 11. The
        // renderer has to renumber them for each batch.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), v.begin(), v.end());
        for (int i : kQuad)
            indices.push_back(base + i);
    }
    r->beginFrame(kBlack);
    r->drawTriangles(nullptr, vertices, indices, BlendFunc::normal());
    r->endFrame();
    const Image img = frame();
    int green = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            green += near(img.pixel(x, y), kGreen, 0) ? 1 : 0;
    EXPECT_EQ(green, kSize * kSize);
    EXPECT_GT(r->stats().drawCalls, 1);
}

TEST_F(Gles, IgnoresTrianglesWithIndicesOutsideTheVertices) {
    r->beginFrame(kBlack);
    auto v = rect(0, 0, kSize, kSize, kRed);
    // Each triangle has one bad index, 7 past the four vertices and -1 before them, so neither may
    // be drawn. Using them would read outside the vertex array.
    const std::array<int, 6> bad{0, 1, 7, 0, 2, -1};
    r->drawTriangles(nullptr, v, bad, BlendFunc::normal());
    r->endFrame();
    expectPixel(frame(), kSize / 2, kSize / 2, kBlack);
    EXPECT_EQ(r->glErrors(), 0);
}

TEST_F(Gles, RefusesPicturesLargerThanTheDriverTakesWithALogLine) {
    LogCapture log;
    // Asked of the running driver, so the picture is one texel too wide whatever the limit is.
    const int tooWide = r->maxTextureSize() + 1;
    auto t = makeRef<Texture>("huge.png", 0, 0);
    EXPECT_FALSE(r->upload(*t, solidImage(tooWide, 1, kRed)));
    // A refused upload leaves the texture without a native picture, so nothing half made can be
    // drawn later.
    EXPECT_EQ(t->native(), nullptr);
    EXPECT_EQ(log.count("picture \"huge.png\" of " + std::to_string(tooWide) + "x1 is larger than"), 1);
    auto target = makeRef<Texture>("target", 0, 0);
    EXPECT_FALSE(r->makeTarget(*target, tooWide, 4));
    r->beginFrame(kBlack);
    r->endFrame();
    // The refusals come before GL is given a size it would reject, so no GL error is left behind.
    EXPECT_EQ(r->glErrors(), 0);
}

TEST_F(Gles, DoesNotDrawAnotherBackendsPictures) {
    auto software = SdlRenderer::createOffscreen(8, 8);
    ASSERT_TRUE(software);
    auto foreign = makeRef<Texture>("foreign", 0, 0);
    // This texture does have a native picture, but one that belongs to the SDL renderer. The GLES
    // renderer must tell whose it is instead of reading it as its own, both as a source and as a
    // target.
    ASSERT_TRUE(software->upload(*foreign, solidImage(2, 2, kRed)));
    r->beginFrame(kBlack);
    auto v = rect(0, 0, kSize, kSize);
    r->drawTriangles(foreign.get(), v, kQuad, BlendFunc::normal());
    r->endFrame();
    expectPixel(frame(), kSize / 2, kSize / 2, kBlack);
    EXPECT_FALSE(r->setTarget(foreign.get()));
}

TEST(GlesStart, FailsWithOneLogLineWithoutAContextOrWithAShaderTheDriverRefuses) {
    // Made here rather than by the fixture, because these cases need a context with no renderer
    // started in it.
    auto egl = host::EglContext::create(16, 16);
    ASSERT_TRUE(egl);
    {
        LogCapture log;
        // The vertex shader is the real one, so the failure can only come from the undeclared name
        // in the fragment shader.
        const GlesShaderSources broken{kGlesSpriteShaders.vertex, "void main() { gl_FragColor = nonsense; }"};
        EXPECT_EQ(GlesRenderer::createWithShaders(16, 16, broken), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("GlesRenderer: cannot start: the fragment shader does not compile: "),
                  std::string::npos)
            << log.lines()[0];
        // The fixed text is 66 characters long, so a longer line than 70 has to carry some of the
        // driver's own words.
        EXPECT_GT(log.lines()[0].size(), 70u) << "the driver's message is missing";
    }
    {
        LogCapture log;
        // Fetched while the context is still current, since EGL reports no display for a thread
        // without one.
        EGLDisplay display = eglGetCurrentDisplay();
        ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
        EXPECT_EQ(GlesRenderer::create(16, 16), nullptr);
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{"GlesRenderer: cannot start: no GL context is current on "
                                           "this thread"});
        // Makes the context current again, so the test leaves the thread as it found it.
        ASSERT_TRUE(egl->makeCurrent());
    }
}

// The phone's case: the context goes mid-scene, a new one comes, the same renderer carries on.
TEST_F(Gles, AfterALostContextTheCachesPicturesAndLiveRenderTargetsComeBack) {
    TempDir dir;
    ASSERT_TRUE(
        writePicture(dir.file("quadrants.png"), 8, 8, [](int x, int y) { return quadrants(x, y, 8, 8); }));
    TextureCache cache(r.get());
    cache.setSearchFolders({dir.path().string()});
    auto picture = cache.addImage("quadrants.png");
    ASSERT_TRUE(picture);
    auto target = makeRef<Texture>("target", 0, 0);
    ASSERT_TRUE(r->makeTarget(*target, 32, 32));
    // Used before and after the loss, so both frames come from the same calls. It fills the target
    // anew each time, since what was drawn into it doesn't outlive the context.
    auto draw = [&] {
        r->beginFrame(kBlack);
        EXPECT_TRUE(r->setTarget(target.get()));
        r->clear(kClear);
        auto inTarget = rect(0, 0, 32, 32, {255, 255, 255, 255});
        r->drawTriangles(nullptr, inTarget, kQuad, BlendFunc::normal());
        EXPECT_TRUE(r->setTarget(nullptr));
        auto left = rect(0, 0, kSize / 2, kSize);
        r->drawTriangles(picture.get(), left, kQuad, BlendFunc::normal());
        auto right = rect(kSize / 2, 0, kSize / 2, kSize / 2);
        // The target appears in the top right quarter only; what is below it stays black.
        r->drawTriangles(target.get(), right, kQuad, BlendFunc::normal());
        r->endFrame();
        return frame();
    };
    const Image before = draw();
    expectPixel(before, 2, 2, kRed);
    expectPixel(before, kSize - 2, 2, kWhite);

    // Names of the old context are never deleted in the new one: a picture made there first keeps its own.
    egl.reset();
    egl = host::EglContext::create(kSize, kSize);
    ASSERT_TRUE(egl);
    LogCapture log;
    ASSERT_TRUE(r->restoreContext(kSize, kSize));
    EXPECT_EQ(log.count("GlesRenderer: context restored in "), 1);
    // A new context may hand out the same numbers as the old one. If reloadAll then deleted the
    // names its textures held before the loss, this picture could vanish, which the last frame
    // below would show.
    auto early = texture(solidImage(2, 2, kGreen), "early");
    // The return value counts the pictures that could not be brought back.
    EXPECT_EQ(cache.reloadAll(), 0);
    // The target belongs to the test and not to the cache, so it is the renderer that remembers it
    // and makes it again in restoreContext.
    EXPECT_EQ(r->liveTargets(), 1u);
    const Image after = draw();
    // Every third pixel in both directions is compared exactly, and the ASSERT stops at the first
    // difference instead of logging hundreds.
    for (int y = 0; y < kSize; y += 3)
        for (int x = 0; x < kSize; x += 3)
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "at " << x << "," << y;
    r->beginFrame(kBlack);
    auto all = rect(0, 0, kSize, kSize);
    r->drawTriangles(early.get(), all, kQuad, BlendFunc::normal());
    r->endFrame();
    expectPixel(frame(), kSize / 2, kSize / 2, kGreen);
    EXPECT_EQ(r->glErrors(), 0);
    cache.removeAll();
}

TEST_F(Gles, PicturesNotUploadedAgainDrawNothingAfterALostContext) {
    // Uploaded directly, with no cache that could load it again from a file.
    auto lost = texture(solidImage(2, 2, kRed));
    egl.reset();
    egl = host::EglContext::create(kSize, kSize);
    ASSERT_TRUE(egl);
    ASSERT_TRUE(r->restoreContext(kSize, kSize));
    r->beginFrame(kBlack);
    auto v = rect(0, 0, kSize, kSize);
    r->drawTriangles(lost.get(), v, kQuad, BlendFunc::normal());
    r->endFrame();
    // Its old GL name means nothing in the new context, so the draw is skipped and the background
    // stays.
    expectPixel(frame(), kSize / 2, kSize / 2, kBlack);
    // Only the native picture is lost; the size stays, so layout that depends on it doesn't
    // change.
    EXPECT_EQ(lost->width(), 2);
    EXPECT_EQ(r->glErrors(), 0);
}

} // namespace
} // namespace engine
