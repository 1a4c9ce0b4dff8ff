// Texture cache: search order, missing and unreadable pictures, encoded data, reload for a new renderer.

#include "RenderFixtures.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

using namespace engine::testing;

// Drives the texture cache through its public calls against real picture files written to a
// temporary directory, then checks returned textures, reported counts and captured log lines. Each
// test gets a new cache with two search folders and a null renderer, which yields sizes but no
// pixels. Tests about pixels or decoded bytes switch the cache to an offscreen SDL renderer, then
// load or reload. Such a renderer is local to the test body while the cache lives on until the
// fixture goes, so release order matters. The last test uses the null renderer on its own.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        overrides = dir.sub("override");
        generated = dir.sub("generated");
        // Order is priority: a name found in the first folder hides the same name in the second.
        cache.setSearchFolders({overrides, generated});
    }
    TempDir dir;
    std::string overrides, generated;
    // Declared before the cache, which takes its address: members are built in this order and
    // destroyed in reverse, so the renderer outlives the cache.
    NullRenderer null{{100, 100}};
    TextureCache cache{&null};
};

TEST_F(TextureCacheTest, OverrideFolderWinsOverGenerated) {
    // The three pictures differ in size, so the size alone tells which file was loaded; the null
    // renderer has no pixels to compare.
    ASSERT_TRUE(writeSolid(overrides + "/pic.png", 7, 5, kRed));
    ASSERT_TRUE(writeSolid(generated + "/pic.png", 3, 2, kBlue));
    ASSERT_TRUE(writeSolid(generated + "/only_generated.png", 4, 9, kBlue));
    EXPECT_EQ(cache.fullPathFor("pic.png"), overrides + "/pic.png");
    auto pic = cache.addImage("pic.png");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->size(), Size(7, 5));
    auto other = cache.addImage("only_generated.png");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->size(), Size(4, 9));
}

TEST_F(TextureCacheTest, SameNameGivesTheSameTexture) {
    ASSERT_TRUE(writeSolid(generated + "/a.png", 2, 2, kRed));
    auto a = cache.addImage("a.png");
    EXPECT_EQ(cache.addImage("a.png"), a);
    EXPECT_EQ(cache.find("a.png"), a);
    EXPECT_EQ(cache.find("b.png"), nullptr);
    cache.removeTexture("a.png");
    EXPECT_EQ(cache.find("a.png"), nullptr);
    // The old texture is still held by `a`, so a new one cannot reuse its address and the
    // inequality really means a second load.
    EXPECT_NE(cache.addImage("a.png"), a);
}

TEST_F(TextureCacheTest, MissingPictureLogsOnceAndGivesNull) {
    LogCapture logs;
    // Stands for a caller asking again on every frame: the miss is remembered, so five requests
    // leave one log line.
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(cache.addImage("nowhere.png"), nullptr);
    EXPECT_EQ(logs.count("nowhere.png"), 1);
    EXPECT_EQ(logs.lines().size(), 1u);
    cache.removeAll(); // forgets the miss: the next attempt looks (and logs) again
    EXPECT_EQ(cache.addImage("nowhere.png"), nullptr);
    EXPECT_EQ(logs.count("nowhere.png"), 2);
}

TEST_F(TextureCacheTest, UnreadablePictureLogsOnceAndGivesNull) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // cache looks for it.
    std::ofstream(generated + "/broken.png") << "this is not a picture";
    LogCapture logs;
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(logs.count("broken.png"), 1);
}

