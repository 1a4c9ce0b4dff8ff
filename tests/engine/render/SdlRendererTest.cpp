// The SDL backend drawing into an offscreen surface and a dummy-driver window; pixels read back.

#include "RenderFixtures.h"

#include "engine/render/SdlBlend.h"
#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using namespace engine::testing;

// Feeds vertex quads to the SDL renderer and compares the pixels read back with colours worked out
// by hand or by a formula. The usual path is upload a texture, beginFrame with a known colour,
// drawTriangles, endFrame, then read the frame and sample points inside and outside the shape. The
// clear colour doubles as a detector: where it shows through, or is missing, the drawing went to
// the wrong place. Repeated frames check that reused scaled copies match the first drawing, and
// render targets must be switched back with setTarget(nullptr) before the output is drawn again.
// The fixture gives each test a fresh 64×64 offscreen renderer, while the full-window, blend
// mapping and window tests stand alone.
class SdlOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        r = SdlRenderer::createOffscreen(64, 64);
        ASSERT_TRUE(r);
    }
    // Starts from a 0×0 placeholder that upload fills. EXPECT is used because gtest's ASSERT
    // macros need a function that returns void.
    RefPtr<Texture> texture(const Image& img) {
        auto t = makeRef<Texture>("t", 0, 0);
        EXPECT_TRUE(r->upload(*t, img));
        return t;
    }
    // Reads whatever target is current, so between setTarget calls it returns the target texture's
    // pixels. A failed read is recorded and an empty image returned.
    Image frame() {
        auto img = r->readPixels();
        EXPECT_TRUE(img);
        return img ? *img : Image();
    }
    // The default tolerance leaves room for rounding in blending and scaling; tests pass 0 where a
    // pixel must be exact, mostly for untouched background.
    void expectPixel(const Image& img, int x, int y, Color4B want, int tol = 3) {
        EXPECT_TRUE(near(img.pixel(x, y), want, tol))
            << "at (" << x << "," << y << ") got " << str(img.pixel(x, y)) << " want " << str(want);
    }
    std::unique_ptr<SdlRenderer> r;
};

TEST_F(SdlOffscreen, ClearsAndReportsItsSize) {
    EXPECT_EQ(r->outputSize(), Size(64, 64));
    // The pixels are read without endFrame, so the clear must already be in effect; opposite
    // corners show that it reached the whole surface.
    r->beginFrame({10, 20, 30, 255});
    Image img = frame();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 64);
    expectPixel(img, 0, 0, {10, 20, 30, 255}, 0);
    expectPixel(img, 63, 63, {10, 20, 30, 255}, 0);
}

TEST_F(SdlOffscreen, SolidTrianglesWithoutTexture) {
    r->beginFrame(kBlack);
    // Position and size, so the square covers 8 to 24 on both axes and (30, 12) is just to its
    // right.
    auto v = rect(8, 8, 16, 16, kGreen);
    r->drawTriangles(nullptr, v, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    expectPixel(img, 12, 12, kGreen);
    expectPixel(img, 4, 4, kBlack, 0);
    expectPixel(img, 30, 12, kBlack, 0);
}

// One way to place the picture. The corners are the targets of its top-left, top-right,
// bottom-right and bottom-left, in that order. For the clockwise turn the bottom-left corner lands
// at (16, 16), so the target's top-left quadrant shows blue.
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
        // The region is split at 32, so 24 and 40 are the middles of its halves, well away from
        // edges where filtering or rounding could mix colours.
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
    // A point is inside when its horizontal and vertical distances from (32, 32) add up to at most
    // 14.14. This one gives 12; (23, 23) gives 18, although the unturned square from 22 to 42
    // would contain it.
    expectPixel(img, 32, 20, kWhite);    // inside the upper tip
    expectPixel(img, 23, 23, kBlack, 0); // the unturned square's corner is outside the diamond
    expectPixel(img, 41, 41, kBlack, 0);
}

