// Sprites drawn by the offscreen renderer: placement, flips, opacity, colour, blending, pictures.

#include "RenderFixtures.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace engine::testing;

// Draws small scenes into an offscreen frame and compares single pixels with colours worked out by
// hand. Each test writes its own pictures to files, hangs sprites under the root that SetUp makes
// anew, and gets a frame back from drawFrame, so a check runs the whole way from file through
// texture cache and node tree to pixels. The root keeps its children between frames of one test,
// so a changed sprite shows in the next drawFrame. World y runs up while image rows run down: on
// the 64-pixel frame world y 20 is row 44, and only the middle, 32, is the same in both.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.renderer);
        root = Node::create();
    }
    // Draws the root over `background` and reads the frame back.
    Image drawFrame(Color4B background = kBlack) {
        // The visit submits its triangles between beginFrame and endFrame, and the pixels are read
        // only once the frame has ended.
        fx.renderer->beginFrame(background);
        root->visit(*fx.renderer, fx.designToTarget());
        fx.renderer->endFrame();
        return fx.frame();
    }
    // Unflipped, the corners are red top left, green top right, blue bottom left and white bottom
    // right, so a single sample tells which quadrant landed there.
    void writeQuadrants(const std::string& name, int w, int h) {
        ASSERT_TRUE(
            writePicture(fx.picturePath(name), w, h, [w, h](int x, int y) { return quadrants(x, y, w, h); }));
    }
    // The default tolerance takes up the rounding of tints and blends; callers pass 0 where a
    // solid colour or the bare background must come through exactly. A miss is not fatal, so one
    // run reports every wrong point.
    static void expectAt(const Image& img, int x, int y, Color4B want, int tol = 3) {
        EXPECT_TRUE(near(img.pixel(x, y), want, tol))
            << "at (" << x << "," << y << ") got " << str(img.pixel(x, y)) << " want " << str(want);
    }

    // Declared before the root and so destroyed after it: the nodes are let go while the fixture
    // still stands.
    SceneFixture fx;
    RefPtr<Node> root;
};

TEST_F(SpriteTest, RotatedFlippedHalfTransparent) {
    writeQuadrants("quads.png", 16, 8);
    auto sprite = Sprite::create("quads.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(32, 32);
    sprite->setRotation(90);
    sprite->setFlippedX(true);
    // Over opaque black a full channel becomes 255 · 128 / 255 = 128, while the frame's alpha
    // stays 255.
    sprite->setOpacity(128);
    root->addChild(sprite);
    Image img = drawFrame();
    // Flipped, the red quadrant is top-right in the sprite; a quarter turn clockwise puts it
    // bottom-right on screen (rows run down), green top-right, blue bottom-left, white top-left.
    const Color4B halfRed{128, 0, 0, 255}, halfGreen{0, 128, 0, 255}, halfBlue{0, 0, 128, 255},
        halfWhite{128, 128, 128, 255};
    expectAt(img, 34, 36, halfRed);
    expectAt(img, 34, 28, halfGreen);
    expectAt(img, 30, 36, halfBlue);
    expectAt(img, 30, 28, halfWhite);
    // Turned, the 16×8 picture stands 8 wide and 16 tall.
    expectAt(img, 32, 38, halfRed);
    // The turned box spans x 28 … 36 and rows 24 … 40, so these three points lie just past its
    // right, top and bottom edges. Row 38 above is inside only because of the turn: unturned, the
    // rows would end at 36.
    expectAt(img, 40, 32, kBlack, 0);
    expectAt(img, 32, 21, kBlack, 0);
    expectAt(img, 32, 42, kBlack, 0);
}

TEST_F(SpriteTest, FlipsMirrorThePicture) {
    writeQuadrants("quads.png", 16, 16);
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    auto sprite = Sprite::create("quads.png");
    sprite->setPosition(32, 32);
    root->addChild(sprite);
    // One sprite goes through all four cases, so the third also shows that setting a flip back to
    // false undoes it.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(sprite->isFlippedX(), c.flipX);
        Image img = drawFrame();
        // The 16×16 picture covers 24 … 40 both ways with quadrants of 8 pixels, so 28 and 36 fall
        // in their middles, away from filtered edges.
        expectAt(img, 28, 28, c.topLeft);
        expectAt(img, 36, 28, c.topRight);
        expectAt(img, 28, 36, c.bottomLeft);
        expectAt(img, 36, 36, c.bottomRight);
    }
}