TEST_F(TextureCacheTest, ReadsJpeg) {
    ASSERT_TRUE(writePicture(
        generated + "/photo.jpg", 16, 12, [](int, int) { return kWhite; }, true));
    auto photo = cache.addImage("photo.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->size(), Size(16, 12));
}

TEST_F(TextureCacheTest, AbsolutePathsAndEmptySearchList) {
    ASSERT_TRUE(writeSolid(dir.file("abs.png"), 3, 3, kRed));
    EXPECT_EQ(cache.fullPathFor(dir.file("abs.png")), dir.file("abs.png"));
    // An absolute path is checked for existence too: a missing one gives the empty string, not the
    // path back.
    EXPECT_EQ(cache.fullPathFor(dir.file("absent.png")), "");
    EXPECT_EQ(cache.fullPathFor(""), "");
    // Absolute paths do not depend on the search folders, so the picture still loads with none
    // set.
    cache.setSearchFolders({});
    ASSERT_TRUE(cache.addImage(dir.file("abs.png")));
}

TEST_F(TextureCacheTest, EncodedDataUnderAKey) {
    ASSERT_TRUE(writeSolid(dir.file("embedded.png"), 6, 4, kGreen));
    std::ifstream in(dir.file("embedded.png"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key takes the place of a file name: later lookups use it, and so does the log line when
    // the data cannot be read.
    auto t = cache.addImageData("particle-texture", bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), Size(6, 4));
    EXPECT_EQ(cache.find("particle-texture"), t);
    LogCapture logs;
    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_EQ(cache.addImageData("junk", junk), nullptr);
    EXPECT_EQ(logs.count("junk"), 1);
}

TEST_F(TextureCacheTest, CurrentIsBorrowed) {
    // The current cache is a plain global pointer. The previous one is put back because this cache
    // dies with the test and would leave the pointer dangling.
    TextureCache* before = TextureCache::current();
    TextureCache::setCurrent(&cache);
    EXPECT_EQ(TextureCache::current(), &cache);
    TextureCache::setCurrent(before);
}

// The host's "surface re-created" branch: a new renderer, the same texture objects.
TEST_F(TextureCacheTest, ReloadAllRemakesTexturesInPlaceForANewRenderer) {
    ASSERT_TRUE(writeSolid(generated + "/red.png", 4, 4, kRed));
    auto first = SdlRenderer::createOffscreen(8, 8);
    ASSERT_TRUE(first);
    cache.setRenderer(first.get());
    auto red = cache.addImage("red.png");
    ASSERT_TRUE(red);
    // Kept only to compare its value later; the renderer behind it is destroyed before then, so it
    // must not be dereferenced.
    const void* firstOwner = red->native()->owner();

    auto second = SdlRenderer::createOffscreen(8, 8);
    ASSERT_TRUE(second);
    // Switched before the first renderer is destroyed, so the cache is not left pointing at a dead
    // one.
    cache.setRenderer(second.get());
    first.reset();
    // The result counts the pictures that failed to reload: 0 here, 1 below once the file is gone.
    EXPECT_EQ(cache.reloadAll(), 0);
    // The reload refills the existing object, so code already holding a reference sees the new
    // picture without asking again.
    EXPECT_EQ(cache.addImage("red.png"), red);
    ASSERT_NE(red->native(), nullptr);
    EXPECT_NE(red->native()->owner(), firstOwner);

    auto img = frameShowing(*second, red.get(), 8, 8);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixel(4, 4), kRed);

    // Reloading reads the file again, so deleting it forces a failure: the texture object stays,
    // but loses its native part.
    std::filesystem::remove(generated + "/red.png");
    LogCapture logs;
    EXPECT_EQ(cache.reloadAll(), 1);
    EXPECT_EQ(red->size(), Size(4, 4)); // keeps its size for layout
    EXPECT_EQ(red->native(), nullptr);
    EXPECT_EQ(logs.count("red.png"), 1);
}

// Each row's mean colour goes with a decoded picture: its colour weighted by alpha (clear pixels
// give none of theirs), its alpha the row's mean. A picture only sized has none.
TEST_F(TextureCacheTest, DecodedPicturesCarryTheirRowMeans) {
    // In row 0 the two clear blue pixels add no blue, so the colour stays 255, 0, 0, while alpha
    // is 2 * 255 / 4 = 127.5. Row 2 is half white and half black, giving 127.5 per channel. The
    // tolerance of 1 allows either rounding.
    ASSERT_TRUE(writePicture(generated + "/rows.png", 4, 3, [](int x, int y) {
        if (y == 0) return x < 2 ? kRed : Color4B{0, 0, 255, 0};
        if (y == 1) return Color4B{0, 200, 0, 128};
        return x % 2 ? kWhite : kBlack;
    }));
    EXPECT_TRUE(cache.addImage("rows.png")->rowMeans().empty()) << "the null renderer decodes nothing";
    // Without this the next request would return the entry already held, which was only sized and
    // has no row means.
    cache.removeAll();
    auto offscreen = SdlRenderer::createOffscreen(8, 8);
    ASSERT_TRUE(offscreen);
    cache.setRenderer(offscreen.get());
    auto rows = cache.addImage("rows.png");
    ASSERT_TRUE(rows);
    const std::vector<Color4B> means(rows->rowMeans().begin(), rows->rowMeans().end());
    const std::vector<Color4B> want{{255, 0, 0, 128}, {0, 200, 0, 128}, {128, 128, 128, 255}};
    ASSERT_EQ(means.size(), want.size());
    for (size_t y = 0; y < want.size(); ++y)
        EXPECT_TRUE(near(means[y], want[y], 1))
            << "row " << y << ": " << str(means[y]) << " want " << str(want[y]);
    // The cache outlives this test's renderer, so it lets go of its textures while that renderer
    // still exists.
    cache.removeAll();
}

TEST_F(TextureCacheTest, DecodedBytesCountHeldPicturesAsRgba) {
    auto offscreen = SdlRenderer::createOffscreen(8, 8);
    ASSERT_TRUE(offscreen);
    cache.setRenderer(offscreen.get());
    EXPECT_EQ(cache.decodedBytes(), 0u);
    ASSERT_TRUE(writeSolid(generated + "/a.png", 7, 5, kRed));
    ASSERT_TRUE(writeSolid(generated + "/b.png", 3, 2, kBlue));
    ASSERT_TRUE(cache.addImage("a.png"));
    ASSERT_TRUE(cache.addImage("b.png"));
    // Neither a repeated request nor a missing picture may change the total: (35 + 6) * 4 = 164
    // bytes, then 24 once the larger picture is removed.
    ASSERT_TRUE(cache.addImage("a.png"));
    EXPECT_FALSE(cache.addImage("missing.png"));
    EXPECT_EQ(cache.decodedBytes(), (7u * 5 + 3 * 2) * 4);
    EXPECT_EQ(cache.sizedOnlyCount(), 0u);
    cache.removeTexture("a.png");
    EXPECT_EQ(cache.decodedBytes(), 3u * 2 * 4);
    cache.removeAll(); // before the renderer that made them
}

// The null renderer shows no pixels: pictures are sized from their files and count as not decoded,
// until a renderer that shows them takes over.
TEST_F(TextureCacheTest, NullRendererSizesPicturesWithoutDecoding) {
    ASSERT_TRUE(writeSolid(generated + "/a.png", 7, 5, kRed));
    ASSERT_TRUE(writePicture(
        generated + "/b.jpg", 16, 12, [](int, int) { return kWhite; }, true));
    LogCapture logs;
    auto a = cache.addImage("a.png");
    auto b = cache.addImage("b.jpg");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), Size(7, 5));
    EXPECT_EQ(b->size(), Size(16, 12));
    EXPECT_EQ(cache.decodedBytes(), 0u);
    EXPECT_EQ(cache.sizedOnlyCount(), 2u);
    EXPECT_TRUE(logs.lines().empty());

    auto offscreen = SdlRenderer::createOffscreen(8, 8);
    ASSERT_TRUE(offscreen);
    cache.setRenderer(offscreen.get());
    // The reload decodes pictures that had only been sized, in the same objects: (35 + 192) * 4 =
    // 908 bytes, and the sized-only count drops to 0.
    EXPECT_EQ(cache.reloadAll(), 0);
    EXPECT_NE(a->native(), nullptr);
    EXPECT_EQ(cache.decodedBytes(), (7u * 5 + 16 * 12) * 4);
    EXPECT_EQ(cache.sizedOnlyCount(), 0u);
    cache.removeAll();
}

