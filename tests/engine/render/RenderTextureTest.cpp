// Render textures: node trees drawn offscreen, read back upright, saved as PNG, on both backends.

#include "RenderFixtures.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace engine::testing;

// Draws a small node tree offscreen through RenderTexture and compares single pixels, taken either
// from newImage in memory or from a saved PNG that pngPixel decodes again. Where a test draws, the
// order is beginWithClear, render, end, and the result is read after that. The fixture writes its
// pictures to disk, then builds a root holding one 32×16 picture with a different colour in each
// quadrant, so a flip or a wrong scale changes the sampled colour. The window test at the end uses
// no fixture and sets up its own renderer, cache and folder.
Color4B pngPixel(const std::string& path, int x, int y, int* w = nullptr, int* h = nullptr) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // A file that does not load gives this odd colour, so the caller's comparison fails instead of
    // the program crashing; w and h are left as the caller set them.
    if (!loaded) return {1, 2, 3, 4};
    // RGBA32 means the bytes lie in memory as r, g, b, a on any byte order, which the indexing
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (w) *w = rgba->w;
    if (h) *h = rgba->h;
    // Rows are pitch bytes apart, which may be more than w * 4.
    auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Color4B c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.renderer);
        // The files must exist before Sprite::create asks for them by name below.
        ASSERT_TRUE(writePicture(fx.picturePath("quads.png"), 32, 16,
                                 [](int x, int y) { return quadrants(x, y, 32, 16); }));
        ASSERT_TRUE(writeSolid(fx.picturePath("dot.png"), 4, 4, kWhite));
        root = Node::create();
        picture = Sprite::create("quads.png");
        picture->setPosition(16, 8); // fills the 32×16 source rect
        root->addChild(picture);
    }
    // Declared first so that it is destroyed last, after the nodes have let go of their textures.
    SceneFixture fx;
    RefPtr<Node> root;
    RefPtr<Sprite> picture;
};

TEST_F(RenderTextureTest, SavesAnUprightPng) {
    auto rt = RenderTexture::create(32, 16, fx.renderer.get());
    ASSERT_TRUE(rt);
    rt->setSourceRect({0, 0, 32, 16});
    ASSERT_TRUE(rt->beginWithClear(0, 0, 0, 0));
    rt->render(*root);
    rt->end();
    std::string folder = fx.dir.sub("writable");
    ASSERT_TRUE(rt->saveToFile("Image_Save.png", folder));
    int w = 0, h = 0;
    EXPECT_EQ(pngPixel(folder + "/Image_Save.png", 4, 2, &w, &h), kRed); // top rows stay on top
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(pngPixel(folder + "/Image_Save.png", 28, 2), kGreen);
    // Row 13 is in the lower half (8 to 15), so a picture saved upside down would show red here.
    EXPECT_EQ(pngPixel(folder + "/Image_Save.png", 4, 13), kBlue);
    EXPECT_EQ(pngPixel(folder + "/Image_Save.png", 28, 13), kWhite);
}

TEST_F(RenderTextureTest, HiddenNodesStayOutAndTheFrameIsUntouched) {
    auto dot = Sprite::create("dot.png");
    dot->setPosition(4, 4);
    root->addChild(dot);
    // The window's frame is filled before the offscreen drawing starts, so the last check can tell
    // whether that drawing leaked into it.
    fx.renderer->beginFrame(kGreen);
    auto rt = RenderTexture::create(32, 16, fx.renderer.get());
    rt->setSourceRect({0, 0, 32, 16});
    picture->setVisible(false);
    ASSERT_TRUE(rt->beginWithClear(kClear));
    rt->render(*root);
    rt->end();
    auto img = rt->newImage();
    ASSERT_TRUE(img);
    // The dot covers 2 to 6 in both design axes; y points up there, so in the 16-row image it lies
    // on rows 10 to 13.
    EXPECT_EQ(img->pixel(4, 11), kWhite); // the dot, near the bottom-left
    // The hidden picture would have put its green quadrant here.
    EXPECT_EQ(img->pixel(20, 4), kClear);
    // The window's own target still holds its frame.
    EXPECT_EQ(fx.frame().pixel(30, 30), kGreen);
}

TEST_F(RenderTextureTest, DefaultSourceIsTheTextureSizeAtTheOrigin) {
    auto rt = RenderTexture::create(32, 16, fx.renderer.get());
    EXPECT_EQ(rt->getSourceRect(), Rect(0, 0, 32, 16));
    EXPECT_EQ(rt->getContentSize(), Size(32, 16));
}

