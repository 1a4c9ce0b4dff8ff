// The SDL backend drawing into an offscreen surface and a dummy-driver window; pixels read back.

#include "RenderFixtures.h"

#include "engine/render/SdlBlend.h"
#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

using namespace engine::testing;

constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};

// Corners in target pixels: top-left, top-right, bottom-right, bottom-left of the picture.
std::array<Vertex, 4> quad(Vec2 tl, Vec2 tr, Vec2 br, Vec2 bl, Color4B c = kWhite) {
    return {Vertex{tl, {0, 0}, c}, Vertex{tr, {1, 0}, c}, Vertex{br, {1, 1}, c}, Vertex{bl, {0, 1}, c}};
}
std::array<Vertex, 4> rect(float x, float y, float w, float h, Color4B c = kWhite) {
    return quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, c);
}

Image quadrantImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, quadrants(x, y, w, h));
    return img;
}

class SdlOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        r = SdlRenderer::createOffscreen(64, 64);
        ASSERT_TRUE(r);
    }
    RefPtr<Texture> texture(const Image& img) {
        auto t = makeRef<Texture>("t", 0, 0);
        EXPECT_TRUE(r->upload(*t, img));
        return t;
    }
    Image frame() {
        auto img = r->readPixels();
        EXPECT_TRUE(img);
        return img ? *img : Image();
    }
    void expectPixel(const Image& img, int x, int y, Color4B want, int tol = 3) {
        EXPECT_TRUE(near(img.pixel(x, y), want, tol))
            << "at (" << x << "," << y << ") got " << str(img.pixel(x, y)) << " want " << str(want);
    }
    std::unique_ptr<SdlRenderer> r;
};

TEST_F(SdlOffscreen, ClearsAndReportsItsSize) {
    EXPECT_EQ(r->outputSize(), Size(64, 64));
    r->beginFrame({10, 20, 30, 255});
    Image img = frame();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 64);
    expectPixel(img, 0, 0, {10, 20, 30, 255}, 0);
    expectPixel(img, 63, 63, {10, 20, 30, 255}, 0);
}

