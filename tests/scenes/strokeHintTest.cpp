// Every hint hand that strokes the way a tool is drawn, followed as a child follows it: the finger (or
// the tool's working point, where the tool is drawn away from the finger) from where the hand's
// fingertip starts to where it ends, on the tablet and on the 16:9 phone. The step must be done there;
// a hand that stops short of where the step ends leaves the child with a line drawn part of the way.
#include "tests/scenes/SceneTestKit.h"

#include "scenes/Phase3_Lips1.h"
#include "scenes/Phase4_Nose1.h"
#include "scenes/Phase4_Nose2.h"
#include "scenes/Ps_lips_File.h"
#include "scenes/phase1Eye_view2.h"
#include "scenes/phase1Eyeview1.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using engine::Vec2;

namespace {

class StrokeHints;

// A step reached with its stroke hint running; `fingerDown` if the finger that set the tool on its
// line is still on the glass at `finger` (layer points).
struct Reached {
    engine::Node* layer = nullptr;
    HintAnimation* hints = nullptr;
    Vec2 finger;
    bool fingerDown = true;
};

struct HintCase {
    const char* name;
    bool tall;
    Reached (*reach)(StrokeHints&);
    // From the finger to where the tool works, for a hand that shows the tool's way (layer points);
    // zero where the finger itself is shown the way.
    Vec2 workOffset;
    bool (*done)();
};
void PrintTo(const HintCase& c, std::ostream* out) {
    *out << c.name;
}

class StrokeHints : public scenetest::SceneTest, public ::testing::WithParamInterface<HintCase> {
public:
    using SceneTest::advance;
    using SceneTest::drag;
    using SceneTest::frames;
    using SceneTest::onScreen;
    using SceneTest::tap;
    using SceneTest::touchBegan;
    using SceneTest::touchEnded;
    using SceneTest::touchMoved;

    template <class T> T* openAt(engine::RefPtr<engine::Scene> (*sceneOf)()) { return openShelf<T>(sceneOf); }
    // The finger, already down, goes to `to` (layer points) in ten moves, one a frame.
    void moveTo(const engine::Node* layer, Vec2 from, Vec2 to) {
        for (int i = 1; i <= 10; ++i) {
            touchMoved(onScreen(layer, from + (to - from) * (static_cast<float>(i) / 10)));
            frames(1);
        }
    }

protected:
    void SetUp() override {
        SceneTest::SetUp();
        isIphone5 = GetParam().tall;
        I5_Height = isIphone5 ? 44 : 0;
    }