TEST_F(RenderTextureTest, SourceRectScalesOntoTheTexture) {
    auto rt = RenderTexture::create(16, 8, fx.renderer.get());
    rt->setSourceRect({0, 0, 32, 16}); // half size
    ASSERT_TRUE(rt->beginWithClear(kBlack));
    rt->render(*root);
    rt->end();
    auto img = rt->newImage();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 16);
    // At half size the centre of pixel (2, 1) falls on source point (5, 3), in the red quadrant,
    // and that of (13, 6) on (27, 13), in the white one.
    EXPECT_EQ(img->pixel(2, 1), kRed);
    EXPECT_EQ(img->pixel(13, 6), kWhite);
}

TEST_F(RenderTextureTest, ShowsItsPictureAsANode) {
    auto rt = RenderTexture::create(32, 16, fx.renderer.get());
    rt->setSourceRect({0, 0, 32, 16});
    ASSERT_TRUE(rt->beginWithClear(kClear));
    rt->render(*root);
    rt->end();
    rt->setPosition(32, 32);
    fx.renderer->beginFrame(kBlack);
    rt->visit(*fx.renderer, fx.designToTarget());
    fx.renderer->endFrame();
    Image frame = fx.frame();
    // Centred on (32, 32), the picture covers x 16 to 48 and y 24 to 40, so this is its own pixel
    // (4, 3).
    EXPECT_EQ(frame.pixel(20, 27), kRed);
    EXPECT_EQ(frame.pixel(44, 37), kWhite);
    EXPECT_EQ(frame.pixel(10, 10), kBlack);
}

TEST_F(RenderTextureTest, FollowsTheCacheRendererWhenItChanges) {
    auto rt = RenderTexture::create(32, 16); // no director: the cache's renderer
    ASSERT_TRUE(rt);
    auto second = SdlRenderer::createOffscreen(64, 64);
    fx.cache->setRenderer(second.get());
    // The picture's texture has to move to the second renderer as well, because a renderer does
    // not draw textures that belong to another.
    ASSERT_EQ(fx.cache->reloadAll(), 0);
    rt->setSourceRect({0, 0, 32, 16});
    ASSERT_TRUE(rt->beginWithClear(kClear));
    rt->render(*root);
    rt->end();
    auto img = rt->newImage();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixel(4, 2), kRed);
    EXPECT_EQ(rt->getTexture()->native()->owner(), picture->getTexture()->native()->owner());
    // The second renderer dies with this test while the cache belongs to the fixture, so the cache
    // must not keep pointing at it.
    fx.cache->setRenderer(fx.renderer.get());
}

TEST_F(RenderTextureTest, NullRendererSavesATransparentPictureOfTheSize) {
    NullRenderer null({64, 64});
    auto rt = RenderTexture::create(12, 10, &null);
    ASSERT_TRUE(rt->beginWithClear(kRed));
    rt->render(*root);
    rt->end();
    std::string folder = fx.dir.sub("writable");
    ASSERT_TRUE(rt->saveToFile("blank.png", folder));
    int w = 0, h = 0;
    // Transparent although the clear colour was red: the null renderer draws nothing, yet the file
    // has the right size.
    EXPECT_EQ(pngPixel(folder + "/blank.png", 3, 3, &w, &h), kClear);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 10);
}

TEST_F(RenderTextureTest, SaveIntoAMissingFolderFailsWithALogLine) {
    auto rt = RenderTexture::create(8, 8, fx.renderer.get());
    LogCapture logs;
    EXPECT_FALSE(rt->saveToFile("x.png", fx.dir.file("no/such/folder")));
    EXPECT_EQ(logs.count("x.png"), 1);
}

TEST(RenderTextureWindow, WorksOnTheWindowBackend) {
    // The hint has to be set before SDL_InitSubSystem, which picks the driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the textures, cache and window before the video subsystem is
        // shut down.
        TempDir dir;
        ASSERT_TRUE(writePicture(dir.file("quads.png"), 32, 16,
                                 [](int x, int y) { return quadrants(x, y, 32, 16); }));
        auto window = SdlRenderer::createWindow("rt", 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window);
        TextureCache cache(window.get());
        cache.setSearchFolders({dir.path().string()});
        auto picture = Sprite::createWithTexture(cache.addImage("quads.png"));
        ASSERT_TRUE(picture);
        picture->setPosition(16, 8);
        auto rt = RenderTexture::create(32, 16, window.get());
        ASSERT_TRUE(rt);
        rt->setSourceRect({0, 0, 32, 16});
        ASSERT_TRUE(rt->beginWithClear(kClear));
        rt->render(*picture);
        rt->end();
        ASSERT_TRUE(rt->saveToFile("shot.png", dir.path().string()));
        EXPECT_EQ(pngPixel(dir.file("shot.png"), 4, 2), kRed);
        EXPECT_EQ(pngPixel(dir.file("shot.png"), 28, 13), kWhite);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace engine