// Damage the size check finds gives what a failed decode gives: no picture and one line.
TEST_F(TextureCacheTest, NullRendererRefusesCutAndGarbledPictures) {
    ASSERT_TRUE(writePicture(generated + "/whole.png", 40, 30,
                             [](int x, int y) { return Color4B(x * 5 % 256, y * 9 % 256, 7, 255); }));
    std::ifstream in(generated + "/whole.png", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps the first third, so the file still starts as a PNG but ends too early.
    std::ofstream(generated + "/cut.png", std::ios::binary).write(bytes.data(), bytes.size() / 3);
    std::vector<char> garbled = bytes;
    // Starts at byte 16, past the PNG signature and the header chunk's length and type. The first
    // byte changed is the high byte of the width, so the file still looks like a PNG but its
    // header is wrong.
    for (size_t i = 16; i < garbled.size(); i += 5)
        garbled[i] = static_cast<char>(garbled[i] ^ 0x5a);
    std::ofstream(generated + "/garbled.png", std::ios::binary).write(garbled.data(), garbled.size());
    LogCapture logs;
    for (const char* name : {"cut.png", "garbled.png"}) {
        EXPECT_EQ(cache.addImage(name), nullptr) << name;
        EXPECT_EQ(cache.addImage(name), nullptr) << name;
        EXPECT_EQ(logs.count(name), 1) << name;
    }
    EXPECT_EQ(logs.lines().size(), 2u);
}

// A format the size check does not read is decoded for its size, once, and says so.
TEST_F(TextureCacheTest, NullRendererDecodesWhatItCannotSize) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    ASSERT_EQ(SDL_SaveBMP(s, (generated + "/old.bmp").c_str()), 0);
    SDL_FreeSurface(s);
    LogCapture logs;
    auto old = cache.addImage("old.bmp");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->size(), Size(5, 3));
    // The second request is answered from the cache, so the picture is not decoded again and the
    // log counts below stay at 1.
    EXPECT_EQ(cache.addImage("old.bmp"), old);
    EXPECT_EQ(logs.count("old.bmp"), 1);
    EXPECT_EQ(logs.count("decoded"), 1);
    EXPECT_EQ(cache.decodedBytes(), 0u); // decoded for the size, not held
}

