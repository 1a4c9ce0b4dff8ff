/*
 * Checks that Scene::createWith wraps a layer in a window-sized scene, with the layer as its one
 * child.
 */
#include "CoreFixture.h"

namespace engine::test {
namespace {

class Scenes : public CoreTest {};

TEST_F(Scenes, CreateWithHoldsTheLayerAndCoversTheWindow) {
    auto layer = Layer::create();
    auto shown = Scene::createWith(layer);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContentSize(), Size(768, 1024));
    ASSERT_EQ(shown->getChildrenCount(), 1u);
    EXPECT_EQ(shown->getChildren().front().get(), layer.get());
    EXPECT_EQ(layer->getParent(), shown.get());
}

TEST_F(Scenes, CreateWithALayerThatFailedToSetUpIsAnEmptySceneThatRuns) {
    // A null layer stands for one whose setup failed; the caller still gets a scene it can run, so
    // replaceScene has something to show.
    auto shown = Scene::createWith(nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getChildrenCount(), 0u);
    director.replaceScene(shown);
    frames(2);
    EXPECT_EQ(director.getRunningScene(), shown.get());
}

} // namespace
} // namespace engine::test