TEST_F(SpriteTest, ScaleAnchorAndParentTransformCompose) {
    ASSERT_TRUE(writeSolid(fx.picturePath("white.png"), 4, 4, kWhite));
    auto parent = Node::create();
    parent->setPosition(10, 10);
    parent->setScale(2);
    root->addChild(parent);
    auto sprite = Sprite::create("white.png");
    // With the anchor at the lower left corner the sprite grows only right and up from its
    // position. The parent's scale of 2 acts on the child's offset as well as on its size: 4
    // pixels wide become 4 · 2 · 2 = 16, 4 high become 4 · 1 · 2 = 8.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(5, 5);
    sprite->setScale(2, 1);
    parent->addChild(sprite);
    // World box: x 10 + 2·5 = 20 … 20 + 2·8 = 36, y 20 … 28; on screen rows 36 … 44.
    Image img = drawFrame();
    expectAt(img, 21, 43, kWhite, 0);
    expectAt(img, 35, 37, kWhite, 0);
    // The four black points lie just outside the box, one past each side, so a box too large or
    // shifted shows up as white.
    expectAt(img, 37, 40, kBlack, 0);
    expectAt(img, 19, 40, kBlack, 0);
    expectAt(img, 28, 34, kBlack, 0);
    expectAt(img, 28, 46, kBlack, 0);
}

