// Where a picture is clear, solid or mixed by tiles, and how a copy of it is cut.

#include "RenderFixtures.h"

#include "engine/render/AlphaTiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using namespace engine::testing;

TEST(AlphaTiles, CutsACopyIntoItsSolidAndMixedParts) {
    // 96 × 64: the top tile row clear, then a mixed column at the left, the rest opaque.
    Image img(96, 64);
    for (int y = 32; y < 64; ++y)
        for (int x = 0; x < 96; ++x)
            img.setPixel(x, y, Color4B{10, 20, 30, static_cast<uint8_t>(x < 32 && y == 40 ? 128 : 255)});
    const AlphaTiles tiles(img);
    EXPECT_FALSE(tiles.opaque());
    std::vector<AlphaTiles::Piece> pieces;
    ASSERT_TRUE(tiles.pieces({0, 0, 96, 64}, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].kind, AlphaTiles::Kind::Mixed);
    EXPECT_EQ(pieces[0].source, (TexelRect{0, 32, 32, 32}));
    EXPECT_EQ(pieces[1].kind, AlphaTiles::Kind::Solid);
    EXPECT_EQ(pieces[1].source, (TexelRect{32, 32, 64, 32}));
    // A part of the picture is cut on its own bounds; wholly clear leaves nothing to draw.
    ASSERT_TRUE(tiles.pieces({40, 20, 50, 30}, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].source, (TexelRect{40, 32, 50, 18}));
    EXPECT_TRUE(tiles.pieces({0, 0, 96, 30}, pieces));
    EXPECT_TRUE(pieces.empty());
    // Whole and mixed: nothing to cut; outside the picture: refused.
    Image soft(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            soft.setPixel(x, y, Color4B{1, 2, 3, 100});
    EXPECT_FALSE(AlphaTiles(soft).pieces({0, 0, 40, 40}, pieces));
    EXPECT_FALSE(tiles.pieces({80, 0, 40, 10}, pieces));
}

TEST(AlphaTiles, AMarginCountsTheTexelsAFilteredSampleReadsAcrossATilesEdge) {
    // Opaque but for one half-transparent texel just left of the second tile column.
    const Image img = paintedImage(64, 64, [](int x, int y) {
        return Color4B{1, 2, 3, static_cast<uint8_t>(x == 31 && y == 50 ? 128 : 255)};
    });
    std::vector<AlphaTiles::Piece> pieces;
    ASSERT_TRUE(AlphaTiles(img).pieces({0, 0, 64, 64}, pieces));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[2].kind, AlphaTiles::Kind::Solid);
    EXPECT_EQ(pieces[2].source, (TexelRect{32, 32, 32, 32}));
    // With one texel of margin the tile right of it sees it too.
    ASSERT_TRUE(AlphaTiles(img, 1).pieces({0, 0, 64, 64}, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].kind, AlphaTiles::Kind::Solid);
    EXPECT_EQ(pieces[0].source, (TexelRect{0, 0, 64, 32}));
    EXPECT_EQ(pieces[1].kind, AlphaTiles::Kind::Mixed);
    EXPECT_EQ(pieces[1].source, (TexelRect{0, 32, 64, 32}));
    // Clear rows end at 32: without a margin the top tiles are clear, with one they see row 32.
    const Image topClear = paintedImage(64, 64, [](int, int y) {
        return Color4B{1, 2, 3, y < 32 ? uint8_t{0} : uint8_t{255}};
    });
    ASSERT_TRUE(AlphaTiles(topClear).pieces({0, 0, 64, 64}, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].kind, AlphaTiles::Kind::Solid);
    EXPECT_FALSE(AlphaTiles(topClear, 1).pieces({0, 0, 64, 64}, pieces)) << "mixed everywhere";
}

} // namespace
} // namespace engine
