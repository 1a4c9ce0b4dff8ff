/*
 * Checks the reading of atlas text and the corner geometry built on it. parseAtlas() turns text
 * into pages and regions, or into an error, and the fixture files of both field styles must give
 * the same result. The geometry tests then fill in regions by hand and follow the corners from
 * page pixels to the attachment's place under a parent transform. Corners are listed bottom-left,
 * bottom-right, top-right, top-left throughout.
 */
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionGeometry.h"

#include "FixtureFiles.h"
#include "tests/support/NamedCases.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class AtlasStyles : public ::testing::TestWithParam<const char*> {};

// The old and the new field styles describe the same pages and regions.
TEST_P(AtlasStyles, PagesAndRegions) {
    AtlasResult r = parseAtlas(test::fixtureText(GetParam()), GetParam());
    // The check has to stop the test here, because the next line dereferences the atlas.
    ASSERT_TRUE(r.atlas) << r.error;
    const Atlas& a = *r.atlas;
    ASSERT_EQ(a.pages.size(), 2u);
    EXPECT_EQ(a.pages[0].name, "doctor.png");
    EXPECT_EQ(a.pages[0].width, 64);
    EXPECT_EQ(a.pages[0].height, 64);
    EXPECT_EQ(a.pages[1].name, "doctor2.png");
    EXPECT_EQ(a.pages[1].width, 32);
    ASSERT_EQ(a.regions.size(), 4u);

    // findRegion() gives −1 for an unknown name, which the cast would turn into a huge index, so
    // this form suits only names that the fixture is known to hold.
    const AtlasRegion& torso = a.regions[static_cast<size_t>(a.findRegion("torso"))];
    EXPECT_EQ(torso.page, 0);
    EXPECT_EQ(torso.x, 2);
    EXPECT_EQ(torso.y, 2);
    EXPECT_EQ(torso.width, 40);
    EXPECT_EQ(torso.height, 20);
    EXPECT_EQ(torso.originalWidth, 40);
    EXPECT_FALSE(torso.rotated);

    // Width and height are those of the upright picture, even though the region lies turned in the
    // page. One pixel was stripped on each side: 1 + 10 + 1 = 12 across and 1 + 16 + 1 = 18 down.
    const AtlasRegion& glove = a.regions[static_cast<size_t>(a.findRegion("glove"))];
    EXPECT_TRUE(glove.rotated);
    EXPECT_EQ(glove.x, 44);
    EXPECT_EQ(glove.width, 10);
    EXPECT_EQ(glove.height, 16);
    EXPECT_EQ(glove.originalWidth, 12);
    EXPECT_EQ(glove.originalHeight, 18);
    EXPECT_EQ(glove.offsetX, 1);
    EXPECT_EQ(glove.offsetY, 1);

    EXPECT_EQ(a.regions[static_cast<size_t>(a.findRegion("torso_winter"))].page, 1);
    EXPECT_EQ(a.findRegion("nothing"), -1);
}

INSTANTIATE_TEST_SUITE_P(OldAndNew, AtlasStyles, ::testing::Values("old.atlas", "new.atlas"));

TEST(Atlas, NewStylePageFields) {
    AtlasResult r = parseAtlas(test::fixtureText("new.atlas"), "new.atlas");
    ASSERT_TRUE(r.atlas) << r.error;
    EXPECT_TRUE(r.atlas->pages[0].premultipliedAlpha);
    EXPECT_FLOAT_EQ(r.atlas->pages[0].scale, 0.5f);
    // The flag belongs to a single page: the first page's value is not carried over to the second.
    EXPECT_FALSE(r.atlas->pages[1].premultipliedAlpha);
}

TEST(Atlas, UnrotatedRegionPageCorners) {
    AtlasRegion r;
    r.x = 2, r.y = 2, r.width = 40, r.height = 20;
    // Page y grows downwards, so the bottom edge has the larger value: 2 + 20 = 22.
    QuadCorners c = regionPageCorners(r);
    EXPECT_EQ(c[0], (Vec2{2, 22}));  // bottom-left
    EXPECT_EQ(c[1], (Vec2{42, 22})); // bottom-right
    EXPECT_EQ(c[2], (Vec2{42, 2}));  // top-right
    EXPECT_EQ(c[3], (Vec2{2, 2}));   // top-left
}

