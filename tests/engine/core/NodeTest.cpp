/*
 * Checks the node tree: draw order, transforms, cascading opacity and colour, child bookkeeping,
 * and the enter and exit calls. Drawing tests hand the director a renderer that draws nothing, run
 * one frame and look at what the nodes or the triangle counter recorded. That renderer is a local
 * of the test, so the director has to let go of it before the test returns.
 */
#include "CoreFixture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Menu.h"

namespace engine::test {
namespace {

class Nodes : public CoreTest {};

// Records which nodes draw, in order.
struct Tagged : Node {
    // Borrowed from the test and set before the first frame, since draw uses it unchecked.
    std::vector<int>* log = nullptr;
    void draw(Renderer&, const AffineTransform&) override { log->push_back(getTag()); }
};

// Reports success for each upload and target call so that frames run through without a device; the
// triangle count is its only state.
struct NullRenderer : Renderer {
    int triangles = 0;
    Size outputSize() const override { return {768, 1024}; }
    void beginFrame(Color4B) override {}
    void drawTriangles(const Texture*, std::span<const Vertex>, std::span<const int> idx, BlendFunc) override {
        // Three indices make a triangle: a quad's 6 give 2.
        triangles += static_cast<int>(idx.size() / 3);
    }
    void endFrame() override {}
    bool upload(Texture&, const Image&) override { return true; }
    bool makeTarget(Texture&, int, int) override { return true; }
    bool setTarget(Texture*) override { return true; }
    void clear(Color4B) override {}
    std::optional<Image> readPixels() override { return std::nullopt; }
};

TEST_F(Nodes, ZOrderIsStableAndDrawOrderPutsNegativeZBelowTheParent) {
    std::vector<int> drawn;
    auto make = [&](int tag) {
        RefPtr<Tagged> t(new Tagged());
        t->log = &drawn;
        t->setTag(tag);
        return t;
    };
    auto parent = make(0);
    scene->addChild(parent);
    // Children sort by z and, within equal z, by insertion. The −1 pair (2, 5) draws before the
    // parent itself, then 4 at 0, then 1 and 3. Node 6 is hidden and takes its child 7 with it.
    parent->addChild(make(1), 1);
    parent->addChild(make(2), -1);
    parent->addChild(make(3), 1);
    parent->addChild(make(4), 0);
    parent->addChild(make(5), -1);
    auto hidden = make(6);
    hidden->addChild(make(7));
    hidden->setVisible(false);
    parent->addChild(hidden, 2);
    NullRenderer r;
    director.setRenderer(&r);
    frames(1);
    EXPECT_EQ(drawn, (std::vector<int>{2, 5, 0, 4, 1, 3}));
    parent->getChildByTag(1)->setLocalZOrder(1);  // re-set: goes after its equals
    drawn.clear();
    frames(1);
    EXPECT_EQ(drawn, (std::vector<int>{2, 5, 0, 4, 3, 1}));
    director.setRenderer(nullptr);
}

TEST_F(Nodes, BoundingBoxAppliesAnchorScaleAndRotationAndSurvivesHiding) {
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 300);
    EXPECT_EQ(n->boundingBox(), Rect(150, 275, 100, 50));
    n->setScale(2, 0.5f);
    // 100 · 2 by 50 · 0.5, still centred on (200, 300): x from 100, y from 300 − 12.5.
    EXPECT_EQ(n->boundingBox(), Rect(100, 287.5f, 200, 25));
    n->setScale(1);
    n->setRotation(90);
    Rect b = n->boundingBox();
    // A quarter turn swaps the sides to 50 × 100, so the box starts at 200 − 25 and 300 − 50.
    EXPECT_NEAR(b.minX(), 175, 1e-3);
    EXPECT_NEAR(b.minY(), 250, 1e-3);
    EXPECT_NEAR(b.size.width, 50, 1e-3);
    EXPECT_NEAR(b.size.height, 100, 1e-3);
    n->setVisible(false);
    EXPECT_NEAR(n->boundingBox().size.height, 100, 1e-3);
    // Clockwise: the right edge's midpoint turns to the bottom.
    Vec2 p = n->convertToWorldSpace({100, 25});
    EXPECT_NEAR(p.x, 200, 1e-3);
    EXPECT_NEAR(p.y, 250, 1e-3);
}

TEST_F(Nodes, ConvertBetweenSpacesThroughTheTree) {
    auto layer = Layer::create();
    layer->setPosition(0, 44);
    scene->addChild(layer);
    auto bone = Node::create();
    bone->setContentSize({200, 100});
    bone->setAnchorPoint({0.5f, 0.5f});
    bone->setPosition(300, 400);
    bone->setRotation(-10);
    layer->addChild(bone);
    Vec2 world{320, 460};
    Vec2 local = bone->convertToNodeSpace(world);
    Vec2 back = bone->convertToWorldSpace(local);
    EXPECT_NEAR(back.x, world.x, 1e-3);
    EXPECT_NEAR(back.y, world.y, 1e-3);
    // (100, 50) is the middle of the 200 × 100 bone, where its anchor sits, and the AR form
    // measures from the anchor, so x is 0.
    EXPECT_NEAR((bone->convertToNodeSpaceAR(bone->convertToWorldSpace({100, 50}))).x, 0, 1e-3);
    // A scene scaled vertically scales about the window centre.
    scene->setScaleY(0.85f);
    // The layer is shifted up by 44, so this is the window centre in layer space. Scaling about
    // the centre leaves it at 512; about the origin it would drop to 435.2.
    Vec2 c = layer->convertToWorldSpace({384, 512 - 44});
    EXPECT_NEAR(c.y, 512, 1e-3);
    scene->setScaleY(1);
}

TEST_F(Nodes, OpacityCascadesOnlyWhenSwitchedOn) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // 200 · 128 / 255 = 100.4, stored as 100. Switching the cascade on refreshes children that
    // were set earlier.
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    parent->setColor({255, 0, 128});
    parent->setCascadeColorEnabled(true);
    child->setColor({100, 100, 100});
    // Each channel multiplies: 100 · 255 / 255, 100 · 0 and 100 · 128 / 255 = 50.2.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{100, 0, 50}));
    auto menu = Menu::create();
    auto item = MenuItem::create();
    menu->addChild(item);
    menu->setOpacity(0);
    // Menus pass opacity on without being told to, unlike plain nodes.
    EXPECT_EQ(item->getDisplayedOpacity(), 0);
}

