// The software backend's own drawing: long triangles cut before SDL sees them, turned, skewed and
// scaled quads drawn straight into the pixels (scaled ones also from pixels kept at their size),
// and unscaled copies cut by their pictures' clear and opaque parts. Each is checked against what SDL itself
// draws or against the texel placement.

#include "RenderFixtures.h"

#include "engine/render/SdlRenderer.h"
#include "engine/render/TriangleSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace engine::testing;

Color4B texel(int x, int y) {
    return {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x ^ y), 255};
}

Image texelPicture(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, texel(x, y));
    return img;
}

// A w × h picture centred at (cx, cy), turned by `angle` and skewed by `skew` (x += skew · y).
std::array<Vertex, 4> placed(float w, float h, float cx, float cy, float angle, float skew = 0,
                             Color4B c = kWhite) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    auto at = [&](float x, float y) {
        x += skew * y;
        return Vec2{cx + x * cs - y * sn, cy + x * sn + y * cs};
    };
    return {Vertex{at(-w / 2, -h / 2), {0, 0}, c}, Vertex{at(w / 2, -h / 2), {1, 0}, c},
            Vertex{at(w / 2, h / 2), {1, 1}, c}, Vertex{at(-w / 2, h / 2), {0, 1}, c}};
}

constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};

// The texel whose area holds the pixel centre (x, y) under the quad's affine map, or none outside.
bool expectedTexel(const std::array<Vertex, 4>& v, int w, int h, int x, int y, int& tx, int& ty) {
    const Vec2 o = v[0].pos, a = v[1].pos - o, b = v[3].pos - o;
    const double det = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    const double dx = x + 0.5 - o.x, dy = y + 0.5 - o.y;
    const double s = (dx * b.y - dy * b.x) / det, t = (a.x * dy - a.y * dx) / det;
    if (s < 0 || s >= 1 || t < 0 || t >= 1) return false;
    tx = static_cast<int>(s * w), ty = static_cast<int>(t * h);
    return true;
}

// Pixels inside the quad that show neither the texel under their centre nor one next to it.
int misplaced(const Image& img, const std::array<Vertex, 4>& v, int w, int h, std::string& first) {
    int wrong = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            int tx = 0, ty = 0;
            if (!expectedTexel(v, w, h, x, y, tx, ty)) continue;
            bool found = false;
            for (int j = -1; j <= 1 && !found; ++j)
                for (int i = -1; i <= 1 && !found; ++i)
                    found = tx + i >= 0 && ty + j >= 0 && tx + i < w && ty + j < h &&
                            img.pixel(x, y) == texel(tx + i, ty + j);
            if (!found && wrong++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") shows " + str(img.pixel(x, y));
        }
    return wrong;
}