TEST(Atlas, RotatedRegionPageCorners) {
    // A 10 × 16 picture turned clockwise occupies 16 × 10 page pixels from (44, 2): its top edge
    // runs down the right side, its left edge along the top.
    AtlasRegion r;
    // The position is the top-left of the area covered in the page. As the picture is turned, its
    // height runs across and its width runs down: 44 + 16 = 60 and 2 + 10 = 12.
    r.x = 44, r.y = 2, r.width = 10, r.height = 16, r.rotated = true;
    QuadCorners c = regionPageCorners(r);
    EXPECT_EQ(c[3], (Vec2{60, 2}));  // top-left → page top-right
    EXPECT_EQ(c[2], (Vec2{60, 12})); // top-right → page bottom-right
    EXPECT_EQ(c[1], (Vec2{44, 12})); // bottom-right → page bottom-left
    EXPECT_EQ(c[0], (Vec2{44, 2}));  // bottom-left → page top-left
}

TEST(Atlas, AttachmentCornersRestoreStrippedWhitespace) {
    AtlasRegion r;
    r.width = 10, r.height = 16, r.originalWidth = 12, r.originalHeight = 18, r.offsetX = 1, r.offsetY = 1;
    RegionAttachment a;
    a.width = 12, a.height = 18;
    // The attachment's 12 × 18 box is centred on its origin and spans −6 to 6 and −9 to 9. Taking
    // off the stripped pixel on each side leaves −5 to 5 and −8 to 8.
    QuadCorners c = regionAttachmentCorners(a, r, AffineTransform::identity());
    EXPECT_EQ(c[0], (Vec2{-5, -8}));
    EXPECT_EQ(c[2], (Vec2{5, 8}));

    a.x = 100, a.rotation = 90, a.scaleX = 2; // scaled, then turned counter-clockwise, then moved
    // Bottom-left (−5, −8) is scaled to (−10, −8), turned to (8, −10), moved by the attachment to
    // (108, −10) and by the parent to (108, 40). In another order the numbers would differ.
    c = regionAttachmentCorners(a, r, AffineTransform::translation(0, 50));
    EXPECT_NEAR(c[0].x, 108, 1e-4);
    EXPECT_NEAR(c[0].y, 40, 1e-4);
    EXPECT_NEAR(c[2].x, 92, 1e-4);
    EXPECT_NEAR(c[2].y, 60, 1e-4);
}

using testsupport::CorruptText;

class AtlasCorrupt : public ::testing::TestWithParam<CorruptText> {};

// An error has to name the file as well as the field, region or text at fault, and no half-read
// atlas may be handed back with it.
TEST_P(AtlasCorrupt, GivesAnError) {
    AtlasResult r = parseAtlas(GetParam().text, "bad.atlas");
    EXPECT_FALSE(r.atlas);
    EXPECT_NE(r.error.find("bad.atlas"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(GetParam().errorMentions), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, AtlasCorrupt,
    ::testing::Values(CorruptText{"Empty", "", "no atlas page"},
                      CorruptText{"OnlyBlankLines", "\n\n  \n", "no atlas page"},
                      CorruptText{"TruncatedRegion", "p.png\nsize: 8,8\ntorso\n  rotate: false\n  xy: 2",
                                  "\"xy\""},
                      CorruptText{"RegionWithoutSize", "p.png\nsize: 8,8\ntorso\n  xy: 2, 2\n", "torso"},
                      CorruptText{"BadNumber", "p.png\ntorso\nbounds: 1,2,x,4\n", "\"bounds\""},
                      CorruptText{"JsonInstead", "{\n\"skeleton\": {}\n}\n", "\"}\""}),
    testsupport::ByName());

} // namespace
} // namespace engine