TEST(NullRendererTest, KnowsSizesAndDrawsNothing) {
    NullRenderer r({320, 480});
    EXPECT_EQ(r.outputSize(), Size(320, 480));
    // Starts at 0 by 0, so the size seen after the upload can only come from the image; no handle
    // is made.
    auto t = makeRef<Texture>("t", 0, 0);
    ASSERT_TRUE(r.upload(*t, Image(12, 34)));
    EXPECT_EQ(t->size(), Size(12, 34));
    EXPECT_EQ(t->handle(), nullptr);
    const Vertex v[3] = {};
    const int idx[] = {0, 1, 2, 0, 1, 2};
    r.drawTriangles(t.get(), v, idx, BlendFunc::normal());
    // Triangles are counted from the indices, three to each: 6 / 3 = 2. The number of vertices
    // plays no part.
    EXPECT_EQ(r.trianglesSubmitted(), 2u);

    auto target = makeRef<Texture>("target", 0, 0);
    ASSERT_TRUE(r.makeTarget(*target, 20, 10));
    ASSERT_TRUE(r.setTarget(target.get()));
    // While a target is set, the output size and the pixels read back take the target's
    // dimensions; clearing the target brings back the renderer's own size.
    EXPECT_EQ(r.outputSize(), Size(20, 10));
    auto img = r.readPixels();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 20);
    EXPECT_EQ(img->pixel(5, 5), kClear);
    r.setTarget(nullptr);
    EXPECT_EQ(r.outputSize(), Size(320, 480));
}

} // namespace
} // namespace engine