TEST(TriangleSplit, CutsEveryEdgeToTheLimitKeepingTheMapping) {
    const std::array<Vertex, 3> big{Vertex{{0, 0}, {0, 0}, {0, 0, 0, 255}},
                                    Vertex{{1500, 100}, {1, 0}, {255, 0, 0, 255}},
                                    Vertex{{200, 900}, {0, 1}, {0, 0, 255, 255}}};
    std::vector<Vertex> out;
    std::vector<int> idx;
    ASSERT_TRUE(splitLongEdges(big, std::array<int, 3>{0, 1, 2}, 512, out, idx));
    ASSERT_EQ(idx.size() % 3, 0u);
    double area = 0;
    for (size_t k = 0; k < idx.size(); k += 3) {
        const Vertex& a = out[static_cast<size_t>(idx[k])];
        const Vertex& b = out[static_cast<size_t>(idx[k + 1])];
        const Vertex& c = out[static_cast<size_t>(idx[k + 2])];
        for (auto [p, q] : {std::pair{&a, &b}, {&b, &c}, {&c, &a}})
            EXPECT_LE(std::hypot(p->pos.x - q->pos.x, p->pos.y - q->pos.y), 512.0f);
        const double cross =
            (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (b.pos.y - a.pos.y) * (c.pos.x - a.pos.x);
        EXPECT_GT(cross, 0) << "a piece changed winding";
        area += cross / 2;
        // u and v follow the position exactly as on the whole triangle (it maps x, y affinely).
        for (const Vertex* p : {&a, &b, &c}) {
            const double s = (p->pos.x * 900.0 - p->pos.y * 200.0) / (1500.0 * 900 - 100.0 * 200);
            const double t = (1500.0 * p->pos.y - 100.0 * p->pos.x) / (1500.0 * 900 - 100.0 * 200);
            EXPECT_NEAR(p->uv.x, s, 1e-4);
            EXPECT_NEAR(p->uv.y, t, 1e-4);
            EXPECT_NEAR(p->color.r, 255 * s, 1.5);
            EXPECT_NEAR(p->color.b, 255 * t, 1.5);
        }
    }
    EXPECT_NEAR(area, (1500.0 * 900 - 100.0 * 200) / 2, 1.0);

    out.clear(), idx.clear();
    EXPECT_FALSE(splitLongEdges(big, std::array<int, 3>{0, 1, 2}, 2000, out, idx)) << "nothing to cut";
    EXPECT_TRUE(out.empty());
    // A triangle naming a vertex that is not there is dropped, the others kept.
    EXPECT_TRUE(splitLongEdges(big, std::array<int, 6>{0, 1, 7, 0, 1, 2}, 512, out, idx));
    EXPECT_FALSE(idx.empty());
}

class SdlSoftwareDrawing : public ::testing::Test {
protected:
    static constexpr int kW = 768, kH = 1024;
    void SetUp() override {
        r = SdlRenderer::createOffscreen(kW, kH);
        ASSERT_TRUE(r);
    }
    RefPtr<Texture> upload(const Image& img) {
        auto t = makeRef<Texture>("t", 0, 0);
        EXPECT_TRUE(r->upload(*t, img));
        return t;
    }
    Image draw(const Texture* t, const std::array<Vertex, 4>& v, std::span<const int> idx = kQuad,
               BlendFunc blend = BlendFunc::normal()) {
        r->beginFrame(kRed);
        r->drawTriangles(t, v, idx, blend);
        r->endFrame();
        auto img = r->readPixels();
        return img ? *img : Image();
    }
    std::unique_ptr<SdlRenderer> r;
};

// A tall picture turned a little used to crash SDL's rasteriser, drawn as two long triangles: cut
// into short ones, it covers its whole place with no line of what is below along the cuts, and its
// smooth gradient stays where it was (SDL's own triangles place texels a few off on large quads).
TEST_F(SdlSoftwareDrawing, LongTurnedTrianglesDrawWithoutSeams) {
    Image gradient(600, 880);
    for (int y = 0; y < 880; ++y)
        for (int x = 0; x < 600; ++x)
            gradient.setPixel(
                x, y,
                Color4B{static_cast<uint8_t>(x * 255 / 599), static_cast<uint8_t>(y * 255 / 879), 60, 255});
    auto t = upload(gradient);
    for (float angle : {0.01f, -0.01f, 0.05f}) {
        SCOPED_TRACE(angle);
        // Corner colours differ by one level, so the quad stays triangles all the way to SDL.
        auto v = placed(600, 880, 384, 512, angle);
        v[2].color = Color4B{255, 255, 255, 254};
        for (auto idx : {kQuad, std::array<int, 6>{0, 1, 3, 1, 2, 3}}) {
            Image img = draw(t.get(), v, idx);
            int wrong = 0;
            std::string first;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    int tx = 0, ty = 0, n = 0;
                    for (int j = -1; j <= 1; ++j)
                        for (int i = -1; i <= 1; ++i)
                            n += expectedTexel(v, 600, 880, x + i, y + j, tx, ty) ? 1 : 0;
                    if (n != 9) continue;
                    const Color4B want = gradient.pixel(tx, ty), p = img.pixel(x, y);
                    if (std::abs(p.r - want.r) <= 4 && std::abs(p.g - want.g) <= 4 &&
                        std::abs(p.b - want.b) <= 2)
                        continue;
                    if (wrong++ == 0)
                        first = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + str(p) + " want " +
                                str(want);
                }
            EXPECT_EQ(wrong, 0) << "first " << first;
        }
    }
}