TEST_F(SdlOffscreen, SolidTrianglesWithoutTexture) {
    r->beginFrame(kBlack);
    auto v = rect(8, 8, 16, 16, kGreen);
    r->drawTriangles(nullptr, v, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    expectPixel(img, 12, 12, kGreen);
    expectPixel(img, 4, 4, kBlack, 0);
    expectPixel(img, 30, 12, kBlack, 0);
}

struct Placement {
    const char* name;
    std::array<Vertex, 4> corners;
    // Expected colour at the centre of the target's quadrants: top-left, top-right, bottom-left,
    // bottom-right.
    std::array<Color4B, 4> expect;
};

TEST_F(SdlOffscreen, TexturedQuadFollowsAnyAffinePlacement) {
    auto t = texture(quadrantImage(8, 8));
    // The picture covers the target's 32..64 square region at (16,16)-(48,48).
    const Placement cases[] = {
        {"upright", quad({16, 16}, {48, 16}, {48, 48}, {16, 48}), {kRed, kGreen, kBlue, kWhite}},
        {"flipped x", quad({48, 16}, {16, 16}, {16, 48}, {48, 48}), {kGreen, kRed, kWhite, kBlue}},
        {"flipped y", quad({16, 48}, {48, 48}, {48, 16}, {16, 16}), {kBlue, kWhite, kRed, kGreen}},
        {"turned 90 clockwise", quad({48, 16}, {48, 48}, {16, 48}, {16, 16}), {kBlue, kRed, kWhite, kGreen}},
        {"turned 90 counter-clockwise",
         quad({16, 48}, {16, 16}, {48, 16}, {48, 48}),
         {kGreen, kWhite, kRed, kBlue}},
        {"mirrored on the diagonal",
         quad({16, 16}, {16, 48}, {48, 48}, {48, 16}),
         {kRed, kBlue, kGreen, kWhite}},
        {"mirrored on the other diagonal",
         quad({48, 48}, {48, 16}, {16, 16}, {16, 48}),
         {kWhite, kGreen, kBlue, kRed}},
        {"turned 180", quad({48, 48}, {16, 48}, {16, 16}, {48, 16}), {kWhite, kBlue, kGreen, kRed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r->beginFrame(kBlack);
        r->drawTriangles(t.get(), c.corners, kQuad, BlendFunc::normal());
        r->endFrame();
        Image img = frame();
        expectPixel(img, 24, 24, c.expect[0]);
        expectPixel(img, 40, 24, c.expect[1]);
        expectPixel(img, 24, 40, c.expect[2]);
        expectPixel(img, 40, 40, c.expect[3]);
        expectPixel(img, 8, 8, kBlack, 0);
    }
}

TEST_F(SdlOffscreen, RotatedByFortyFiveDegreesCoversADiamond) {
    Image white(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            white.setPixel(x, y, kWhite);
    auto t = texture(white);
    // A 20×20 square about (32,32) turned 45°: corners on the axes at distance 14.14.
    r->beginFrame(kBlack);
    auto v = quad({32, 17.86f}, {46.14f, 32}, {32, 46.14f}, {17.86f, 32});
    r->drawTriangles(t.get(), v, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    expectPixel(img, 32, 32, kWhite);
    expectPixel(img, 32, 20, kWhite);    // inside the upper tip
    expectPixel(img, 23, 23, kBlack, 0); // the unturned square's corner is outside the diamond
    expectPixel(img, 41, 41, kBlack, 0);
}

struct BlendCase {
    const char* name;
    Color4B below;
    Color4B vertex; // modulates a white picture
    BlendFunc blend;
    Color4B expect;
};

TEST_F(SdlOffscreen, BlendingAndModulation) {
    Image white(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            white.setPixel(x, y, kWhite);
    auto t = texture(white);
    const BlendCase cases[] = {
        {"opaque colour", kBlack, {255, 0, 0, 255}, BlendFunc::normal(), {255, 0, 0, 255}},
        {"half transparent over black",
         kBlack,
         {255, 255, 255, 128},
         BlendFunc::normal(),
         {128, 128, 128, 255}},
        {"half transparent over blue", kBlue, {255, 0, 0, 128}, BlendFunc::normal(), {128, 0, 127, 255}},
        {"additive adds", {255, 0, 0, 255}, {0, 255, 0, 255}, BlendFunc::additive(), {255, 255, 0, 255}},
        {"additive weighs by alpha",
         {255, 0, 0, 255},
         {0, 255, 0, 128},
         BlendFunc::additive(),
         {255, 128, 0, 255}},
        {"one one adds", {0, 0, 200, 255}, {100, 0, 100, 255}, {gl::ONE, gl::ONE}, {100, 0, 255, 255}},
        {"premultiplied pair blends",
         kBlack,
         {255, 255, 255, 128},
         {gl::ONE, gl::ONE_MINUS_SRC_ALPHA},
         {128, 128, 128, 255}},
        {"modulate",
         {200, 100, 50, 255},
         {128, 128, 128, 255},
         {gl::DST_COLOR, gl::ZERO},
         {100, 50, 25, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r->beginFrame(c.below);
        auto v = rect(16, 16, 32, 32, c.vertex);
        r->drawTriangles(t.get(), v, kQuad, c.blend);
        r->endFrame();
        Image img = frame();
        expectPixel(img, 32, 32, c.expect, 3);
        expectPixel(img, 4, 4, c.below, 0);
    }
}

TEST(SdlBlendMapping, NearestStandardModes) {
    struct Row {
        BlendFunc blend;
        SDL_BlendMode mode;
    };
    const Row rows[] = {
        {{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}, SDL_BLENDMODE_BLEND},
        {{gl::ONE, gl::ONE_MINUS_SRC_ALPHA}, SDL_BLENDMODE_BLEND},
        {{gl::SRC_ALPHA, gl::ONE}, SDL_BLENDMODE_ADD},
        {{gl::ONE, gl::ONE}, SDL_BLENDMODE_ADD},
        {{gl::DST_COLOR, gl::ZERO}, SDL_BLENDMODE_MOD},
        {{gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}, SDL_BLENDMODE_MOD},
        {{gl::ZERO, gl::SRC_COLOR}, SDL_BLENDMODE_MOD},
        {{gl::ONE, gl::ZERO}, SDL_BLENDMODE_NONE},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(nearestSdlBlendMode(row.blend), row.mode) << row.blend.src << "/" << row.blend.dst;
        EXPECT_EQ(customSdlBlendMode(row.blend) == SDL_BLENDMODE_INVALID, row.mode != SDL_BLENDMODE_NONE);
    }
    EXPECT_NE(customSdlBlendMode({gl::ONE_MINUS_DST_COLOR, gl::ONE}), SDL_BLENDMODE_INVALID);
    EXPECT_EQ(customSdlBlendMode({0x9999, gl::ONE}), SDL_BLENDMODE_INVALID);
}

TEST_F(SdlOffscreen, DrawsIntoATargetTextureAndThatTextureOntoTheOutput) {
    auto target = makeRef<Texture>("target", 0, 0);
    ASSERT_TRUE(r->makeTarget(*target, 16, 8));
    EXPECT_EQ(target->size(), Size(16, 8));
    ASSERT_TRUE(r->setTarget(target.get()));
    EXPECT_EQ(r->outputSize(), Size(16, 8));
    r->clear(kBlue);
    auto v = rect(0, 0, 8, 8, kRed);
    r->drawTriangles(nullptr, v, kQuad, BlendFunc::normal());
    Image inside = frame();
    ASSERT_EQ(inside.width, 16);
    ASSERT_EQ(inside.height, 8);
    expectPixel(inside, 2, 4, kRed);
    expectPixel(inside, 12, 4, kBlue);
    ASSERT_TRUE(r->setTarget(nullptr));
    EXPECT_EQ(r->outputSize(), Size(64, 64));

    r->beginFrame(kBlack);
    auto onto = rect(0, 0, 32, 16);
    r->drawTriangles(target.get(), onto, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    expectPixel(img, 4, 8, kRed);
    expectPixel(img, 28, 8, kBlue);
    expectPixel(img, 4, 40, kBlack, 0);
}

TEST_F(SdlOffscreen, IgnoresTexturesOfAnotherRenderer) {
    auto other = SdlRenderer::createOffscreen(8, 8);
    ASSERT_TRUE(other);
    auto foreign = makeRef<Texture>("foreign", 0, 0);
    ASSERT_TRUE(other->upload(*foreign, quadrantImage(4, 4)));
    r->beginFrame(kBlack);
    auto v = rect(0, 0, 64, 64);
    r->drawTriangles(foreign.get(), v, kQuad, BlendFunc::normal());
    r->endFrame();
    expectPixel(frame(), 32, 32, kBlack, 0);
    EXPECT_FALSE(r->setTarget(foreign.get()));
}

TEST_F(SdlOffscreen, TexturesOutliveTheirRenderer) {
    auto t = texture(quadrantImage(4, 4));
    r.reset();
    EXPECT_NE(t->handle(), nullptr);
    t.reset(); // frees the SDL texture, then the renderer it kept alive (the sanitizer checks)
}

TEST_F(SdlOffscreen, ReadBackIsUprightAndSavesAsPng) {
    r->beginFrame(kBlack);
    auto top = rect(0, 0, 64, 8, kRed);
    r->drawTriangles(nullptr, top, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    expectPixel(img, 10, 2, kRed, 0);
    expectPixel(img, 10, 60, kBlack, 0);
    TempDir dir;
    ASSERT_TRUE(img.savePng(dir.file("shot.png")));
    SDL_Surface* loaded = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    auto at = [&](int x, int y) {
        auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(at(10, 2), kRed);
    EXPECT_EQ(at(10, 60), kBlack);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST(SdlWindow, DrawsIntoADummyDriverWindow) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        auto r = SdlRenderer::createWindow("test", 48, 32, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->outputSize(), Size(48, 32));
        auto t = makeRef<Texture>("q", 0, 0);
        ASSERT_TRUE(r->upload(*t, quadrantImage(4, 4)));
        r->beginFrame(kBlack);
        auto v = rect(0, 0, 48, 32);
        r->drawTriangles(t.get(), v, kQuad, BlendFunc::normal());
        auto img = r->readPixels();
        ASSERT_TRUE(img);
        EXPECT_TRUE(near(img->pixel(4, 4), kRed)) << str(img->pixel(4, 4));
        EXPECT_TRUE(near(img->pixel(44, 28), kWhite)) << str(img->pixel(44, 28));
        r->endFrame();

        // Render targets work on the window backend too.
        auto target = makeRef<Texture>("target", 0, 0);
        ASSERT_TRUE(r->makeTarget(*target, 8, 8));
        ASSERT_TRUE(r->setTarget(target.get()));
        r->clear(kGreen);
        auto inside = r->readPixels();
        ASSERT_TRUE(inside);
        EXPECT_EQ(inside->width, 8);
        EXPECT_TRUE(near(inside->pixel(3, 3), kGreen));
        EXPECT_TRUE(r->setTarget(nullptr));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace engine
