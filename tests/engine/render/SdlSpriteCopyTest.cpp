// Which quads the software backend draws as rectangle copies, and how a copy that crosses the
// target's edges is cut into pieces inside it.

#include "RenderFixtures.h"

#include "engine/render/SdlSpriteCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

using namespace engine::testing;

// Triangles 0-1-2 and 0-2-3 share the diagonal from corner 0 to corner 2 and together cover the
// quad once. The quads accepted below are sent with this order; the rejection test changes it to
// show which index lists fail.
constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};

// Corners in target pixels of the picture's top-left, top-right, bottom-right, bottom-left texel,
// over the texels [u0, u1] × [v0, v1] of a 64 × 32 texture.
std::array<Vertex, 4> quad(Vec2 tl, Vec2 tr, Vec2 br, Vec2 bl, Color4B c = kWhite, float u0 = 0, float u1 = 1,
                           float v0 = 0, float v1 = 1) {
    // The texture coordinates stay tied to the parameter order while the positions are free, so a
    // caller expresses a flip or a turn just by passing the corners in other places.
    return {Vertex{tl, {u0, v0}, c}, Vertex{tr, {u1, v0}, c}, Vertex{br, {u1, v1}, c},
            Vertex{bl, {u0, v1}, c}};
}

// EXPECT rather than ASSERT lets one failure show all the fields that are off. Failures are
// reported at these lines, so callers that loop over cases name the current one with SCOPED_TRACE.
void expectRect(const SDL_Rect& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

TEST(SpriteCopy, UprightScaledPictureIsOneCopy) {
    // The 64 × 32 texels land on 64 × 64 pixels, so only the height is scaled. The four channels
    // differ, which would reveal a tint that lost or swapped one.
    auto v = quad({10, 20}, {74, 20}, {74, 84}, {10, 84}, {200, 100, 50, 128});
    auto copy = spriteCopy(v, kQuad, 64, 32);
    ASSERT_TRUE(copy);
    expectRect(copy->source, 0, 0, 64, 32);
    expectRect(copy->destination, 10, 20, 64, 64);
    EXPECT_EQ(copy->angle, 0);
    EXPECT_EQ(copy->flip, SDL_FLIP_NONE);
    EXPECT_EQ(copy->color, (Color4B{200, 100, 50, 128}));
}

TEST(SpriteCopy, RegionOfAnAtlasInTheOrderASpriteSendsIt) {
    // Bottom-left, bottom-right, top-right, top-left: the y flip from design space.
    const float u0 = 16 / 64.0f, u1 = 48 / 64.0f, vTop = 8 / 32.0f, vBottom = 24 / 32.0f;
    // Vertex 0 is the bottom-left corner here, so positions must be paired with their texture
    // coordinates instead of being read by vertex number. The region is texels 16 to 48 across and
    // 8 to 24 down, hence a 32 × 16 source at (16, 8).
    std::array<Vertex, 4> v{Vertex{{0, 16}, {u0, vBottom}, kWhite}, Vertex{{32, 16}, {u1, vBottom}, kWhite},
                            Vertex{{32, 0}, {u1, vTop}, kWhite}, Vertex{{0, 0}, {u0, vTop}, kWhite}};
    auto copy = spriteCopy(v, kQuad, 64, 32);
    ASSERT_TRUE(copy);
    expectRect(copy->source, 16, 8, 32, 16);
    expectRect(copy->destination, 0, 0, 32, 16);
    EXPECT_EQ(copy->flip, SDL_FLIP_NONE);
}

// The expected values follow SDL's convention: the flip is applied to the picture first, then the
// clockwise turn about the centre. A half turn is expected as both flips with angle 0, and a
// counter-clockwise quarter turn as 270, not -90.
TEST(SpriteCopy, TurnsAndFlipsBecomeAnAngleAndFlips) {
    struct Case {
        const char* name;
        std::array<Vertex, 4> corners;
        double angle;
        int flip;
    };
    const Case cases[] = {
        {"flipped x", quad({48, 16}, {16, 16}, {16, 48}, {48, 48}), 0, SDL_FLIP_HORIZONTAL},
        {"flipped y", quad({16, 48}, {48, 48}, {48, 16}, {16, 16}), 0, SDL_FLIP_VERTICAL},
        {"turned 180", quad({48, 48}, {16, 48}, {16, 16}, {48, 16}), 0,
         SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
        {"turned 90 clockwise", quad({48, 16}, {48, 48}, {16, 48}, {16, 16}), 90, SDL_FLIP_NONE},
        {"turned 90 counter-clockwise", quad({16, 48}, {16, 16}, {48, 16}, {48, 48}), 270, SDL_FLIP_NONE},
        // Mirrored on the main diagonal: flipped horizontally, then a quarter turn counter-clockwise.
        {"mirrored on the diagonal", quad({16, 16}, {16, 48}, {48, 48}, {48, 16}), 270, SDL_FLIP_HORIZONTAL},
        {"mirrored on the other diagonal", quad({48, 48}, {48, 16}, {16, 16}, {16, 48}), 90,
         SDL_FLIP_HORIZONTAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto copy = spriteCopy(c.corners, kQuad, 64, 32);
        ASSERT_TRUE(copy);
        EXPECT_NEAR(copy->angle, c.angle, 1e-9);
        EXPECT_EQ(static_cast<int>(copy->flip), c.flip);
        // SDL takes the destination as it is before turning. The corners form a square, so a
        // quarter turn about its centre leaves the same rectangle in every case.
        expectRect(copy->destination, 16, 16, 32, 32);
    }
}

TEST(SpriteCopy, AnyTurnKeepsSizeAndCentre) {
    // A 40 × 20 picture turned 30° clockwise about (50, 60).
    const double a = 30 * 3.14159265358979 / 180;
    // y grows downwards, so a positive angle turns clockwise on screen. ux is the picture's
    // rightward direction, about (0.87, 0.5), and uy is ux turned a further quarter, its downward
    // direction.
    const Vec2 ux{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))}, uy{-ux.y, ux.x};
    const Vec2 c{50, 60};
    auto at = [&](float x, float y) { return c + ux * x + uy * y; };
    auto v = quad(at(-20, -10), at(20, -10), at(20, 10), at(-20, 10));
    auto copy = spriteCopy(v, kQuad, 64, 32);
    ASSERT_TRUE(copy);
    // The corners are stored as floats, so the angle recovered from them is only close to 30.
    EXPECT_NEAR(copy->angle, 30, 1e-3);
    EXPECT_EQ(copy->flip, SDL_FLIP_NONE);
    // The unturned rectangle about the same centre: 50 - 20 = 30 and 60 - 10 = 50, with the
    // original 40 × 20 size.
    expectRect(copy->destination, 30, 50, 40, 20);
}

TEST(SpriteCopy, FractionalPlacesCoverThePixelsWhoseCentresTheyHold) {
    // x from 10.4 to 20.6 holds the centres 10.5 .. 20.5; y from 5.5 (a centre, included) to 9.5
    // (excluded) those of rows 5 .. 8.
    auto v = quad({10.4f, 5.5f}, {20.6f, 5.5f}, {20.6f, 9.5f}, {10.4f, 9.5f});
    auto copy = spriteCopy(v, kQuad, 64, 32);
    ASSERT_TRUE(copy);
    // The quad is 10.2 pixels wide but holds 11 centres, so rounding its width would give one
    // column too few.
    expectRect(copy->destination, 10, 5, 11, 4);
}

TEST(SpriteCopy, LeavesEverythingElseToTriangles) {
    const auto upright = quad({0, 0}, {32, 0}, {32, 32}, {0, 32});
    // The unchanged quad must be accepted first; otherwise the refusals below could come from
    // something other than the one property each of them alters.
    ASSERT_TRUE(spriteCopy(upright, kQuad, 64, 32));

    // Still a parallelogram, since (32, 0) + (8, 32) = (40, 32); only the angle between its sides
    // rules it out.
    auto skewed = quad({0, 0}, {32, 0}, {40, 32}, {8, 32});
    EXPECT_FALSE(spriteCopy(skewed, kQuad, 64, 32)) << "skew";
    auto notParallelogram = quad({0, 0}, {32, 0}, {30, 32}, {0, 32});
    EXPECT_FALSE(spriteCopy(notParallelogram, kQuad, 64, 32)) << "one corner moved";
    auto shaded = upright;
    // A copy carries a single colour for the whole picture, so one differing corner is enough to
    // need triangles.
    shaded[2].color = kRed;
    EXPECT_FALSE(spriteCopy(shaded, kQuad, 64, 32)) << "colours differ";
    // The right edge falls at 64 · 0.5 + 0.3 = 32.3 texels, which a source rectangle in whole
    // texels cannot express.
    auto partTexel = quad({0, 0}, {32, 0}, {32, 32}, {0, 32}, kWhite, 0, 0.5f + 0.3f / 64);
    EXPECT_FALSE(spriteCopy(partTexel, kQuad, 64, 32)) << "texel boundary inside a texel";
    auto wrapped = quad({0, 0}, {32, 0}, {32, 32}, {0, 32}, kWhite, 0, 2);
    EXPECT_FALSE(spriteCopy(wrapped, kQuad, 64, 32)) << "texels outside the picture";
    EXPECT_FALSE(spriteCopy(upright, std::array<int, 6>{0, 1, 2, 0, 1, 2}, 64, 32)) << "one triangle twice";
    // Triangles 0-1-2 and 1-2-3 meet along the side from corner 1 to corner 2, so they overlap and
    // leave part of the quad bare.
    EXPECT_FALSE(spriteCopy(upright, std::array<int, 6>{0, 1, 2, 1, 2, 3}, 64, 32)) << "shared edge a side";
    EXPECT_FALSE(spriteCopy(upright, std::array<int, 6>{0, 1, 2, 0, 2, 4}, 64, 32)) << "index out of range";
    EXPECT_FALSE(spriteCopy(upright, std::array<int, 3>{0, 1, 2}, 64, 32)) << "one triangle";
    auto line = quad({0, 0}, {32, 0}, {32, 0}, {0, 0});
    EXPECT_FALSE(spriteCopy(line, kQuad, 64, 32)) << "no height";
}

// The texel column (or row) that pixel `p` shows when texels [s, s + n) lie over pixels [d, d + m),
// nearest to the pixel's centre.
int texelAt(int p, int s, int n, int d, int m, bool mirrored) {
    // With 8 texels over 150 pixels from -37, pixel 10 gives 47.5 · 8 / 150 = 2.53, so texel 2, or
    // 5 when mirrored.
    int i = static_cast<int>(std::floor((p + 0.5 - d) * n / m));
    // Needed because the neighbour check also asks about pixels just outside the copy: one before
    // its left edge would give a negative index.
    i = std::clamp(i, 0, n - 1);
    return mirrored ? s + n - 1 - i : s + i;
}

// The pieces lie inside the target and over every pixel the copy covers there exactly once, each
// showing a texel that the full copy shows within a pixel of it.
void expectPiecesCover(const SpriteCopy& copy, int width, int height) {
    std::array<SpriteCopy, 9> pieces;
    const int n = clipToTarget(copy, width, height, pieces);
    std::vector<int> hits(static_cast<size_t>(width * height), 0);
    const bool mx = copy.flip & SDL_FLIP_HORIZONTAL, my = copy.flip & SDL_FLIP_VERTICAL;
    const SDL_Rect& s = copy.source;
    const SDL_Rect& d = copy.destination;
    // Between what the full copy shows one pixel before and one after (scaled down, it skips texels).
    auto near = [](int shown, int p, auto full) {
        // min and max are needed because a mirrored copy shows falling texel numbers as p grows.
        return shown >= std::min(full(p - 1), full(p + 1)) && shown <= std::max(full(p - 1), full(p + 1));
    };
    for (int i = 0; i < n; ++i) {
        const SpriteCopy& piece = pieces[static_cast<size_t>(i)];
        const SDL_Rect& ps = piece.source;
        const SDL_Rect& pd = piece.destination;
        // These checks must come before the counting loop, which would otherwise index outside
        // `hits`. ASSERT leaves only this helper, not the test that called it.
        ASSERT_GT(pd.w, 0);
        ASSERT_GT(pd.h, 0);
        ASSERT_GE(pd.x, 0);
        ASSERT_GE(pd.y, 0);
        ASSERT_LE(pd.x + pd.w, width);
        ASSERT_LE(pd.y + pd.h, height);
        EXPECT_EQ(piece.flip, copy.flip);
        EXPECT_EQ(piece.color, copy.color);
        auto fullX = [&](int x) { return texelAt(x, s.x, s.w, d.x, d.w, mx); };
        auto fullY = [&](int y) { return texelAt(y, s.y, s.h, d.y, d.h, my); };
        for (int y = pd.y; y < pd.y + pd.h; ++y)
            for (int x = pd.x; x < pd.x + pd.w; ++x) {
                ++hits[static_cast<size_t>(y * width + x)];
                // The piece is measured with its own rectangles and the full copy with the uncut
                // ones, so a source cut at the wrong texel shows up here.
                ASSERT_TRUE(near(texelAt(x, ps.x, ps.w, pd.x, pd.w, mx), x, fullX)) << "column at x " << x;
                ASSERT_TRUE(near(texelAt(y, ps.y, ps.h, pd.y, pd.h, my), y, fullY)) << "row at y " << y;
            }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= d.x && x < d.x + d.w && y >= d.y && y < d.y + d.h;
            // Zero hits inside means a gap and two an overlap, which a translucent picture would
            // show by blending twice. Pixels outside the copy must stay at 0.
            ASSERT_EQ(hits[static_cast<size_t>(y * width + x)], inside ? 1 : 0)
                << "(" << x << "," << y << ")";
        }
}

// `flip` is an int because combining SDL's flip flags with | yields one; the cast turns it back
// into SDL's type.
SpriteCopy copyOf(SDL_Rect source, SDL_Rect destination, int flip = SDL_FLIP_NONE) {
    SpriteCopy c;
    c.source = source;
    c.destination = destination;
    c.flip = static_cast<SDL_RendererFlip>(flip);
    c.color = {10, 20, 30, 40};
    return c;
}

TEST(ClipToTarget, InsideStaysOneCopy) {
    std::array<SpriteCopy, 9> pieces;
    auto c = copyOf({2, 3, 10, 10}, {5, 6, 30, 20});
    ASSERT_EQ(clipToTarget(c, 64, 48, pieces), 1);
    expectRect(pieces[0].source, 2, 3, 10, 10);
    expectRect(pieces[0].destination, 5, 6, 30, 20);
}

TEST(ClipToTarget, OutsideDrawsNothing) {
    std::array<SpriteCopy, 9> pieces;
    // Both copies only touch the target: the first starts at column 64, one past the last, and the
    // second ends at -30 + 30 = 0. Right and bottom ends are exclusive, so neither covers a pixel.
    EXPECT_EQ(clipToTarget(copyOf({0, 0, 10, 10}, {64, 0, 30, 20}), 64, 48, pieces), 0);
    EXPECT_EQ(clipToTarget(copyOf({0, 0, 10, 10}, {-30, -20, 30, 20}), 64, 48, pieces), 0);
}

TEST(ClipToTarget, PiecesShowWhatTheFullCopyShows) {
    struct Case {
        const char* name;
        SpriteCopy copy;
    };
    // The sizes give uneven cuts. In the far-scaled case 13 texels span 8123 pixels, about 625
    // each, so the 64 columns of the target all fall within one texel. The scaled-down case steps
    // 100 / 70, about 1.4 texels a pixel, so it skips some.
    const Case cases[] = {
        {"scaled up across every edge", copyOf({0, 0, 8, 8}, {-37, -51, 150, 170})},
        {"scaled far beyond the target", copyOf({3, 1, 13, 11}, {-4001, -3507, 8123, 7211})},
        {"scaled down across the left edge", copyOf({0, 0, 100, 50}, {-13, 5, 70, 30})},
        {"one to one across the bottom", copyOf({0, 0, 40, 40}, {10, 30, 40, 40})},
        {"mirrored across two edges", copyOf({4, 4, 9, 7}, {-20, 20, 100, 50}, SDL_FLIP_HORIZONTAL)},
        {"flipped both ways",
         copyOf({0, 0, 7, 9}, {-5, -9, 90, 70}, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)},
        {"inside one texel", copyOf({0, 0, 2, 2}, {-70, -60, 200, 200})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectPiecesCover(c.copy, 64, 48);
    }
}

} // namespace
} // namespace engine
