// The bands of a uniform fit, drawn by the offscreen renderer: the scene's backdrop scaled to cover
// the whole target, the plain colour where a scene has none.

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
    kYellow{240, 220, 40, 255}, kPlain{191, 233, 255, 255};

// A 9:16 screen: the 768 x 1024 area fits 90 x 120 between bands of 20 px at top and bottom.
class ScreenBands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.renderer);
        Director::setCurrent(&director);
        director.setFrameSize(90, 160);
        director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
        director.setRenderer(fx.renderer.get());
        installBackdropBands(director, kPlain);
        // Rows top first: red, green, green, blue.
        ASSERT_TRUE(writePicture(fx.picturePath("backdrop.png"), 3, 4, [](int, int y) {
            return y == 0 ? kRed : y == 3 ? kBlue : kGreen;
        }));
        ASSERT_TRUE(writeSolid(fx.picturePath("small.png"), 1, 1, kYellow));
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

    SceneFixture fx{90, 160};
    Director director;
    RefPtr<Scene> scene;
    RefPtr<Layer> layer;
};

TEST_F(ScreenBands, BandsShowTheBackdropScaledToCoverTheScreen) {
    fullScreen("backdrop.png");
    small();
    const Image img = frame();
    // Covering the 90 x 160 screen the picture is 120 x 160: its red top row fills the top band
    // and its blue bottom row the bottom band, where the area's own copy shows red and blue at
    // y 20-50 and 110-140.
    for (int x : {2, 45, 87}) {
        expectAt(img, x, 5, kRed);
        expectAt(img, x, 155, kBlue);
    }
    expectAt(img, 45, 35, kRed);
    expectAt(img, 45, 125, kBlue);
    expectAt(img, 45, 80, kYellow); // the scene is drawn over the bands' picture
    expectAt(img, 2, 60, kGreen);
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

// The backdrop is the run of covering pictures from the first one to the first smaller picture
// drawn after it; hidden pictures and those of a hidden parent do not count.
TEST_F(ScreenBands, TheBackdropEndsAtTheFirstPictureThatDoesNotCover) {
    auto hidden = fullScreen("backdrop.png", -3);
    hidden->setVisible(false);
    auto sky = fullScreen("backdrop.png", -2);
    auto houses = fullScreen("backdrop.png", -1);
    small(0);
    auto overlay = fullScreen("backdrop.png", 1);
    const std::vector<BackdropPart> parts = findBackdrop(*scene, {768, 1024});
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].picture, sky.get());
    EXPECT_EQ(parts[1].picture, houses.get());
    EXPECT_EQ(parts[0].placement.apply(Vec2{0, 0}), Vec2(0, 0));

    // A squeezed scene (the root scaled) still finds its backdrop: the root is left out.
    scene->setScaleY(0.8f);
    EXPECT_EQ(findBackdrop(*scene, {768, 1024}).size(), 2u);
    layer->setVisible(false);
    EXPECT_TRUE(findBackdrop(*scene, {768, 1024}).empty());
}

} // namespace
} // namespace engine