TEST_F(SdlOffscreen, TurnedByThirtyDegreesKeepsItsQuadrants) {
    auto t = texture(quadrantImage(8, 8));
    // A 32 × 32 picture about (32, 32) turned 30° clockwise on the target (y down).
    const float c = std::cos(30 * 3.14159265f / 180), s = std::sin(30 * 3.14159265f / 180);
    // Turns an offset from the centre and moves it to (32, 32). With y down a positive angle turns
    // clockwise: (16, 0) lands at about (45.9, 40), to the right and lower.
    auto at = [&](float x, float y) { return Vec2{32 + x * c - y * s, 32 + x * s + y * c}; };
    auto v = quad(at(-16, -16), at(16, -16), at(16, 16), at(-16, 16));
    r->beginFrame(kBlack);
    r->drawTriangles(t.get(), v, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    // Truncates to the pixel that holds the turned point: offset (-8, -8) becomes (29.07, 21.07),
    // so pixel (29, 21) must be red.
    auto centre = [&](float x, float y) {
        Vec2 p = at(x, y);
        return std::pair{static_cast<int>(p.x), static_cast<int>(p.y)};
    };
    const std::pair<Vec2, Color4B> quadrantsAt[] = {
        {{-8, -8}, kRed}, {{8, -8}, kGreen}, {{-8, 8}, kBlue}, {{8, 8}, kWhite}};
    for (const auto& [offset, colour] : quadrantsAt) {
        auto [x, y] = centre(offset.x, offset.y);
        expectPixel(img, x, y, colour);
    }
    // Two units beyond the corner along both of the picture's own axes, which comes out as pixel
    // (25, 7).
    auto [outX, outY] = centre(-18, -18); // just past the turned top-left corner
    expectPixel(img, outX, outY, kBlack, 0);
}

// One blend: the frame is cleared to below, then a white picture tinted by vertex is drawn over it
// with blend. Because the picture is white, the source colour is the vertex colour itself.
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
    // Expected values follow from the factors. Half transparent red over blue gives 255 * 128 /
    // 255 = 128 red and keeps 127 of the blue; one plus one on blue gives 200 + 100, which stops
    // at 255; modulate gives 200 * 128 / 255 = 100. The premultiplied pair is expected to weigh
    // the source by its alpha like the normal blend, giving 128 rather than 255.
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
        // Outside the quad the frame must keep its clear colour exactly, whatever the blend mode.
        expectPixel(img, 4, 4, c.below, 0);
    }
}

// A picture whose every texel differs from its neighbours, so a wrongly mapped pixel shows.
Color4B texelColor(int x, int y) {
    // Red and green hold the low bytes of x and y, and blue holds the bits above them, two for
    // each axis, so texels stay distinct up to 1024×1024. For (767, 1023) the high parts are 2 and
    // 3, which gives 128 + (2 | 12) = 142 in blue.
    return {static_cast<uint8_t>(x & 0xff), static_cast<uint8_t>(y & 0xff),
            static_cast<uint8_t>(128 + ((x >> 8) | (y >> 8) << 2)), 255};
}

// Counts the pixels of `img` that are not the texel `expected(x, y)` names.
template <typename Expected> int wrongPixels(const Image& img, Expected expected, std::string& first) {
    // The match is exact, with no tolerance. The scan goes row by row and first is written just
    // once, for the topmost wrong pixel; it stays as it was when nothing is wrong.
    int wrong = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Color4B want = expected(x, y);
            if (img.pixel(x, y) == want) continue;
            if (wrong++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") got " + str(img.pixel(x, y)) +
                        " want " + str(want);
        }
    return wrong;
}

// Corners as a sprite sends them: bottom-left, bottom-right, top-right, top-left (the y flip of the
// design space), for indices 0 1 2, 0 2 3.
std::array<Vertex, 4> spriteCorners(float x0, float y0, float x1, float y1, Color4B c = kWhite,
                                    bool flipX = false) {
    // Flipping swaps the u values and leaves the positions alone, so the winding of the triangles
    // does not change. v is 1 at the lower edge because row 0 of a picture is its top.
    const float uL = flipX ? 1.0f : 0.0f, uR = 1.0f - uL;
    return {Vertex{{x0, y1}, {uL, 1}, c}, Vertex{{x1, y1}, {uR, 1}, c}, Vertex{{x1, y0}, {uR, 0}, c},
            Vertex{{x0, y0}, {uL, 0}, c}};
}

// Makes a picture in which the colour at a place names that place, so a read-back pixel tells
// which texel it came from.
Image texelImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, texelColor(x, y));
    return img;
}

