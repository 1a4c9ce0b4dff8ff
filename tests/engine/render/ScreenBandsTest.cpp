// The bands of a uniform fit, drawn by the offscreen renderer: the scene's backdrop continued from
// the design area's edges, the plain colour where a scene has none.

#include "RenderFixtures.h"

#include "engine/director/Director.h"
#include "engine/render/ScreenBands.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace engine::testing;

constexpr Color4B kRed{220, 40, 40, 255}, kGreen{40, 200, 60, 255}, kBlue{40, 60, 220, 255},
    kYellow{240, 220, 40, 255}, kPlain{191, 233, 255, 255}, kCyan{40, 200, 220, 255},
    kPink{240, 120, 200, 255}, kGrey{128, 128, 128, 255},
    kPurple{130, 50, 130, 255}; // the mean of red and blue

class BandsFixture : public ::testing::Test {
protected:
    BandsFixture(int width, int height) : fx{width, height} {}
    void SetUp() override {
        ASSERT_TRUE(fx.renderer);
        Director::setCurrent(&director);
        director.setFrameSize(static_cast<float>(fx.width), static_cast<float>(fx.height));
        director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
        director.setRenderer(fx.renderer.get());
        installBackdropBands(director, kPlain);
        // Rows top first: red, green, green, blue.
        ASSERT_TRUE(writePicture(fx.picturePath("backdrop.png"), 3, 4, [](int, int y) {
            return y == 0 ? kRed : y == 3 ? kBlue : kGreen;
        }));
        ASSERT_TRUE(writeSolid(fx.picturePath("small.png"), 1, 1, kYellow));
        // 12 x 16 px, 64 points a pixel: the top row red on its left half and blue on its right,
        // the bottom row blue, the left column cyan and the right one pink, grey elsewhere, and
        // a yellow object one pixel in from the top and from the left edge.
        ASSERT_TRUE(writePicture(fx.picturePath("room.png"), 12, 16, [](int x, int y) {
            if (y == 0) return x < 6 ? kRed : kBlue;
            if (y == 15) return kBlue;
            if (x == 0) return kCyan;
            if (x == 11) return kPink;
            if ((y == 1 && x >= 4 && x <= 7) || (x == 1 && y >= 6 && y <= 9)) return kYellow;
            return kGrey;
        }));
        ASSERT_TRUE(writeSolid(fx.picturePath("drape.png"), 12, 16, kGreen));
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        director.runWithScene(scene);
    }
    void TearDown() override {
        director.end();
        director.mainLoop(0);
        Director::setCurrent(nullptr);
    }
    RefPtr<Sprite> fullScreen(const std::string& name, int z = 0) {
        auto s = Sprite::create(name);
        s->setScale(256); // 3 x 4 px → 768 x 1024
        s->setPosition(384, 512);
        layer->addChild(s, z);
        return s;
    }
    RefPtr<Sprite> room(const std::string& name = "room.png", Node* parent = nullptr) {
        auto s = Sprite::create(name);
        s->setScale(64); // 12 x 16 px → 768 x 1024
        s->setPosition(384, 512);
        (parent ? parent : layer.get())->addChild(s);
        return s;
    }
    RefPtr<Sprite> small(int z = 0) {
        auto s = Sprite::create("small.png");
        s->setScale(100);
        s->setPosition(384, 512);
        layer->addChild(s, z);
        return s;
    }
    Image frame() {
        director.mainLoop(0);
        return fx.frame();
    }
    static void expectAt(const Image& img, int x, int y, Color4B want) {
        EXPECT_TRUE(near(img.pixel(x, y), want, 3))
            << "at (" << x << "," << y << ") got " << str(img.pixel(x, y)) << " want " << str(want);
    }

    SceneFixture fx;
    Director director;
    RefPtr<Scene> scene;
    RefPtr<Layer> layer;
};

// The bands continue the design area's edge rows; nothing from further in shows in them. The
// whole picture scaled to cover the screen would show the yellow object and the grey inside in
// the top band (its second pixel row falls at y 10-20 there).
// A 9:16 screen: the 768 x 1024 area fits 90 x 120 between bands of 20 px at top and bottom.
class ScreenBands : public BandsFixture {
protected:
    ScreenBands() : BandsFixture(90, 160) {}
};