// Turned and skewed quads are drawn by the backend itself: texels where the affine map puts them,
// and, turned, the same colours SDL's triangles give (drawn into a render target, which SDL draws).
TEST_F(SdlSoftwareDrawing, TurnedAndSkewedQuadsMatchSdlsTriangles) {
    auto t = upload(texelPicture(40, 30));
    Image soft(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            soft.setPixel(x, y, Color4B{200, static_cast<uint8_t>(x * 6), 90, static_cast<uint8_t>(y * 8)});
    auto translucent = upload(soft);
    auto target = makeRef<Texture>("target", 0, 0);
    ASSERT_TRUE(r->makeTarget(*target, kW, kH));
    struct Case {
        const char* name;
        const Texture* texture;
        std::array<Vertex, 4> v;
        BlendFunc blend;
    };
    const Case cases[] = {
        {"turned", t.get(), placed(200, 150, 300, 400, 0.5f), BlendFunc::normal()},
        {"skewed", t.get(), placed(200, 150, 300, 400, 0.2f, 0.3f), BlendFunc::normal()},
        {"tinted translucent", translucent.get(), placed(200, 150, 300, 400, 1.2f, 0, {250, 120, 60, 161}),
         BlendFunc::normal()},
        {"additive", translucent.get(), placed(200, 150, 300, 400, -0.7f, 0, {255, 255, 255, 200}),
         BlendFunc::additive()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image mine = draw(c.texture, c.v, kQuad, c.blend);
        if (c.texture == t.get()) {
            std::string first;
            EXPECT_EQ(misplaced(mine, c.v, 40, 30, first), 0) << "first " << first;
        }
        // SDL's triangles misplace texels on skewed quads by a texel or more: no colours to compare.
        if (std::string(c.name) == "skewed") continue;
        ASSERT_TRUE(r->setTarget(target.get()));
        Image sdl = draw(c.texture, c.v, kQuad, c.blend);
        ASSERT_TRUE(r->setTarget(nullptr));
        // Away from the edges, each pixel has its colour, to a level or two, in SDL's picture a few
        // pixels away at most (SDL places texel borders up to a texel off, more so on skewed quads).
        int compared = 0, differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int tx = 0, ty = 0, n = 0;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        n += expectedTexel(c.v, 40, 30, x + i, y + j, tx, ty) ? 1 : 0;
                if (n != 9) continue;
                ++compared;
                bool found = false;
                for (int j = -5; j <= 5 && !found; ++j)
                    for (int i = -5; i <= 5 && !found; ++i)
                        found = near(mine.pixel(x, y), sdl.pixel(x + i, y + j), 2);
                if (!found && differ++ == 0)
                    ADD_FAILURE() << "(" << x << "," << y << ") " << str(mine.pixel(x, y)) << " SDL "
                                  << str(sdl.pixel(x, y));
            }
        EXPECT_GT(compared, 20000);
        EXPECT_EQ(differ, 0) << "of " << compared;
    }
}

// A solid blended rectangle (a fade's) is drawn by the backend when SDL would get it as many short
// triangles, and must leave the very pixels those triangles leave; the rest still go to SDL.
TEST_F(SdlSoftwareDrawing, SolidRectanglesLeaveThePixelsOfSdlsTriangles) {
    auto backdrop = upload(texelPicture(kW, kH));
    auto rectangle = [](float x0, float y0, float x1, float y1, Color4B c) {
        return std::array<Vertex, 4>{Vertex{{x0, y0}, {}, c}, Vertex{{x1, y0}, {}, c},
                                     Vertex{{x1, y1}, {}, c}, Vertex{{x0, y1}, {}, c}};
    };
    auto drawn = [&](const std::array<Vertex, 4>& v, bool bySdl) {
        r->beginFrame(kRed);
        r->drawTriangles(backdrop.get(), rectangle(0, 0, kW, kH, kWhite), kQuad, BlendFunc::normal());
        if (bySdl) {
            std::vector<Vertex> vertices;
            std::vector<int> indices;
            if (!splitLongEdges(v, kQuad, 512, vertices, indices)) {
                vertices.assign(v.begin(), v.end());
                indices.assign(kQuad.begin(), kQuad.end());
            }
            SDL_SetRenderDrawBlendMode(r->sdlRenderer(), SDL_BLENDMODE_BLEND);
            SDL_RenderGeometryRaw(r->sdlRenderer(), nullptr, &vertices[0].pos.x, sizeof(Vertex),
                                  reinterpret_cast<const SDL_Color*>(&vertices[0].color), sizeof(Vertex),
                                  nullptr, 0, static_cast<int>(vertices.size()), indices.data(),
                                  static_cast<int>(indices.size()), sizeof(int));
        } else {
            r->drawTriangles(nullptr, v, kQuad, BlendFunc::normal());
        }
        r->endFrame();
        auto img = r->readPixels();
        return img ? *img : Image();
    };
    const struct {
        const char* name;
        std::array<Vertex, 4> v;
    } cases[] = {
        {"the whole target, faint", rectangle(0, 0, kW, kH, {0, 0, 0, 1})},
        {"the whole target", rectangle(0, 0, kW, kH, {20, 200, 90, 128})},
        {"beyond the target", rectangle(-30, -7, kW + 40, kH + 3, {250, 250, 250, 254})},
        {"a long band", rectangle(50, 300, 700, 420, {0, 0, 255, 77})},
        {"off whole pixels", rectangle(10.5f, 20, 700, 900.25f, {90, 0, 0, 100})},
        {"short: SDL's own rectangle", rectangle(100, 100, 300, 250, {0, 90, 0, 160})},
        {"opaque", rectangle(0, 0, kW, kH, {1, 2, 3, 255})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Image sdl = drawn(c.v, true), mine = drawn(c.v, false);
        ASSERT_EQ(mine.rgba.size(), sdl.rgba.size());
        EXPECT_TRUE(mine.rgba == sdl.rgba);
    }
}

// Unscaled copies of a picture with clear, opaque and soft parts land exactly as one blended copy.
TEST_F(SdlSoftwareDrawing, CopiesCutByClearAndOpaquePartsDrawTheSame) {
    Image img(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            img.setPixel(x, y,
                         y < 70 ? kClear
                                : Color4B{static_cast<uint8_t>(x), 40, static_cast<uint8_t>(y),
                                          static_cast<uint8_t>(x > 250 ? 100 : 255)});
    auto t = upload(img);
    for (Color4B tint : {kWhite, Color4B{255, 255, 255, 128}, Color4B{100, 200, 255, 255}}) {
        SCOPED_TRACE(str(tint));
        Image got = draw(t.get(), placed(300, 200, 350.f, 500.f, 0, 0, tint));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                Color4B want = kRed;
                const Color4B s = img.pixel(x, y);
                if (s.a != 0) {
                    const int a = s.a * tint.a / 255;
                    auto ch = [&](int v, int m, int d) { return (v * m / 255 * a + d * (255 - a)) / 255; };
                    want = {static_cast<uint8_t>(ch(s.r, tint.r, 255)),
                            static_cast<uint8_t>(ch(s.g, tint.g, 0)),
                            static_cast<uint8_t>(ch(s.b, tint.b, 0)), 255};
                }
                ASSERT_TRUE(near(got.pixel(200 + x, 400 + y), want, 2))
                    << "texel (" << x << "," << y << ") shows " << str(got.pixel(200 + x, 400 + y))
                    << " want " << str(want);
            }
    }
}

// A sticker: clear around, a soft edge, a dark opaque outline and a half-transparent coloured fill.
Image sticker(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            Color4B c = kClear;
            if (edge == 1)
                c = {30, 20, 10, 90};
            else if (edge == 2 || edge == 3)
                c = {20, 10, 40, 255};
            else if (edge > 3)
                c = {static_cast<uint8_t>(40 + x * 5), static_cast<uint8_t>(200 - y * 4),
                     static_cast<uint8_t>((x * y) % 256), static_cast<uint8_t>(100 + (x + y) % 60)};
            img.setPixel(x, y, c);
        }
    return img;
}

// Pixels of `a` that differ from `b` in any channel; the first described in `first`.
int differing(const Image& a, const Image& b, std::string& first) {
    int wrong = 0;
    for (int y = 0; y < std::min(a.height, b.height); ++y)
        for (int x = 0; x < std::min(a.width, b.width); ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y)) && wrong++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + str(a.pixel(x, y)) +
                        " not " + str(b.pixel(x, y));
    return wrong;
}