// Full-screen pictures drawn as two triangles used to show a line of what lies below along the
// shared diagonal (and a misplaced picture on one side of it) at tablet size.
TEST(SdlOffscreenFullWindow, PicturesCoverTheWindowWithoutSeams) {
    constexpr int kW = 768, kH = 1024;
    auto r = SdlRenderer::createOffscreen(kW, kH);
    ASSERT_TRUE(r);
    auto upload = [&](int w, int h) {
        auto t = makeRef<Texture>("picture", 0, 0);
        EXPECT_TRUE(r->upload(*t, texelImage(w, h)));
        return t;
    };
    // The half-size picture is 384×512, so drawing it over the window doubles it exactly and the
    // expected texel is a plain integer division.
    auto full = upload(kW, kH), half = upload(kW / 2, kH / 2);
    auto spriteQuad = [](float x0, float y0, float x1, float y1, bool flipX) {
        return spriteCorners(x0, y0, x1, y1, kWhite, flipX);
    };
    // A full-window drawing together with the texel colour that each window pixel must show.
    struct Case {
        const char* name;
        const Texture* texture;
        std::array<Vertex, 4> corners;
        std::function<Color4B(int, int)> expected;
    };
    // When flipped, column 0 shows texel column 767; when scaled twice, pixel (5, 7) shows texel
    // (2, 3).
    const Case cases[] = {
        {"one to one", full.get(), spriteQuad(0, 0, kW, kH, false), texelColor},
        {"flipped", full.get(), spriteQuad(0, 0, kW, kH, true),
         [](int x, int y) { return texelColor(kW - 1 - x, y); }},
        {"scaled twice", half.get(), spriteQuad(0, 0, kW, kH, false),
         [](int x, int y) { return texelColor(x / 2, y / 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A colour that texelColor does not produce, since its blue is 128 or more here, so a gap
        // along the diagonal is counted as wrong pixels.
        r->beginFrame(kRed);
        r->drawTriangles(c.texture, c.corners, kQuad, BlendFunc::normal());
        r->endFrame();
        auto img = r->readPixels();
        ASSERT_TRUE(img);
        std::string first;
        EXPECT_EQ(wrongPixels(*img, c.expected, first), 0) << "first wrong pixel " << first;
    }

    // Two full-window halves side by side leave nothing of the window's colour between or in them.
    r->beginFrame(kRed);
    // Each half is drawn 384 wide and 1024 high: one to one across, doubled down.
    auto left = spriteQuad(0, 0, kW / 2, kH, false), right = spriteQuad(kW / 2, 0, kW, kH, false);
    r->drawTriangles(half.get(), left, kQuad, BlendFunc::normal());
    r->drawTriangles(half.get(), right, kQuad, BlendFunc::normal());
    r->endFrame();
    auto img = r->readPixels();
    ASSERT_TRUE(img);
    std::string first;
    // The modulo restarts the columns at the middle: pixel (384, 9) is the right picture's texel
    // (0, 4). A gap or overlap at x = 384 would break this.
    EXPECT_EQ(wrongPixels(
                  *img, [](int x, int y) { return texelColor(x % (kW / 2), y / 2); }, first),
              0)
        << "first wrong pixel " << first;
}

TEST_F(SdlOffscreen, PictureScaledFarBeyondTheWindowShowsItsTexelsWhereTheyFall) {
    // Like an iris opening: 8 × 8 texels over 800 × 900 pixels from (-300, -400).
    auto t = texture(texelImage(8, 8));
    // Most of the quad lies outside the 64×64 target, so what is visible must still be mapped from
    // the full rectangle and not from the clipped part.
    const float x0 = -300, y0 = -400, w = 800, h = 900;
    r->beginFrame(kRed);
    auto v = spriteCorners(x0, y0, x0 + w, y0 + h);
    r->drawTriangles(t.get(), v, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    // Finds the texel under the centre of pixel p. For y, row 49 gives 449.5 / 900 * 8 = 3.996,
    // texel 3, and row 50 gives 4.004, texel 4. The clamp keeps positions beyond the quad on the
    // border texels.
    auto texel = [](double p, double origin, double size) {
        return std::clamp(static_cast<int>(std::floor((p + 0.5 - origin) / size * 8)), 0, 7);
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The texel of a neighbouring pixel is accepted too, so a texel boundary may be off by
            // one pixel from rounding, but no more.
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = img.pixel(x, y) == texelColor(texel(x + dx, x0, w), texel(y + dy, y0, h));
            ASSERT_TRUE(found) << "(" << x << "," << y << ") shows " << str(img.pixel(x, y));
        }
}

TEST_F(SdlOffscreen, ScaledPicturesLookTheSameOnEveryFrame) {
    // From the second frame on a picture drawn at one scaled size is copied from a kept copy.
    auto t = texture(texelImage(16, 16));
    // Placements that cross the target's edges, flip, tint, fade and add, so that a reused copy is
    // tried with the different ways a picture can be drawn.
    struct Case {
        const char* name;
        std::array<Vertex, 4> corners;
        BlendFunc blend;
    };
    const Case cases[] = {
        {"scaled inside", spriteCorners(5, 7, 45, 30), BlendFunc::normal()},
        {"scaled across the edges", spriteCorners(-10, 20, 70, 90), BlendFunc::normal()},
        {"flipped and tinted", spriteCorners(3, 3, 50, 61, {255, 128, 0, 255}, true), BlendFunc::normal()},
        {"half transparent", spriteCorners(-4, -6, 40, 50, {255, 255, 255, 128}), BlendFunc::normal()},
        {"additive", spriteCorners(10, 10, 60, 33), BlendFunc::additive()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Image> frames;
        // Three identical frames: the first is the reference, and the later two are where a kept
        // copy can come into use.
        for (int f = 0; f < 3; ++f) {
            r->beginFrame({40, 60, 200, 255});
            r->drawTriangles(t.get(), c.corners, kQuad, c.blend);
            r->endFrame();
            frames.push_back(frame());
        }
        // Later frames may differ from the first by at most 1, to allow for rounding between the
        // two ways of drawing.
        for (int f = 1; f < 3; ++f)
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    ASSERT_TRUE(near(frames[static_cast<size_t>(f)].pixel(x, y), frames[0].pixel(x, y), 1))
                        << "frame " << f << " at (" << x << "," << y << ") "
                        << str(frames[static_cast<size_t>(f)].pixel(x, y)) << " first "
                        << str(frames[0].pixel(x, y));
    }
    // What those frames show is the picture: the flipped, tinted one's top-left texel is the
    // right-most texel of the top row, with half its green and no blue.
    auto v = spriteCorners(0, 0, 64, 64, {255, 128, 0, 255}, true);
    // Nothing is read until the third frame, so the check below looks at the reused drawing. The
    // loop above proves just that frames agree, not that they are right.
    for (int f = 0; f < 3; ++f) {
        r->beginFrame(kBlack);
        r->drawTriangles(t.get(), v, kQuad, BlendFunc::normal());
        r->endFrame();
    }
    // The texel is {15, 0, 128}; the tint {255, 128, 0} keeps the red and removes the blue,
    // leaving {15, 0, 0}.
    Color4B want = texelColor(15, 0);
    want.g = static_cast<uint8_t>(want.g * 128 / 255);
    want.b = 0;
    // Sixteen texels over 64 pixels are four pixels each, so (1, 1) is inside the first one.
    expectPixel(frame(), 1, 1, want, 2);
}

TEST_F(SdlOffscreen, ARenderTextureDrawnScaledShowsWhatItHoldsNow) {
    auto target = makeRef<Texture>("target", 0, 0);
    ASSERT_TRUE(r->makeTarget(*target, 8, 8));
    auto v = spriteCorners(0, 0, 32, 48);
    // The same texture is drawn at the same scaled size each time with new content. A scaled copy
    // kept from the round before would show the previous colour.
    for (Color4B inside : {kRed, kGreen, kBlue}) {
        ASSERT_TRUE(r->setTarget(target.get()));
        r->clear(inside);
        // Drawing goes back to the output here; otherwise the frame below would be drawn into the
        // texture it is meant to show.
        ASSERT_TRUE(r->setTarget(nullptr));
        r->beginFrame(kBlack);
        r->drawTriangles(target.get(), v, kQuad, BlendFunc::normal());
        r->endFrame();
        Image img = frame();
        expectPixel(img, 16, 24, inside, 0);
        expectPixel(img, 40, 24, kBlack, 0);
    }
}

TEST_F(SdlOffscreen, ATintedCopyLeavesThePictureUntinted) {
    auto t = texture(texelImage(16, 16));
    r->beginFrame(kBlack);
    // A black tint wipes out the colour completely. Were it to stay on the shared texture, the
    // plain copy drawn next would come out black as well.
    auto tinted = spriteCorners(0, 0, 16, 16, {0, 0, 0, 255});
    r->drawTriangles(t.get(), tinted, kQuad, BlendFunc::normal());
    auto plain = spriteCorners(32, 0, 48, 16);
    r->drawTriangles(t.get(), plain, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    expectPixel(img, 8, 8, kBlack, 0);
    // The second copy starts at x = 32 and is drawn one to one, so this is texel (5, 7), exact.
    expectPixel(img, 32 + 5, 7, texelColor(5, 7), 0);
}

TEST_F(SdlOffscreen, OpaquePicturesReplaceWhatIsBelowAndFadeOverIt) {
    Image solid(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            solid.setPixel(x, y, {200, 100, 0, 255});
    auto t = texture(solid);
    r->beginFrame(kBlue);
    auto full = spriteCorners(0, 0, 32, 32);
    // Alpha 64 lets a quarter of the picture through: 200 * 64 / 255 = 50 red, 100 * 64 / 255 = 25
    // green, and 191 of the blue below remains.
    auto faded = spriteCorners(32, 0, 64, 32, {255, 255, 255, 64});
    r->drawTriangles(t.get(), full, kQuad, BlendFunc::normal());
    r->drawTriangles(t.get(), faded, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    // An opaque picture with an opaque tint must replace the pixel exactly, with no trace of the
    // blue below.
    expectPixel(img, 16, 16, {200, 100, 0, 255}, 0);
    expectPixel(img, 48, 16, {50, 25, 191, 255}, 2);
    expectPixel(img, 16, 48, kBlue, 0);
}

TEST(SdlBlendMapping, NearestStandardModes) {
    struct Row {
        BlendFunc blend;
        SDL_BlendMode mode;
    };
    // Several factor pairs share one standard mode, so the mapping is the nearest match and not an
    // exact one: both pairs ending in ONE_MINUS_SRC_ALPHA with a plain source factor give BLEND.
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
        // Pairs that map to BLEND, ADD or MOD must have no custom mode. ONE, ZERO is the one row
        // where the nearest mode is NONE and a custom mode does exist.
        EXPECT_EQ(customSdlBlendMode(row.blend) == SDL_BLENDMODE_INVALID, row.mode != SDL_BLENDMODE_NONE);
    }
    // A pair outside the table is composed as a custom mode, while an unknown factor gives
    // INVALID.
    EXPECT_NE(customSdlBlendMode({gl::ONE_MINUS_DST_COLOR, gl::ONE}), SDL_BLENDMODE_INVALID);
    EXPECT_EQ(customSdlBlendMode({0x9999, gl::ONE}), SDL_BLENDMODE_INVALID);
}

TEST_F(SdlOffscreen, DrawsIntoATargetTextureAndThatTextureOntoTheOutput) {
    auto target = makeRef<Texture>("target", 0, 0);
    ASSERT_TRUE(r->makeTarget(*target, 16, 8));
    EXPECT_EQ(target->size(), Size(16, 8));
    ASSERT_TRUE(r->setTarget(target.get()));
    // While a target is set, the output size is the target's, not the window's.
    EXPECT_EQ(r->outputSize(), Size(16, 8));
    r->clear(kBlue);
    auto v = rect(0, 0, 8, 8, kRed);
    r->drawTriangles(nullptr, v, kQuad, BlendFunc::normal());
    // Read before switching back, since readPixels looks at the current target.
    Image inside = frame();
    ASSERT_EQ(inside.width, 16);
    ASSERT_EQ(inside.height, 8);
    expectPixel(inside, 2, 4, kRed);
    expectPixel(inside, 12, 4, kBlue);
    ASSERT_TRUE(r->setTarget(nullptr));
    EXPECT_EQ(r->outputSize(), Size(64, 64));

    r->beginFrame(kBlack);
    // The 16×8 target is drawn at twice its size, so its red left half covers x 0 to 16 and blue
    // follows up to 32.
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
    // The quad would cover the whole frame, so black in the middle means the foreign texture was
    // skipped and not replaced by a plain coloured quad.
    expectPixel(frame(), 32, 32, kBlack, 0);
    // A foreign texture is refused as a target as well, and the refusal is reported through the
    // return value.
    EXPECT_FALSE(r->setTarget(foreign.get()));
}

TEST_F(SdlOffscreen, TexturesOutliveTheirRenderer) {
    auto t = texture(quadrantImage(4, 4));
    // Drops the fixture's own hold on the renderer while the texture still exists; the handle must
    // stay valid after that.
    r.reset();
    EXPECT_NE(t->handle(), nullptr);
    t.reset(); // frees the SDL texture, then the renderer it kept alive (the sanitizer checks)
}

TEST_F(SdlOffscreen, AnUploadPreparedAheadDrawsAsAPlainOneAndItsPreparationNeedsNoRenderer) {
    Image picture = texelImage(16, 16);
    // One row runs from alpha 0 to 240, so a preparation that treated alpha differently from a
    // plain upload would change the drawn pixels.
    for (int x = 0; x < 16; ++x)
        picture.setPixel(x, 3, {10, 200, 30, static_cast<uint8_t>(x * 16)}); // clear to nearly opaque
    const UploadPreparation prepare = r->uploadPreparation();
    ASSERT_TRUE(prepare);
    // Draws the texture opaque and again at alpha 100, because the two may be blended differently,
    // and returns the whole frame for comparison.
    auto drawn = [&](const RefPtr<Texture>& t) {
        r->beginFrame(kBlue);
        r->drawTriangles(t.get(), spriteCorners(0, 0, 16, 16), kQuad, BlendFunc::normal());
        r->drawTriangles(t.get(), spriteCorners(20, 0, 36, 16, {255, 255, 255, 100}), kQuad,
                         BlendFunc::normal());
        r->endFrame();
        return frame();
    };
    const Image plain = drawn(texture(picture));
    // Made as by a worker, with a renderer of its own that is gone by then.
    Image taken = picture;
    // The temporary renderer is gone when this statement ends, so ready must hold what it needs by
    // itself. The preparation works on a copy, which leaves picture whole for the last upload
    // below.
    std::unique_ptr<UploadReady> ready = SdlRenderer::createOffscreen(8, 8)->uploadPreparation()(taken);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(taken.rgba.empty()) << "the preparation takes the pixels";
    auto prepared = makeRef<Texture>("prepared", 0, 0);
    ASSERT_TRUE(r->uploadPrepared(*prepared, taken, std::move(ready)));
    // The size has to survive even though the pixels have already been taken out of the image.
    EXPECT_EQ(prepared->size(), Size(16, 16));
    // Compares the whole frame byte by byte, blended and faded pixels included.
    EXPECT_EQ(drawn(prepared).rgba, plain.rgba);
    auto unprepared = makeRef<Texture>("unprepared", 0, 0);
    // With no preparation the upload must fall back to the image's own pixels and give the same
    // result.
    ASSERT_TRUE(r->uploadPrepared(*unprepared, picture, nullptr));
    EXPECT_EQ(drawn(unprepared).rgba, plain.rgba);
}

TEST_F(SdlOffscreen, ReadBackIsUprightAndSavesAsPng) {
    r->beginFrame(kBlack);
    // A strip on rows 0 to 7: read back upside down it would be on rows 56 to 63, and the check at
    // row 60 would find red.
    auto top = rect(0, 0, 64, 8, kRed);
    r->drawTriangles(nullptr, top, kQuad, BlendFunc::normal());
    r->endFrame();
    Image img = frame();
    expectPixel(img, 10, 2, kRed, 0);
    expectPixel(img, 10, 60, kBlack, 0);
    TempDir dir;
    ASSERT_TRUE(img.savePng(dir.file("shot.png")));
    // The file is decoded by SDL_image rather than by the engine, so a mistake in savePng cannot
    // be hidden by a matching one in the engine's own loading.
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
    // Lets the window test run without a display; the hint must come before the video subsystem
    // starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The renderer and its textures live in this inner block so that they are destroyed before
        // SDL_QuitSubSystem runs.
        auto r = SdlRenderer::createWindow("test", 48, 32, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->outputSize(), Size(48, 32));
        auto t = makeRef<Texture>("q", 0, 0);
        ASSERT_TRUE(r->upload(*t, quadrantImage(4, 4)));
        r->beginFrame(kBlack);
        auto v = rect(0, 0, 48, 32);
        r->drawTriangles(t.get(), v, kQuad, BlendFunc::normal());
        // Read before endFrame, since SDL does not promise the back buffer's content once a frame
        // has been presented.
        auto img = r->readPixels();
        ASSERT_TRUE(img);
        // Stretched to 48×32, a quadrant is 24×16 pixels, so (4, 4) lies in the top-left one and
        // (44, 28) in the bottom-right.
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
        // Leaves the window as the current target again before the target texture is released at
        // the end of the block.
        EXPECT_TRUE(r->setTarget(nullptr));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace engine