// A 16:9 screen: the area fits 67.5 x 90 between bands of 46.25 px at the sides.
class WideScreenBands : public BandsFixture {
protected:
    WideScreenBands() : BandsFixture(160, 90) {}
};

// Away from the seam they fade into the edge row's mean colour (the fade is 40 points, 4.7 px here).
TEST_F(ScreenBands, BandsContinueTheBackdropsEdgeAndShowNothingFromInside) {
    room();
    small();
    const Image img = frame();
    // The area is 90 x 120 at y 20-140: a picture pixel is 7.5 px.
    expectAt(img, 20, 19, kRed);
    expectAt(img, 70, 19, kBlue);
    for (int y : {1, 10}) {
        expectAt(img, 20, y, kPurple);
        expectAt(img, 70, y, kPurple);
    }
    for (int y : {1, 10, 19})
        expectAt(img, 45, 159 - y, kBlue);
    // The area's own edge row, next to the band's last row, then its inside.
    expectAt(img, 20, 20, kRed);
    expectAt(img, 35, 20, kRed);
    expectAt(img, 20, 30, kGrey);
    expectAt(img, 45, 30, kYellow);
    expectAt(img, 45, 80, kYellow); // the scene is drawn over the bands
}

// A wide screen gets bands at its sides, from the picture's edge columns.
TEST_F(WideScreenBands, SideBandsContinueTheEdgeColumns) {
    room();
    const Image img = frame();
    // A picture pixel is 5.6 px; the yellow object stands one pixel in from the left edge.
    for (int x : {1, 20, 45}) {
        expectAt(img, x, 45, kCyan);
        expectAt(img, 159 - x, 45, kPink);
    }
    expectAt(img, 54, 45, kYellow);
}

// The drapes over a face: a covering picture after smaller ones in the same layer is part of the
// backdrop and shows at the area's edge, so the bands continue it, not the face under it.
TEST_F(ScreenBands, ACoveringPictureOverTheFaceIsContinuedInTheBands) {
    room();
    small();
    room("drape.png");
    const Image img = frame();
    expectAt(img, 20, 10, kGreen);
    expectAt(img, 45, 150, kGreen);
}

TEST_F(ScreenBands, ASceneWithoutBackdropGetsThePlainColourNotBlack) {
    small();
    const Image img = frame();
    expectAt(img, 45, 5, kPlain);
    expectAt(img, 45, 155, kPlain);
    expectAt(img, 45, 80, kYellow);
}

TEST_F(ScreenBands, ExactFitDrawsNoBands) {
    director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    small();
    const Image img = frame();
    // Stretched to the whole screen; the clear colour stays where nothing is drawn.
    expectAt(img, 45, 5, Color4B{0, 0, 0, 255});
}

// The backdrop is the covering pictures beside the first one, in drawing order, smaller pictures
// between them or not; hidden pictures, those of a hidden parent and those of another layer (a
// popup's) do not count.
TEST_F(ScreenBands, TheBackdropIsTheCoveringPicturesOfTheFirstOnesLayer) {
    auto hidden = fullScreen("backdrop.png", -3);
    hidden->setVisible(false);
    auto sky = fullScreen("backdrop.png", -2);
    auto houses = fullScreen("backdrop.png", -1);
    small(0);
    auto drape = fullScreen("backdrop.png", 1);
    auto popup = Layer::create();
    scene->addChild(popup, 1);
    auto dim = Sprite::create("backdrop.png");
    dim->setScale(256);
    dim->setPosition(384, 512);
    popup->addChild(dim);
    const std::vector<BackdropPart> parts = findBackdrop(*scene, {768, 1024});
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].picture, sky.get());
    EXPECT_EQ(parts[1].picture, houses.get());
    EXPECT_EQ(parts[2].picture, drape.get());
    EXPECT_EQ(parts[0].placement.apply(Vec2{0, 0}), Vec2(0, 0));

    // A squeezed scene (the root scaled) still finds its backdrop: the root is left out.
    scene->setScaleY(0.8f);
    EXPECT_EQ(findBackdrop(*scene, {768, 1024}).size(), 3u);
    layer->setVisible(false);
    ASSERT_EQ(findBackdrop(*scene, {768, 1024}).size(), 1u);
    EXPECT_EQ(findBackdrop(*scene, {768, 1024})[0].picture, dim.get());
}

} // namespace
} // namespace engine
