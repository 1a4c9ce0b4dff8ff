/*
 * Checks who receives touches and hardware keys. Input goes to the director, which offers it to
 * layers and menus from the topmost down: a menu item under the finger swallows its touch, plain
 * layers let it pass on, and a modal layer stops it from going lower. A touch stays with the
 * receivers that saw it begin, so moves and ends depend on who was there at the start. Recorder
 * layers write what reaches them into one shared event log, whose order is the order of dispatch.
 */
#include "CoreFixture.h"

#include "engine/director/Transition.h"
#include "engine/scene/Menu.h"

namespace engine::test {
namespace {

// Logs each callback as name and kind, so a test can compare the whole dispatch at once. log must
// be set before the first event, as the handlers write through it unchecked.
struct Recorder : Layer {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onBegan;
    size_t lastCount = 0;
    Vec2 lastLocation;
    void record(const char* what, const std::vector<Touch*>& t) {
        lastCount = t.size();
        lastLocation = t.front()->getLocation();
        log->push_back(name + " " + what);
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override {
        record("began", t);
        // Runs after the entry is written, so the log shows the layer was reached even when the
        // hook removes it.
        if (onBegan) onBegan();
    }
    void onTouchesMoved(const std::vector<Touch*>& t) override { record("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { record("cancelled", t); }
    void onKeyBackClicked() override { log->push_back(name + " back"); }
};

class Touches : public CoreTest {
protected:
    // Adds a touch-enabled recorder to parent, or to the scene if there is none. z decides the
    // dispatch order as well as the draw order.
    RefPtr<Recorder> layer(const std::string& name, int z, Node* parent = nullptr) {
        RefPtr<Recorder> r(new Recorder());
        r->init();
        r->log = &events;
        r->name = name;
        r->setTouchEnabled(true);
        (parent ? parent : scene.get())->addChild(r, z);
        return r;
    }
    // A 100 × 100 item centred at p in a menu at the origin.
    RefPtr<MenuItem> item(Vec2 p, int* hits, Node* parent = nullptr) {
        auto i = MenuItem::create([hits](Ref*) { ++*hits; });
        i->setContentSize({100, 100});
        i->setPosition(p);
        auto m = Menu::create(i);
        // With the menu at the origin of its parent, the item's position is the point to tap.
        m->setPosition(Vec2{0, 0});
        (parent ? parent : scene.get())->addChild(m, 10);
        return i;
    }
    void TearDown() override {
        director.end(); // layers point into `events`
        CoreTest::TearDown();
    }
    std::vector<std::string> events;
};

TEST_F(Touches, LayersGetTheWholeSetTopmostFirstInView) {
    auto low = layer("low", 1);
    auto high = layer("high", 5);
    auto mid = layer("mid", 3);
    auto nested = layer("nested", -1, mid.get()); // draws below mid
    // The handlers take view points, with y down, so design points are converted back first. Both
    // touches travel in one call and each layer hears of them once, as a set of two. nested has z
    // −1 under mid, which puts it behind mid but still ahead of low.
    director.handleTouchesBegan({1, 2}, {director.convertToUI({100, 200}), director.convertToUI({300, 400})});
    EXPECT_EQ(events, (std::vector<std::string>{"high began", "mid began", "nested began", "low began"}));
    EXPECT_EQ(high->lastCount, 2u);
    EXPECT_NEAR(high->lastLocation.x, 100, 1e-3);
    EXPECT_NEAR(high->lastLocation.y, 200, 1e-3);
    events.clear();
    touchMoved(2, {10, 10});
    director.handleTouchesEnded({1, 2}, {director.convertToUI({1, 1}), director.convertToUI({2, 2})});
    EXPECT_EQ(events.size(), 8u);
    EXPECT_EQ(director.getActiveTouchCount(), 0u);
}

TEST_F(Touches, TouchesOffMeansNoCallbacksAndUnknownIdsAreIgnored) {
    auto a = layer("a", 1);
    auto b = layer("b", 2);
    b->onBegan = [&] { a->setTouchEnabled(false); }; // switched off during the dispatch
    touchBegan(1, {5, 5});
    EXPECT_EQ(events, (std::vector<std::string>{"b began"}));
    events.clear();
    touchMoved(7, {1, 1}); // never began
    touchEnded(8, {1, 1});
    director.handleTouchesCancelled({9}, {{1, 1}});
    // One id without a point: the lists differ in length and the call is dropped whole.
    director.handleTouchesBegan({3}, {}); // mismatched lists
    EXPECT_TRUE(events.empty());
    touchEnded(1, {5, 5});
    EXPECT_EQ(events, (std::vector<std::string>{"b ended"}));
    touchEnded(1, {5, 5}); // ended twice
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Touches, LayerRemovingItselfOrOthersDuringDispatchIsSafe) {
    auto a = layer("a", 1);
    auto b = layer("b", 2);
    auto c = layer("c", 3);
    // c is topmost and removes b before its turn, so b must be skipped even though it was present
    // when the touch began.
    c->onBegan = [&] { b->removeFromParent(); };
    b->onBegan = [&] { FAIL() << "b was removed"; };
    a->onBegan = [&, raw = a.get()] { raw->removeFromParent(); };
    Recorder* aRaw = a.get();
    // When a removes itself in its own callback, the last outside reference goes, so the dispatch
    // itself must keep the layer alive until the call returns.
    a.reset(); // only the scene holds a now
    touchBegan(1, {5, 5});
    EXPECT_EQ(events, (std::vector<std::string>{"c began", "a began"}));
    (void)aRaw;
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(Touches, MenusTakeTouchesOnTheirItemsAndSwallowThem) {
    auto l = layer("layer", 1);
    int hits = 0;
    auto it = item({200, 200}, &hits);
    touchBegan(1, {210, 190});
    EXPECT_TRUE(it->isSelected());
    EXPECT_TRUE(events.empty()); // swallowed
    touchMoved(1, {400, 400});   // off the item
    EXPECT_FALSE(it->isSelected());
    touchMoved(1, {200, 200});
    EXPECT_TRUE(it->isSelected());
    touchEnded(1, {200, 200});
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(it->isSelected());
    EXPECT_TRUE(events.empty());
    // Ended outside: no activation.
    touchBegan(2, {200, 200});
    touchEnded(2, {500, 500});
    EXPECT_EQ(hits, 1);
    // Off the item the layer gets it; multi-touch splits the set.
    director.handleTouchesBegan({3, 4}, {director.convertToUI({200, 200}), director.convertToUI({600, 600})});
    EXPECT_EQ(events, (std::vector<std::string>{"layer began"}));
    // Touch 3 went to the item, so the layer's set holds touch 4 alone.
    EXPECT_EQ(l->lastCount, 1u);
    EXPECT_NEAR(l->lastLocation.x, 600, 1e-3);
    director.handleTouchesEnded({3, 4}, {director.convertToUI({200, 200}), director.convertToUI({600, 600})});
    EXPECT_EQ(hits, 2);
    // Disabled, hidden, or touch-off menus do not take touches.
    events.clear();
    // Each of the three states lets a tap fall through to the layer as a began and an ended, which
    // makes the 6 events below.
    it->setEnabled(false);
    touchBegan(5, {200, 200});
    touchEnded(5, {200, 200});
    it->setEnabled(true);
    it->getParent()->setVisible(false);
    touchBegan(6, {200, 200});
    touchEnded(6, {200, 200});
    it->getParent()->setVisible(true);
    static_cast<Menu*>(it->getParent())->setTouchEnabled(false);
    touchBegan(7, {200, 200});
    touchEnded(7, {200, 200});
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(Touches, MenuItemCallbackMayRemoveItsMenuOrReplaceTheScene) {
    int hits = 0;
    auto it = MenuItem::create([&](Ref* sender) {
        ++hits;
        // Takes the menu off stage from inside its own dispatch. The test has given up its
        // reference by then, so the dispatch must hold the menu until the callback returns.
        static_cast<Node*>(sender)->getParent()->removeFromParent();
        director.replaceScene(TransitionRoundFade::create(1, Scene::create()));
    });
    it->setContentSize({50, 50});
    it->setPosition(Vec2{100, 100});
    auto m = Menu::create(it);
    m->setPosition(Vec2{0, 0});
    scene->addChild(m);
    m.reset();
    touchBegan(1, {100, 100});
    touchEnded(1, {100, 100});
    EXPECT_EQ(hits, 1);
    // No frame has run, so the change asked for in the callback is applied by the time touchEnded
    // returns.
    EXPECT_TRUE(director.isInTransition());
}

TEST_F(Touches, MenuItemSpriteShowsTheRightPictureAndToggleCycles) {
    auto normal = Node::create(), selected = Node::create(), disabled = Node::create();
    normal->setContentSize({80, 40});
    auto s = MenuItemSprite::create(normal, selected, disabled, nullptr);
    // The item takes its size from the normal picture and moves the picture's anchor to its
    // corner, so that the picture fills the item's box.
    EXPECT_EQ(s->getContentSize(), Size(80, 40));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    s->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    s->unselected();
    s->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // Without a selected picture the normal one stays.
    auto plain = MenuItemSprite::create(Node::create(), nullptr, nullptr);
    plain->selected();
    EXPECT_TRUE(plain->getNormalImage()->isVisible());

    std::vector<size_t> seen;
    auto on = MenuItem::create(), off = MenuItem::create();
    on->setContentSize({60, 60});
    off->setContentSize({60, 60});
    // Declared before it is assigned because the callback captures it by reference and reads it
    // when a tap comes.
    RefPtr<MenuItemToggle> toggle;
    toggle = MenuItemToggle::createWithCallback([&](Ref*) { seen.push_back(toggle->getSelectedIndex()); }, on,
                                                off);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 60));
    toggle->setPosition(Vec2{300, 300});
    auto m = Menu::create(toggle);
    m->setPosition(Vec2{0, 0});
    scene->addChild(m);
    touchBegan(1, {300, 300});
    touchEnded(1, {300, 300});
    touchBegan(1, {300, 300});
    touchEnded(1, {300, 300});
    // The index moves on before the callback runs: the first tap reports 1, the second wraps round
    // to 0.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedItem(), off.get());
    toggle->setSelectedIndex(9); // ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

TEST_F(Touches, TransitionsSwitchTouchesOffAndOn) {
    auto old = layer("old", 1);
    int hits = 0;
    item({200, 200}, &hits);
    auto next = Scene::create();
    RefPtr<Recorder> fresh(new Recorder());
    fresh->init();
    fresh->log = &events;
    fresh->name = "new";
    fresh->setTouchEnabled(true);
    fresh->setKeypadEnabled(true);
    next->addChild(fresh);
    touchBegan(1, {600, 600}); // began before the transition
    events.clear();
    director.replaceScene(TransitionFade::create(0.5f, next));
    // During the fade new touches, taps on the old item and the back key reach no one.
    touchBegan(2, {600, 600});
    touchBegan(3, {200, 200});
    touchEnded(2, {600, 600});
    director.handleKeyBackClicked();
    frames(10);
    // Touch 1 belongs to the old scene, which is still on stage but switched off, so its move is
    // lost too.
    touchMoved(1, {610, 600});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(hits, 0);
    frames(25);
    EXPECT_EQ(director.getRunningScene(), next.get());
    touchEnded(1, {600, 600}); // from the old scene: not delivered
    // Began while touches were off, so its end has no receiver in the new scene either.
    touchEnded(3, {200, 200});
    EXPECT_TRUE(events.empty());
    touchBegan(4, {100, 100});
    touchEnded(4, {100, 100});
    director.handleKeyBackClicked();
    EXPECT_EQ(events, (std::vector<std::string>{"new began", "new ended", "new back"}));
}

TEST_F(Touches, BackKeyGoesToEveryKeypadEnabledLayer) {
    auto a = layer("a", 1);
    auto b = layer("b", 2);
    auto c = layer("c", 3);
    a->setKeypadEnabled(true);
    c->setKeypadEnabled(true);
    director.handleKeyBackClicked();
    EXPECT_EQ(events, (std::vector<std::string>{"c back", "a back"}));
    c->setKeypadEnabled(false);
    events.clear();
    director.handleKeyBackClicked();
    // The menu key is a separate event and must not arrive as a back press.
    director.handleKeyMenuClicked();
    EXPECT_EQ(events, (std::vector<std::string>{"a back"}));
}

TEST_F(Touches, AModalLayerCutsOffNewTouchesAndTheBackKeyBelowIt) {
    auto low = layer("low", 1);
    int lowHits = 0, topHits = 0;
    item({100, 100}, &lowHits);
    auto modal = layer("modal", 20);
    auto top = layer("top", 1, modal.get()); // a child draws above its modal parent
    item({300, 300}, &topHits, modal.get());
    low->setKeypadEnabled(true);
    modal->setKeypadEnabled(true);
    // With no modal layer yet, all three recorders take touch 7, and each gets its end later
    // although low is by then below a modal layer.
    touchBegan(7, {500, 500}); // before the layer turns modal: it goes on where it went
    modal->setModal(true);
    touchBegan(1, {100, 100}); // on the menu below: not taken
    touchEnded(1, {100, 100});
    touchBegan(2, {300, 300}); // on the menu above
    touchEnded(2, {300, 300});
    touchEnded(7, {500, 500});
    director.handleKeyBackClicked();
    EXPECT_EQ(lowHits, 0);
    EXPECT_EQ(topHits, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"top began", "modal began", "low began", "top began",
                                                "modal began", "top ended", "modal ended", "top ended",
                                                "modal ended", "low ended", "modal back"}));
    // Gone, it cuts off nothing; a touch that began under it goes nowhere when it lifts.
    events.clear();
    touchBegan(3, {600, 600});
    modal->removeFromParent();
    // top left together with modal, and low did not see touch 3 begin, so no one is told.
    touchEnded(3, {600, 600});
    touchBegan(4, {100, 100});
    touchEnded(4, {100, 100});
    director.handleKeyBackClicked();
    // The lower item is back in reach and swallows touch 4, which is why low logs the back key
    // alone.
    EXPECT_EQ(lowHits, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"top began", "modal began", "low back"}));
}

TEST_F(Touches, ScaledMenuItemsAreHitInTheirOwnSpace) {
    int hits = 0;
    auto it = item({400, 400}, &hits);
    it->setScale(2); // 200 × 200 around (400, 400)
    // The doubled item spans 300 to 500, so 490 is inside; at half size it spans 375 to 425 and
    // the same point misses.
    touchBegan(1, {490, 490});
    touchEnded(1, {490, 490});
    EXPECT_EQ(hits, 1);
    it->setScale(0.5f);
    touchBegan(2, {490, 490});
    touchEnded(2, {490, 490});
    EXPECT_EQ(hits, 1);
    // Scaled to nothing (a popup before it opens), it covers no point and lets the touch through.
    auto below = layer("below", 0);
    it->setScale(0);
    // A zero scale has no inverse, so the point cannot be brought into the item's space and the
    // item must count as missed.
    touchBegan(3, {400, 400});
    touchEnded(3, {400, 400});
    touchBegan(4, {50, 50}); // inside the item's own rect, were the transform taken as identity
    touchEnded(4, {50, 50});
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"below began", "below ended", "below began", "below ended"}));
}

