// Which quads the GLES backend cuts by a picture's alpha tiles, and what the pieces cover.

#include "../render/RenderFixtures.h"

#include "engine/render/gles/GlesQuadCut.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

using namespace engine::testing;

// 96 × 96: clear above row 40, below it half transparent left of column 24 and opaque to its right.
// Seen with a texel of margin: the top tile row clear, the next mixed, then a mixed tile and two solid.
Image threeKinds() {
    return paintedImage(96, 96, [](int x, int y) {
        if (y < 40) return Color4B{9, 9, 9, 0};
        return Color4B{static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90,
                       static_cast<uint8_t>(x < 24 ? 100 : 255)};
    });
}

double area(const QuadPiece& p) {
    const Vec2 a = p.corners[0].pos, b = p.corners[1].pos, c = p.corners[2].pos;
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

TEST(GlesQuadCut, CutsOnlyQuadsThatItsPiecesCoverOnce) {
    const AlphaTiles tiles(threeKinds(), 1);
    const auto plain = rect(10, 20, 96, 96);
    auto tinted = plain;
    tinted[2].color = {255, 0, 0, 255};
    const auto slanted = quad({10, 20}, {106, 25}, {101, 121}, {5, 116});
    // A quarter turn: u runs down the target, v to the left.
    const auto turned = quad({110, 20}, {110, 116}, {14, 116}, {14, 20});
    auto flipped = plain;
    std::swap(flipped[0].uv, flipped[1].uv), std::swap(flipped[2].uv, flipped[3].uv);
    auto notCorners = plain;
    notCorners[1].uv = {0.5f, 0};
    struct Case {
        const char* name;
        std::array<Vertex, 4> vertices;
        std::vector<int> indices;
        bool cut;
    } cases[] = {
        {"plain", plain, {0, 1, 2, 0, 2, 3}, true},
        {"other diagonal", plain, {0, 1, 3, 1, 2, 3}, true},
        {"flipped", flipped, {0, 1, 2, 0, 2, 3}, true},
        {"quarter turn", turned, {0, 1, 2, 0, 2, 3}, true},
        {"two colours", tinted, {0, 1, 2, 0, 2, 3}, false},
        {"slanted", slanted, {0, 1, 2, 0, 2, 3}, false},
        {"texture coordinates not at its corners", notCorners, {0, 1, 2, 0, 2, 3}, false},
        {"triangles overlapping", plain, {0, 1, 2, 0, 1, 3}, false},
        {"one triangle", plain, {0, 1, 2}, false},
    };
    std::vector<AlphaTiles::Piece> scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QuadPiece> out;
        EXPECT_EQ(cutQuadByTiles(c.vertices, c.indices, 96, 96, tiles, scratch, out), c.cut);
        EXPECT_EQ(!out.empty(), c.cut);
    }
    // Nothing to gain: a picture mixed all over, or one without tiles.
    std::vector<QuadPiece> out;
    EXPECT_FALSE(cutQuadByTiles(plain, kQuad, 40, 40, AlphaTiles(solidImage(40, 40, {1, 2, 3, 100}), 1),
                                scratch, out));
    EXPECT_FALSE(cutQuadByTiles(plain, kQuad, 96, 96, AlphaTiles(), scratch, out));
}

TEST(GlesQuadCut, PiecesLeaveOutTheClearPartAndKeepTheQuadsEdges) {
    const AlphaTiles tiles(threeKinds(), 1);
    std::vector<AlphaTiles::Piece> scratch;
    std::vector<QuadPiece> out;
    // Scaled by 1.5, drawn at fractions of a pixel.
    ASSERT_TRUE(cutQuadByTiles(rect(10.25f, 20.5f, 144, 144), kQuad, 96, 96, tiles, scratch, out));
    double covered = 0;
    float left = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const QuadPiece& p : out) {
        covered += area(p);
        for (const Vertex& v : p.corners) {
            left = std::min(left, v.pos.x), right = std::max(right, v.pos.x),
            bottom = std::max(bottom, v.pos.y);
            // Texture coordinates follow the position as on the whole quad.
            EXPECT_NEAR(v.uv.x, (v.pos.x - 10.25f) / 144, 1e-6);
            EXPECT_NEAR(v.uv.y, (v.pos.y - 20.5f) / 144, 1e-6);
        }
    }
    // The clear tile row is left out; the rest is covered once, out to the quad's own edges exactly.
    EXPECT_NEAR(covered, 144.0 * 144 * 2 / 3, 1e-3);
    EXPECT_EQ(left, 10.25f);
    EXPECT_EQ(right, 10.25f + 144);
    EXPECT_EQ(bottom, 20.5f + 144);
    // Solid only where no sample reaches a transparent texel: the last tile row from texel 32 on.
    int solid = 0;
    for (const QuadPiece& p : out)
        if (p.solid) {
            ++solid;
            EXPECT_GE(p.corners[0].uv.x, 32.0f / 96);
            EXPECT_GE(p.corners[0].uv.y, 64.0f / 96);
        }
    EXPECT_EQ(solid, 1);
}

} // namespace
} // namespace engine
