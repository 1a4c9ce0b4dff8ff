/*
 * Feeds simulated touches to a gesture layer and compares the callbacks it makes, written as text
 * lines, with the expected ones. A touch is judged when it ends, by its distance, the time it was
 * held and whether it moved; swipes and long taps are reported at once, while short taps wait for
 * a 250 ms window that tells a single tap from a double one. All timing comes from the director's
 * game time, so `step` decides every boundary exactly. Tests that run several cases on one layer
 * must let the tap window pass before the next case.
 */
#include "ComponentTestKit.h"

#include "components/XTLayer.h"

#include <cmath>
#include <cstdio>

using engine::Vec2;

namespace {

// Writes every callback it gets as one line.
class RecordingGestures : public XTLayer {
public:
    static engine::RefPtr<RecordingGestures> create() { return engine::createWithInit<RecordingGestures>(); }
    bool init() override {
        if (!XTLayer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    // Each phase has two callbacks, one with the touch set and one with a point. The "set-" prefix
    // keeps them apart in `lines`.
    void xtTouchesBegan(const XTTouchSet& t) override { add("set-began " + std::to_string(t.size())); }
    void xtTouchesMoved(const XTTouchSet& t) override { add("set-moved " + std::to_string(t.size())); }
    void xtTouchesEnded(const XTTouchSet& t) override { add("set-ended " + std::to_string(t.size())); }
    void xtTouchesBegan(Vec2 p) override { add("began " + pt(p)); }
    void xtTouchesMoved(Vec2 p) override { add("moved " + pt(p)); }
    void xtTouchesEnded(Vec2 p) override { add("ended " + pt(p)); }
    void xtTapGesture(Vec2 p) override { add("tap " + pt(p)); }
    void xtDoubleTapGesture(Vec2 p) override { add("double " + pt(p)); }
    void xtLongTapGesture(Vec2 p) override { add("long " + pt(p)); }
    void xtSwipeGesture(XTTouchDirection d, float distance, float speed) override {
        char line[96];
        // `%g` drops trailing zeros, which is why the expected lines read "31" and "0.31", and it
        // prints an infinite speed as "inf".
        std::snprintf(line, sizeof line, "swipe %d %g %g", static_cast<int>(d), static_cast<double>(distance),
                      static_cast<double>(speed));
        add(line);
    }

    // Only the gesture lines (tap, double, long, swipe).
    std::vector<std::string> gestures() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        for (const auto& l : lines)
            if (l.rfind("tap", 0) == 0 || l.rfind("double", 0) == 0 || l.rfind("long", 0) == 0 ||
                l.rfind("swipe", 0) == 0)
                out.push_back(l);
        return out;
    }
    std::vector<std::string> lines;

private:
    void add(std::string l) { lines.push_back(std::move(l)); }
    static std::string pt(Vec2 p) {
        char b[48];
        std::snprintf(b, sizeof b, "%g,%g", static_cast<double>(p.x), static_cast<double>(p.y));
        return b;
    }
};

// A 1000 × 2000 window makes 30 thousandths exactly 30 points across and 60 points up.
class XTLayerTest : public comptest::ComponentTest {
protected:
    XTLayerTest() : ComponentTest({1000, 2000}) {}
    void SetUp() override {
        ComponentTest::SetUp();
        layer = RecordingGestures::create();
        scene->addChild(layer);
    }
    // One touch from `from` to `to`, held `ms` milliseconds of game time; optionally with a move.
    void stroke(Vec2 from, Vec2 to, int ms, bool withMove) {
        touchBegan(from);
        if (withMove) touchMoved(to);
        if (ms > 0) step(ms / 1000.0);
        touchEnded(to);
    }
    engine::RefPtr<RecordingGestures> layer;
};

struct GestureCase {
    const char* name;
    Vec2 delta; // end − start
    int heldMs;
    bool withMove;
    std::vector<std::string> expected; // gesture lines after the tap window has passed
};

// Distance is weighed in thousandths of the window side and speed is points per millisecond.
// Moving 31 points across is 31 thousandths, over the limit of 30, and 31 / 100 ms gives 0.31; 61
// points up is 30.5 thousandths of 2000 and also passes, while 60 is exactly 30 and does not. The
// number after "swipe" is the direction: 0 right, 1 left, 2 down, 3 up.
TEST_F(XTLayerTest, ClassifiesEachTouchByItsStrictBounds) {
    const Vec2 start{500, 1000};
    const std::vector<GestureCase> cases = {
        {"right swipe", {31, 0}, 100, true, {"swipe 0 31 0.31"}},
        {"left swipe", {-31, 0}, 100, true, {"swipe 1 31 0.31"}},
        {"up swipe", {0, 61}, 100, true, {"swipe 3 61 0.61"}},
        {"down swipe", {0, -61}, 100, true, {"swipe 2 61 0.61"}},
        {"exactly 30 thousandths across is no swipe", {30, 0}, 100, false, {"tap 530,1000"}},
        {"just over 30 thousandths across", {30.5f, 0}, 100, false, {"swipe 0 30.5 0.305"}},
        {"exactly 30 thousandths up (of the height) is no swipe", {0, 60}, 100, false, {"tap 500,1060"}},
        {"45 points up is under 30 thousandths of the height", {0, 45}, 100, false, {"tap 500,1045"}},
        {"45 points across is over 30 thousandths of the width", {45, 0}, 100, false, {"swipe 0 45 0.45"}},
        {"equal |dx| and |dy| is never a swipe", {40, -40}, 100, false, {"tap 540,960"}},
        {"499 ms is still a swipe", {100, 0}, 499, false, {"swipe 0 100 0.200401"}},
        {"exactly 500 ms is no swipe", {100, 0}, 500, false, {"tap 600,1000"}},
        {"1999 ms is a tap", {0, 0}, 1999, false, {"tap 500,1000"}},
        {"exactly 2000 ms is a long tap", {0, 0}, 2000, false, {"long 500,1000"}},
        {"a long tap ignores the distance", {300, 0}, 2000, true, {"long 800,1000"}},
        {"a moved short touch gives no tap", {5, 0}, 100, true, {}},
        {"a swipe in the same millisecond has infinite speed", {50, 0}, 0, false, {"swipe 0 50 inf"}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One layer serves all the cases, so each starts with an empty record.
        layer->lines.clear();
        stroke(start, start + c.delta, c.heldMs, c.withMove);
        step(0.3); // the tap window
        EXPECT_EQ(layer->gestures(), c.expected);
        // The count must be back at 0, or a tap left over from this case would turn the next one
        // into a double tap.
        EXPECT_EQ(layer->tapCount(), 0);
    }
}

TEST_F(XTLayerTest, CallbacksComeInTheirOrderAndEndsAlwaysRun) {
    // The move goes only as far as 200 but the touch ends at 300, so the swipe length of 200 shows
    // that it is measured from begin to end. Held for 100 ms, that gives a speed of 2. The gesture
    // is reported before the "ended" callbacks.
    touchBegan({100, 100});
    touchMoved({200, 100});
    step(0.1);
    touchEnded({300, 100});
    const std::vector<std::string> expected = {"began 100,100", "set-began 1",   "moved 200,100",
                                               "set-moved 1",   "swipe 0 200 2", "ended 300,100",
                                               "set-ended 1"};
    EXPECT_EQ(layer->lines, expected);
    EXPECT_EQ(layer->swipeDirection(), XTTouchDirectionRight);
    EXPECT_EQ(layer->startPoint(), (Vec2{100, 100}));
    EXPECT_EQ(layer->movedPoint(), (Vec2{200, 100}));
    EXPECT_EQ(layer->endPoint(), (Vec2{300, 100}));

    layer->lines.clear();
    touchBegan({100, 100});
    // Exactly the 2000 ms bound, so the long tap is reported during the end of the touch and needs
    // no tap window.
    step(2.0);
    touchEnded({100, 100});
    EXPECT_EQ(layer->lines, (std::vector<std::string>{"began 100,100", "set-began 1", "long 100,100",
                                                      "ended 100,100", "set-ended 1"}));
}

TEST_F(XTLayerTest, TapIsReportedOnce250msAfterTheFirstEnd) {
    tap({10, 20});
    EXPECT_EQ(layer->tapCount(), 1);
    // 249 ms leaves the tap pending; the one further millisecond reaches the 250 ms bound and
    // reports it.
    step(0.249);
    EXPECT_TRUE(layer->gestures().empty());
    step(0.001);
    EXPECT_EQ(layer->gestures(), (std::vector<std::string>{"tap 10,20"}));
    step(1.0);
    EXPECT_EQ(layer->gestures().size(), 1u) << "the handler runs once per burst";
}

struct BurstCase {
    const char* name;
    int taps;
    // Also the time between the two ends, since `BurstsOfShortTouches` begins and ends each touch
    // without stepping the clock.
    int gapMs; // between the end of one tap and the next
    bool withMoves;
    std::vector<std::string> expected;
};

// The number of taps inside one window decides the result: one is a tap, two are a double tap,
// three are nothing. At a gap of 249 ms the second tap still falls inside the first one's window;
// at 260 ms that window has closed and each tap is reported by itself.
TEST_F(XTLayerTest, BurstsOfShortTouches) {
    const std::vector<BurstCase> cases = {
        {"two taps within the window", 2, 249, false, {"double 300,300"}},
        {"two moved taps still double", 2, 100, true, {"double 300,300"}},
        {"three taps give nothing", 3, 50, false, {}},
        {"two taps past the window are two taps", 2, 260, false, {"tap 300,300", "tap 300,300"}},
    };
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        layer->lines.clear();
        for (int i = 0; i < c.taps; ++i) {
            if (i > 0) step(c.gapMs / 1000.0);
            touchBegan({300, 300});
            // Moves to the same point, so only the fact of a move differs. A single moved touch
            // gives no tap, yet two of them still make a double tap.
            if (c.withMoves) touchMoved({300, 300});
            touchEnded({300, 300});
        }
        // Outlasts any window still open, so the burst is settled and the count is 0 before the
        // next case.
        step(0.6);
        EXPECT_EQ(layer->gestures(), c.expected);
        EXPECT_EQ(layer->tapCount(), 0);
    }
}

TEST_F(XTLayerTest, SwipesAndLongTapsNeitherCountNorResetTaps) {
    tap({50, 50});
    // A swipe and then a short tap inside the window: the count goes 1 → 2 → double tap.
    stroke({100, 100}, {300, 100}, 50, false);
    tap({60, 60});
    EXPECT_EQ(layer->tapCount(), 2);
    // The swipe took 50 ms, so its speed is 200 / 50 = 4. It is reported at once and therefore
    // precedes the double tap, which carries the point of the second tap.
    step(0.25);
    EXPECT_EQ(layer->gestures(), (std::vector<std::string>{"swipe 0 200 4", "double 60,60"}));
}

TEST_F(XTLayerTest, SeveralFingersUseTheFirstTouchAndTheLatestBegin) {
    director.handleTouchesBegan({1, 2}, {view({100, 100}), view({900, 900})});
    step(0.3);
    director.handleTouchesBegan({3}, {view({400, 400})});
    // Fingers 1 and 2 are still down, but a later begin replaces the start point they had set.
    EXPECT_EQ(layer->startPoint(), (Vec2{400, 400}));
    step(0.1);
    director.handleTouchesEnded({3}, {view({400, 400})});
    // Timed from the latest begin (0.1 s), so a short tap, not a long one.
    EXPECT_EQ(layer->tapCount(), 1);
    // With two touches in one event, the first supplies the end point and the set callback still
    // gets both.
    director.handleTouchesEnded({1, 2}, {view({100, 100}), view({900, 900})});
    EXPECT_EQ(layer->endPoint(), (Vec2{100, 100}));
    EXPECT_EQ(layer->lines.back(), "set-ended 2");
}

TEST_F(XTLayerTest, ClockIsTheDirectorsGameTime) {
    // Only the difference is compared, so the test does not depend on where the clock starts.
    const int64_t before = layer->millisecondNow();
    step(12.345);
    EXPECT_EQ(layer->millisecondNow() - before, 12345);
    EXPECT_EQ(layer->millisecondNow(), director.nowMillis());
}

} // namespace