// Under the uniform fit the design area sits centred between bands: its corners map to the design
// corners, and a finger in a band lands on the nearest edge of the area.
TEST_F(Touches, UniformFitMapsTheAreaAndPullsBandTouchesToItsEdge) {
    struct Case {
        float w, h;
    };
    auto rec = layer("fit", 1);
    for (Case c : {Case{720, 1280}, Case{1080, 1920}, Case{1080, 2400}, Case{1440, 3200}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        director.setFrameSize(c.w, c.h);
        director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
        // The smaller ratio makes the whole area fit. At 720 × 1280 k = min(0.9375, 1.25) =
        // 0.9375, so the area is 960 high, top is 160 and left is 0.
        const float k = std::min(c.w / 768, c.h / 1024);
        const float top = (c.h - 1024 * k) / 2, left = (c.w - 768 * k) / 2;
        struct Tap {
            Vec2 view, design;
        };
        const Tap taps[] = {
            {{left, top}, {0, 1024}},             // the area's top-left corner
            {{c.w - left, c.h - top}, {768, 0}},  // its bottom-right corner
            {{c.w / 2, c.h / 2}, {384, 512}},     // centre
            {{c.w / 2, top / 2}, {384, 1024}},    // in the top band
            {{c.w / 4, c.h - top / 3}, {192, 0}}, // in the bottom band
            {{0, 0}, {0, 1024}},                  // the screen's corner, in a band
            {{c.w / 2, c.h + 50}, {384, 0}},      // past the screen's edge
        };
        for (const Tap& t : taps) {
            director.handleTouchesBegan({7}, {t.view});
            director.handleTouchesEnded({7}, {t.view});
            // On the 720 × 1280 screen the top-band tap at view y 80 would map to 1024 + 80 /
            // 0.9375 = 1109 if left alone; it has to be pulled back to 1024.
            EXPECT_NEAR(rec->lastLocation.x, t.design.x, 0.01f) << t.view.x << "," << t.view.y;
            EXPECT_NEAR(rec->lastLocation.y, t.design.y, 0.01f) << t.view.x << "," << t.view.y;
        }
        EXPECT_EQ(director.getVisibleSize(), Size(768, 1024));
        EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
        EXPECT_TRUE(director.leavesBands({c.w, c.h}));
    }
    // Exact fit never leaves bands and does not pull touches in.
    director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    EXPECT_FALSE(director.leavesBands({1080, 2400}));
    // The screen is still 1440 wide from the last case, so x is −10 · 768 / 1440 = −5.3 and stays
    // negative.
    director.handleTouchesBegan({8}, {Vec2{-10, 0}});
    EXPECT_LT(rec->lastLocation.x, 0);
}

} // namespace
} // namespace engine::test