// From its second frame running a scaled picture is copied from pixels kept at its drawn size: they
// give exactly what the direct scaled copy of the first frame gave, over a backdrop, at the edges,
// tinted, mirrored and added.
TEST_F(SdlSoftwareDrawing, KeptScaledPicturesGiveTheDirectCopysPixels) {
    constexpr int kSide = 256;
    const Image small = sticker(40, 30);
    // A layer clear at the top, opaque in the middle, half transparent below: its kept copy has
    // clear, solid and mixed tiles.
    Image layer(200, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
            layer.setPixel(x, y,
                           y < 70   ? kClear
                           : y < 72 ? Color4B{20, 10, 40, 200}
                           : y < 130
                               ? Color4B{static_cast<uint8_t>(x), 90, static_cast<uint8_t>(y), 255}
                               : Color4B{static_cast<uint8_t>(x), 200, 30, static_cast<uint8_t>(x % 256)});
    auto picture = upload(small), wide = upload(layer);
    Image backdrop(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            backdrop.setPixel(x, y,
                              {static_cast<uint8_t>(x), static_cast<uint8_t>(255 - y),
                               static_cast<uint8_t>(90 + (x ^ y) % 100), 255});
    auto below = upload(backdrop);
    const Color4B halfTinted{255, 200, 120, 128};
    struct Case {
        const char* name;
        float x, y, scaleX, scaleY; // top-left corner; a negative scaleX mirrors
        Color4B color;
        BlendFunc blend;
        const Texture* texture = nullptr; // the sticker when null
    };
    const Case cases[] = {
        {"0.85", 10.3f, 7.6f, 0.85f, 0.85f, kWhite, BlendFunc::normal()},
        {"0.5", 20, 30, 0.5f, 0.5f, kWhite, BlendFunc::normal()},
        {"1.3", 5.5f, 9.2f, 1.3f, 1.3f, kWhite, BlendFunc::normal()},
        {"0.85 by 1.7", 12, 3, 0.85f, 1.7f, kWhite, BlendFunc::normal()},
        {"1.3 half tinted", 8, 11, 1.3f, 1.3f, halfTinted, BlendFunc::normal()},
        {"0.85 mirrored", 30.4f, 40.2f, -0.85f, 0.85f, kWhite, BlendFunc::normal()},
        {"1.3 over the edges", -9.7f, -6.1f, 1.3f, 1.3f, halfTinted, BlendFunc::normal()},
        {"0.85 added", 14, 22, 0.85f, 0.85f, kWhite, BlendFunc::additive()},
        {"layer 0.85", 20.2f, 30.7f, 0.85f, 0.85f, kWhite, BlendFunc::normal(), wide.get()},
        {"layer 0.85 tinted", 3, 9, 0.85f, 0.85f, Color4B{200, 255, 100, 255}, BlendFunc::normal(),
         wide.get()},
        {"layer 0.85 half", 3, 9, 0.85f, 0.85f, halfTinted, BlendFunc::normal(), wide.get()},
        {"layer 1.2 added", 0, 0, 1.2f, 1.2f, kWhite, BlendFunc::additive(), wide.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture* t = c.texture ? c.texture : picture.get();
        const float w = static_cast<float>(t->width()) * c.scaleX,
                    h = static_cast<float>(t->height()) * c.scaleY;
        const auto v = placed(w, h, c.x + std::fabs(w) / 2, c.y + h / 2, 0, 0, c.color);
        for (int f = 0; f < 2; ++f) { // frames without it: what an earlier case kept is forgotten
            r->beginFrame(kBlack);
            r->endFrame();
        }
        std::vector<Image> frames;
        for (int f = 0; f < 3; ++f) { // direct, then kept from the second frame running
            r->beginFrame(kBlack);
            r->drawTriangles(below.get(), placed(kSide, kSide, kSide / 2, kSide / 2, 0), kQuad,
                             BlendFunc::normal());
            r->drawTriangles(t, v, kQuad, c.blend);
            r->endFrame();
            auto img = r->readPixels();
            ASSERT_TRUE(img);
            frames.push_back(*img);
        }
        for (size_t f = 1; f < frames.size(); ++f) {
            std::string first;
            EXPECT_EQ(differing(frames[f], frames[0], first), 0) << "frame " << f << ", first at " << first;
        }
    }
}

TEST_F(SdlSoftwareDrawing, ScaledCopiesShowTheTexelUnderEachPixelCentre) {
    constexpr int kPw = 24, kPh = 20;
    auto picture = upload(texelPicture(kPw, kPh));
    struct Case {
        float x, y, w, h; // top-left corner and size; a negative w mirrors
    };
    const Case cases[] = {
        {3, 5, 20.4f, 17}, {1.5f, 2.5f, 62, 31}, {-7, -9, 50, 40}, {40, 9, -kPw * 1.3f, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const float w = std::fabs(c.w);
        Image shown;
        for (int f = 0; f < 2; ++f)
            shown = draw(picture.get(), placed(c.w, c.h, c.x + w / 2, c.y + c.h / 2, 0));
        // Covered pixels are those whose centres lie inside, left and top edges included.
        auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
        const int x0 = first(c.x), x1 = first(c.x + w), y0 = first(c.y), y1 = first(c.y + c.h);
        Image want(96, 96);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                Color4B p = kRed;
                if (x >= x0 && x < x1 && y >= y0 && y < y1) {
                    int tx = (2 * (x - x0) + 1) * kPw / (2 * (x1 - x0));
                    const int ty = (2 * (y - y0) + 1) * kPh / (2 * (y1 - y0));
                    if (c.w < 0) tx = kPw - 1 - tx;
                    p = texel(tx, ty);
                }
                want.setPixel(x, y, p);
            }
        std::string wrong;
        EXPECT_EQ(differing(want, shown, wrong), 0) << "first at " << wrong;
    }
}

} // namespace
} // namespace engine