    // The hand's fingertip (layer points) over one stroke and a half, while it shows.
    static std::vector<Vec2> fingertips(const Reached& r, StrokeHints& t) {
        std::vector<Vec2> tips;
        const engine::Sprite* hand = r.hints->getHintHand();
        for (int i = 0; i < 90; ++i) {
            t.frames(1);
            if (!hand->isVisible() || hand->getOpacity() == 0) continue;
            // The hand points up-left: its fingertip near the picture's top-left corner.
            const engine::Size& size = hand->getContentSize();
            tips.push_back(r.layer->convertToNodeSpace(
                hand->convertToWorldSpace({size.width * 0.17f, size.height * 0.83f})));
        }
        return tips;
    }
};

// The first of the first views' steps: the tissue, the syringe (and its tap).
void lipsTissueAndSyringe(StrokeHints& t, Phase3_Lips1* lips) {
    t.drag(StrokeHints::onScreen(lips->getTissueBox()), t.onScreen(lips, {390, 384}));
    t.advance(2.1);
    t.drag(StrokeHints::onScreen(lips->getSyringeIcon()), t.onScreen(lips, {280, 424}));
    t.tap(t.onScreen(lips, {275, 524}));
    t.advance(2.3);
}
void noseTissueAndSyringe(StrokeHints& t, Phase4_Nose1* nose) {
    t.drag(StrokeHints::onScreen(nose->getTissueBox()), t.onScreen(nose, {385, 521}));
    t.advance(2.5);
    t.drag(StrokeHints::onScreen(nose->getSyringeIcon()), t.onScreen(nose, {385, 521}));
    t.tap(t.onScreen(nose, {263, 681}));
    t.advance(2.6);
}
void eyeTissueAndSyringe(StrokeHints& t, phase1Eyeview1* eye) {
    t.drag(StrokeHints::onScreen(eye->getTissueBox()), t.onScreen(eye, {495, 581}));
    t.advance(2.4);
    t.drag(StrokeHints::onScreen(eye->getSyringeIcon()), t.onScreen(eye, {338, 640}));
    t.advance(0.3);
    t.tap(t.onScreen(eye, {373, 746}));
    t.advance(2.5);
}

Reached eyeLaser(StrokeHints& t) {
    auto* eye = t.openAt<phase1Eye_view2>(&phase1Eye_view2::scene);
    eye->getLaserIcon()->setOpacity(255);
    t.touchBegan(StrokeHints::onScreen(eye->getLaserIcon()));
    t.touchMoved(t.onScreen(eye, {243, 438})); // the tip on the line's start
    return {eye, eye->getHintLayer(), {243, 438}};
}
Reached eyePencil(StrokeHints& t) {
    auto* eye = t.openAt<phase1Eyeview1>(&phase1Eyeview1::scene);
    eyeTissueAndSyringe(t, eye);
    t.touchBegan(StrokeHints::onScreen(eye->getPencilIcon()));
    const Vec2 start = eye->convertToNodeSpace(StrokeHints::onScreen(eye->getPencilIcon()));
    t.moveTo(eye, start, {460, 700}); // set on the line's start; the hand shows the way once let go
    t.touchEnded(t.onScreen(eye, {460, 700}));
    return {eye, eye->getHintLayer(), {460, 700}, false};
}
Reached eyeLamp(StrokeHints& t) {
    auto* eye = t.openAt<phase1Eyeview1>(&phase1Eyeview1::scene);
    eyeTissueAndSyringe(t, eye);
    t.touchBegan(StrokeHints::onScreen(eye->getPencilIcon()));
    t.moveTo(eye, eye->convertToNodeSpace(StrokeHints::onScreen(eye->getPencilIcon())), {460, 700});
    t.moveTo(eye, {460, 700}, {600, 700});
    t.touchEnded(t.onScreen(eye, {600, 700}));
    t.advance(0.5);
    t.drag(StrokeHints::onScreen(eye->getClothIcon()), t.onScreen(eye, {495, 531}));
    t.advance(1);
    t.touchBegan(t.onScreen(eye, {700, 660}));
    return {eye, eye->getHintLayer(), {700, 660}};
}
Reached lipsPencil(StrokeHints& t) {
    auto* lips = t.openAt<Phase3_Lips1>(&Phase3_Lips1::scene);
    lipsTissueAndSyringe(t, lips);
    t.touchBegan(StrokeHints::onScreen(lips->getPencilIcon()));
    t.moveTo(lips, lips->convertToNodeSpace(StrokeHints::onScreen(lips->getPencilIcon())), {390, 384});
    return {lips, lips->getHintLayer(), {390, 384}};
}
Reached lipsLamp(StrokeHints& t) {
    auto* lips = t.openAt<Phase3_Lips1>(&Phase3_Lips1::scene);
    lipsTissueAndSyringe(t, lips);
    t.drag(StrokeHints::onScreen(lips->getPencilIcon()), t.onScreen(lips, {390, 384}));
    t.drag(t.onScreen(lips, {380, 515}), t.onScreen(lips, {450, 515}));
    t.drag(StrokeHints::onScreen(lips->getClothIcon()), t.onScreen(lips, {390, 384}));
    t.touchBegan(t.onScreen(lips, {707, 693}));
    return {lips, lips->getHintLayer(), {707, 693}};
}
Reached lipsKnife(StrokeHints& t) {
    auto* lips = t.openAt<Ps_lips_File>(&Ps_lips_File::scene);
    const auto strip = [&](int k) {
        return StrokeHints::onScreen(lips->getStrip(k)) + (k == 1 ? Vec2{-10, 0} : Vec2{15, 0});
    };
    t.drag(strip(1), t.onScreen(lips, {169, 553}));
    t.advance(1.2);
    t.drag(strip(2), t.onScreen(lips, {556, 580}));
    t.advance(1.5);
    t.touchBegan(StrokeHints::onScreen(lips->getCottonIcon()));
    for (int i = 0; i < 101; ++i) {
        t.touchMoved(t.onScreen(lips, {i % 2 == 0 ? 379.0f : 383.0f, 398}));
        t.frames(1);
    }
    t.touchEnded(t.onScreen(lips, {379, 398}));
    t.advance(0.5);
    t.touchBegan(StrokeHints::onScreen(lips->getKnifeIcon()));
    t.touchMoved(t.onScreen(lips, {300, 398})); // on the stain: a move on would hide the hand
    return {lips, lips->getHintLayer(), {300, 398}};
}
Reached nosePencil(StrokeHints& t) {
    auto* nose = t.openAt<Phase4_Nose1>(&Phase4_Nose1::scene);
    noseTissueAndSyringe(t, nose);
    t.touchBegan(StrokeHints::onScreen(nose->getPencilIcon()));
    t.moveTo(nose, nose->convertToNodeSpace(StrokeHints::onScreen(nose->getPencilIcon())), {401, 689});
    t.touchEnded(t.onScreen(nose, {401, 689})); // on the line; the hand shows the way once let go
    return {nose, nose->getHintLayer(), {401, 689}, false};
}
Reached noseLamp(StrokeHints& t) {
    auto* nose = t.openAt<Phase4_Nose1>(&Phase4_Nose1::scene);
    noseTissueAndSyringe(t, nose);
    t.touchBegan(StrokeHints::onScreen(nose->getPencilIcon()));
    t.moveTo(nose, nose->convertToNodeSpace(StrokeHints::onScreen(nose->getPencilIcon())), {401, 689});
    t.moveTo(nose, {401, 689}, {401, 725});
    t.touchEnded(t.onScreen(nose, {401, 725}));
    t.advance(0.5);
    t.drag(StrokeHints::onScreen(nose->getClothIcon()), t.onScreen(nose, {385, 521}));
    t.advance(1);
    t.touchBegan(t.onScreen(nose, {700, 623}));
    return {nose, nose->getHintLayer(), {700, 623}};
}
Reached noseKnife(StrokeHints& t) {
    auto* nose = t.openAt<Phase4_Nose2>(&Phase4_Nose2::scene);
    t.touchBegan(StrokeHints::onScreen(nose->getToolIcon(0)));
    for (int i = 0; i <= 80; ++i) {
        t.touchMoved(t.onScreen(nose, {384, i % 2 ? 430.0f : 440.0f}));
        t.frames(1);
    }
    t.touchEnded(t.onScreen(nose, {384, 435}));
    t.touchBegan(StrokeHints::onScreen(nose->getToolIcon(1)));
    t.touchMoved(t.onScreen(nose, {231, 318})); // the tip on the cut's start: a move on hides the hand
    return {nose, nose->getHintLayer(), {231, 318}};
}

// Followed from the hand's first fingertip to its furthest one.
TEST_P(StrokeHints, FollowingTheHandToItsEndFinishesTheStep) {
    const HintCase& c = GetParam();
    const Reached r = c.reach(*this);
    ASSERT_NE(r.layer, nullptr);
    const std::vector<Vec2> tips = fingertips(r, *this);
    ASSERT_GE(tips.size(), 10u) << "no stroking hand";
    const Vec2 start = tips.front();
    Vec2 end = start;
    for (Vec2 tip : tips)
        if (tip.distance(start) > end.distance(start)) end = tip;
    const Vec2 from = start - c.workOffset, to = end - c.workOffset;
    if (r.fingerDown)
        moveTo(r.layer, r.finger, from);
    else
        touchBegan(onScreen(r.layer, from));
    moveTo(r.layer, from, from + (to - from) * 0.5f);
    moveTo(r.layer, from + (to - from) * 0.5f, to);
    touchEnded(onScreen(r.layer, to));
    EXPECT_TRUE(c.done()) << "hand from (" << start.x << ", " << start.y << ") to (" << end.x << ", " << end.y
                          << ")";
    // Where the hand ends is on the screen.
    const Vec2 onGlass = onScreen(r.layer, end);
    EXPECT_GE(onGlass.x, 0);
    EXPECT_LE(onGlass.x, 768);
    EXPECT_GE(onGlass.y, 0);
    EXPECT_LE(onGlass.y, 1024);
}

bool laserDone() {
    return Eye_Finish_Tool[6];
}
bool eyePencilDone() {
    return Eye_Finish_Tool[3];
}
bool lipsPencilDone() {
    return Lip_Finish_Tool[3];
}
bool lipsKnifeDone() {
    return Lip_Finish_Tool[7];
}
bool nosePencilDone() {
    return Nose_Finish_Tool[3];
}
bool noseKnifeDone() {
    return Nose_Finish_Tool[6];
}
bool lampArrived() {
    const auto* scene = engine::Director::current()->getRunningScene();
    const auto* layer = scene->getChildren().empty()
                            ? nullptr
                            : dynamic_cast<const engine::Layer*>(scene->getChildren().front().get());
    return layer != nullptr && !layer->isTouchEnabled();
}

std::vector<HintCase> cases() {
    const HintCase rows[] = {
        {"EyeLaser", false, &eyeLaser, {}, &laserDone},
        // The beam's tip, some 90 left of the finger.
        {"EyeLaserTip", false, &eyeLaser, {-90, 0}, &laserDone},
        {"EyePencil", false, &eyePencil, {}, &eyePencilDone},
        {"EyeLamp", false, &eyeLamp, {}, &lampArrived},
        {"LipsPencil", false, &lipsPencil, {}, &lipsPencilDone},
        {"LipsLamp", false, &lipsLamp, {}, &lampArrived},
        {"LipsKnife", false, &lipsKnife, {}, &lipsKnifeDone},
        {"NosePencil", false, &nosePencil, {}, &nosePencilDone},
        {"NoseLamp", false, &noseLamp, {}, &lampArrived},
        // The hand runs down the nose where the blade cuts, 150 right of and 280 above the finger.
        {"NoseKnife", false, &noseKnife, {150, 280}, &noseKnifeDone},
    };
    std::vector<HintCase> all;
    for (bool tall : {false, true})
        for (HintCase c : rows) {
            c.tall = tall;
            all.push_back(c);
        }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Steps, StrokeHints, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<HintCase>& row) {
                             return std::string(row.param.name) +
                                    (row.param.tall ? "_SixteenByNine" : "_Tablet");
                         });

} // namespace