TEST_F(SpriteTest, ColourOpacityAndBlend) {
    ASSERT_TRUE(writeSolid(fx.picturePath("white.png"), 8, 8, kWhite));
    ASSERT_TRUE(writeSolid(fx.picturePath("green.png"), 8, 8, kGreen));
    struct Case {
        const char* name;
        const char* picture;
        Color3B color;
        uint8_t opacity;
        BlendFunc blend;
        Color4B background, expect;
    };
    // Tint and opacity multiply the picture before it is blended: white tinted blue at opacity 64
    // leaves 255 · 64 / 255 = 64 over black. Additive blending keeps the background whole, so half
    // green on red gives {255, 128, 0}, where a normal blend would have dimmed the red.
    const Case cases[] = {
        {"tinted", "white.png", {255, 0, 0}, 255, BlendFunc::normal(), kBlack, {255, 0, 0, 255}},
        {"tinted, quarter opacity",
         "white.png",
         {0, 0, 255},
         64,
         BlendFunc::normal(),
         kBlack,
         {0, 0, 64, 255}},
        {"additive", "green.png", {255, 255, 255}, 255, BlendFunc::additive(), kRed, {255, 255, 0, 255}},
        {"additive, half",
         "green.png",
         {255, 255, 255},
         128,
         BlendFunc::additive(),
         kRed,
         {255, 128, 0, 255}},
        {"invisible", "white.png", {255, 255, 255}, 0, BlendFunc::normal(), kBlue, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the sprites of earlier cases would still be drawn under the new one.
        root->removeAllChildren();
        auto sprite = Sprite::create(c.picture);
        sprite->setPosition(32, 32);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        sprite->setBlendFunc(c.blend);
        root->addChild(sprite);
        Image img = drawFrame(c.background);
        expectAt(img, 32, 32, c.expect);
        // The sprite covers only 28 … 36, so this point must keep the exact background.
        expectAt(img, 10, 10, c.background, 0);
    }
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteAndOneLogLine) {
    LogCapture logs;
    auto sprite = Sprite::create("no_such_picture.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    // The second request for the same name must stay silent, since the cache remembers the miss.
    auto again = Sprite::create("no_such_picture.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(logs.count("no_such_picture.png"), 1);
    EXPECT_EQ(logs.lines().size(), 1u);

    // Counting submitted triangles shows that nothing is sent at all, which a black pixel alone
    // could not prove.
    NullRenderer counter({64, 64});
    sprite->setPosition(32, 32);
    sprite->visit(counter, fx.designToTarget());
    EXPECT_EQ(counter.trianglesSubmitted(), 0u);
    root->addChild(sprite);
    Image img = drawFrame();
    expectAt(img, 32, 32, kBlack, 0);
}

TEST_F(SpriteTest, UnreadablePictureGivesAnEmptySprite) {
    {
        // The file exists, so the search finds it and the failure comes from decoding. It is
        // closed before create() so that the buffered text is on disk when it is read.
        std::FILE* f = std::fopen(fx.picturePath("garbage.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a png at all", f);
        std::fclose(f);
    }
    LogCapture logs;
    auto sprite = Sprite::create("garbage.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(logs.count("garbage.png"), 1);
}

TEST_F(SpriteTest, EmptySpriteFromCreate) {
    auto sprite = Sprite::create();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

TEST_F(SpriteTest, TextureSwapChangesContentSizeAndPicture) {
    ASSERT_TRUE(writeSolid(fx.picturePath("wide.png"), 20, 6, kRed));
    ASSERT_TRUE(writeSolid(fx.picturePath("tall.png"), 6, 20, kGreen));
    auto sprite = Sprite::create("wide.png");
    sprite->setPosition(32, 32);
    root->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 6));
    // The centre anchor puts the corner at 32 − 20 / 2 = 22 and 32 − 6 / 2 = 29; after the swap
    // the two numbers change places.
    EXPECT_EQ(sprite->boundingBox(), Rect(22, 29, 20, 6));
    expectAt(drawFrame(), 40, 32, kRed, 0);

    sprite->setTexture("tall.png");
    EXPECT_EQ(sprite->getContentSize(), Size(6, 20));
    EXPECT_EQ(sprite->boundingBox(), Rect(29, 22, 6, 20));
    Image img = drawFrame();
    // This point lies inside the tall picture and outside the wide one, the next the other way
    // round, so a stale size or texture fails one of them.
    expectAt(img, 32, 40, kGreen, 0);
    expectAt(img, 40, 32, kBlack, 0);
    EXPECT_EQ(sprite->getTexture(), fx.cache->find("tall.png").get());

    LogCapture logs;
    sprite->setTexture("gone.png");
    // A failed swap drops the old picture's size too; the sprite does not go on as 6×20.
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(logs.count("gone.png"), 1);
}

TEST_F(SpriteTest, AtlasRegion) {
    writeQuadrants("atlas.png", 16, 16);
    auto atlas = fx.cache->addImage("atlas.png");
    ASSERT_TRUE(atlas);
    // The green (top-right) region only, drawn 8×8 at the centre.
    auto sprite = Sprite::createWithTexture(atlas, Rect(8, 0, 8, 8));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    sprite->setPosition(32, 32);
    sprite->setScale(2);
    root->addChild(sprite);
    Image img = drawFrame();
    // Scaled by 2 the 8×8 region covers 24 … 40, and the samples sit near two opposite corners and
    // at the middle. Exact green shows that no other quadrant of the atlas got in.
    expectAt(img, 25, 25, kGreen, 0);
    expectAt(img, 38, 38, kGreen, 0);
    expectAt(img, 32, 32, kGreen, 0);
}

TEST_F(SpriteTest, InvisibleSpriteIsNotDrawn) {
    ASSERT_TRUE(writeSolid(fx.picturePath("white.png"), 8, 8, kWhite));
    auto sprite = Sprite::create("white.png");
    sprite->setPosition(32, 32);
    // The sprite has a picture and stands at the sampled point, so only this flag keeps the frame
    // black.
    sprite->setVisible(false);
    root->addChild(sprite);
    expectAt(drawFrame(), 32, 32, kBlack, 0);
}

} // namespace
} // namespace engine