TEST_F(Nodes, ChildrenTagsRemovalAndCleanup) {
    auto parent = Node::create();
    scene->addChild(parent);
    auto a = Node::create();
    parent->addChild(a, 0, 1001);
    EXPECT_EQ(parent->getChildByTag(1001), a.get());
    EXPECT_EQ(parent->getChildByTag<Layer>(1001), nullptr);
    EXPECT_TRUE(a->isRunning());
    a->scheduleOnce("x", [](float) {}, 1);
    a->runAction(MoveBy::create(1, {1, 1}));
    // Removal by tag includes cleanup, so the action and the callback go too.
    parent->removeChildByTag(1001);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(a->isScheduled("x"));
    parent->removeChildByTag(5);  // missing: logged, nothing else
    parent->addChild(nullptr);
    parent->addChild(a);
    parent->addChild(a);  // already has a parent
    EXPECT_TRUE(logged("already has a parent"));
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // Without cleanup the actions survive the move to another parent.
    a->runAction(MoveBy::create(1, {10, 0}));
    a->removeFromParentAndCleanup(false);
    scene->addChild(a);
    seconds(1);
    EXPECT_NEAR(a->getPositionX(), 10, 1e-3);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(Nodes, LifecycleOrderAndRemovalDuringOnEnter) {
    std::vector<std::string> events;
    struct Probe : Node {
        std::vector<std::string>* ev;
        std::string name;
        void onEnter() override {
            Node::onEnter();
            ev->push_back("enter " + name);
            // The root is still entering its children at this point. c must then be skipped, and
            // having had no enter it must have no exit either.
            if (name == "b") getParent()->removeChildByTag(3);  // removes sibling c
        }
        void onExit() override {
            ev->push_back("exit " + name);
            Node::onExit();
        }
    };
    auto mk = [&](const std::string& nm, int tag) {
        RefPtr<Probe> p(new Probe());
        p->ev = &events;
        p->name = nm;
        p->setTag(tag);
        return p;
    };
    // The root is off stage, so adding the probes triggers no onEnter until the root joins the
    // scene.
    auto root = Node::create();
    root->addChild(mk("a", 1));
    root->addChild(mk("b", 2));
    root->addChild(mk("c", 3));
    scene->addChild(root);
    EXPECT_EQ(events, (std::vector<std::string>{"enter a", "enter b"}));
    EXPECT_EQ(root->getChildrenCount(), 2u);
    events.clear();
    root->removeFromParent();
    EXPECT_EQ(events, (std::vector<std::string>{"exit a", "exit b"}));
}

TEST_F(Nodes, LayerColorDrawsAQuadAndSceneCoversTheWindow) {
    EXPECT_EQ(scene->getContentSize(), Size(768, 1024));
    EXPECT_EQ(scene->boundingBox(), Rect(0, 0, 768, 1024));
    scene->addChild(LayerColor::create(Color4B{10, 20, 30, 255}));
    NullRenderer r;
    director.setRenderer(&r);
    frames(1);
    EXPECT_EQ(r.triangles, 2);
    director.setRenderer(nullptr);
}

} // namespace
} // namespace engine::test
