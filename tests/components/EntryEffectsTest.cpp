/*
 * Checks EntryEffects::EntryAction by its effect number: 0 to 3 enter from a screen away, 4 to 7
 * leave, 8 and 9 pulse the scale, 10 shakes and 11 wobbles. Tests put a sprite in the fixture's
 * running scene, start an effect, move virtual time and read the sprite's position, scale and
 * running action count. Exact steps are used to land on the boundary between two parts of an
 * effect, and whole frames to let it run out.
 */
#include "ComponentTestKit.h"

#include "components/EntryEffects.h"
#include "engine/render/Sprite.h"

#include <cmath>

using engine::Vec2;

namespace {

class EntryEffectsTest : public comptest::ComponentTest {
protected:
    // The sprite joins the running scene so that the director's loop drives its actions; the
    // returned reference lets the test read it afterwards.
    engine::RefPtr<engine::Sprite> placed(Vec2 at) {
        auto sprite = engine::Sprite::create();
        sprite->setPosition(at);
        scene->addChild(sprite);
        return sprite;
    }
};

struct MoveCase {
    int effect;
    Vec2 startOffset; // where the node stands right after the call, from its position
    Vec2 endOffset;   // where it ends
};

TEST_F(EntryEffectsTest, MovesStartAndEndWhereTheirValueSays) {
    const Vec2 home{300, 400};
    const std::vector<MoveCase> cases = {
        {0, {0, 1024}, {0, 0}}, {1, {0, -1024}, {0, 0}}, {2, {-768, 0}, {0, 0}}, {3, {768, 0}, {0, 0}},
        {4, {0, 0}, {0, 1024}}, {5, {0, 0}, {0, -1024}}, {6, {0, 0}, {-768, 0}}, {7, {0, 0}, {768, 0}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.effect);
        auto node = placed(home);
        EntryEffects::EntryAction(node.get(), 0.5f, 0.25f, c.effect);
        // An entering node jumps to its far start during the call itself, before any frame, so it
        // is not seen at home while it waits.
        EXPECT_EQ(node->getPosition(), home + c.startOffset);
        step(0.2);
        EXPECT_EQ(node->getPosition(), home + c.startOffset) << "still waiting for its delay";
        // One more second brings the total to 1.2 s, past the 0.25 s delay plus the 0.5 s move.
        frames(60);
        EXPECT_NEAR(node->getPositionX(), home.x + c.endOffset.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), home.y + c.endOffset.y, 1e-3);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EntryEffectsTest, BackOutOvershootsAndBounceOutDoesNot) {
    // Value 0 comes down from above with a back-out ease: at some frame it dips below home.
    auto back = placed({100, 100});
    auto bounce = placed({100, 100});
    EntryEffects::EntryAction(back.get(), 1.0f, 0, 0);
    EntryEffects::EntryAction(bounce.get(), 1.0f, 0, 3);
    float lowest = 1e9f, leftmost = 1e9f;
    // Samples 70 frames, about 1.17 s, to cover the whole one-second move. The overshoot exists
    // only midway, so checking the end position would miss it.
    for (int i = 0; i < 70; ++i) {
        frames(1);
        lowest = std::min(lowest, back->getPositionY());
        leftmost = std::min(leftmost, bounce->getPositionX());
    }
    EXPECT_LT(lowest, 100.0f);
    // Value 3 comes from the right, so an overshoot would show as an x below 100; the margin only
    // absorbs float rounding.
    EXPECT_GE(leftmost, 100.0f - 1e-3f);
}

TEST_F(EntryEffectsTest, ScalePulsesReturnToTheMeanFactor) {
    for (auto [effect, peak] : {std::pair{8, 0.8f}, std::pair{9, 1.1f}}) {
        SCOPED_TRACE(effect);
        auto node = placed({0, 0});
        // A start scale of 3 shows that the factors are absolute: the pulse goes to 0.8 or 1.1,
        // not to 2.4 or 3.3, and ends at 1 instead of returning to 3.
        node->setScale(3.0f);
        EntryEffects::EntryAction(node.get(), 0.5f, 0.5f, effect);
        step(0.5);
        EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f) << "waits for its delay";
        step(0.5);
        EXPECT_NEAR(node->getScaleX(), peak, 1e-4);
        // The duration covers one half of the pulse, so the way back takes another 0.5 s.
        step(0.5);
        EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);
        EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-4);
    }
}

TEST_F(EntryEffectsTest, ShakeStopsOtherActionsAndEndsExactlyHome) {
    const Vec2 home{200, 200};
    auto node = placed(home);
    EntryEffects::EntryAction(node.get(), 5.0f, 0, 5); // a slow exit, replaced by the shake
    EntryEffects::EntryAction(node.get(), 99.0f, 0.1f, 10);
    // Uses up the shake's delay exactly. The node must still be home, which also shows that the
    // slow exit no longer pulls it down.
    step(0.1);
    EXPECT_EQ(node->getPosition(), home);
    step(0.03);
    EXPECT_NEAR(node->getPositionX(), home.x + 3, 1e-3);
    EXPECT_NEAR(node->getPositionY(), home.y + 3, 1e-3);
    step(0.03 * 3);
    // The fourth move: (+3, +H/1024) from home.
    EXPECT_NEAR(node->getPositionX(), home.x + 3, 1e-3);
    EXPECT_NEAR(node->getPositionY(), home.y + 1, 1e-3);
    // One move, then three, then these twelve make 16 moves of 0.03 s, or 0.48 s, far below the 99
    // s passed in.
    step(0.03 * 12); // 16 moves in all; the duration argument is not used
    EXPECT_EQ(node->getPosition(), home);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EntryEffectsTest, WobbleIgnoresTheDelay) {
    auto node = placed({0, 0});
    EntryEffects::EntryAction(node.get(), 0.2f, 10.0f, 11);
    // With the delay of 10 s respected, the scale would still be 1 here; instead the first stretch
    // along x is already complete.
    step(0.2);
    EXPECT_NEAR(node->getScaleX(), 1.2f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-4);
    step(0.2);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.2f, 1e-4);
    // Three more durations let the wobble finish, 1 s after the call in total.
    step(0.6);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EntryEffectsTest, ShortOverloadsAreInstant) {
    const Vec2 home{300, 300};
    // Three frames are only 0.05 s, so being home by then means the entry took practically no
    // time. The exits below must likewise have covered their full distance.
    for (int effect : {0, 1, 2, 3}) {
        auto node = placed(home);
        EntryEffects::EntryAction(node.get(), effect);
        frames(3);
        EXPECT_EQ(node->getPosition(), home) << effect;
    }
    auto up = placed(home);
    EntryEffects::EntryAction(up.get(), 0.0f, 4);
    frames(3);
    EXPECT_NEAR(up->getPositionY(), home.y + 1024, 1e-3);
    auto left = placed(home);
    EntryEffects::EntryAction(left.get(), 6);
    frames(3);
    EXPECT_NEAR(left->getPositionX(), home.x - 768, 1e-3);
}

TEST_F(EntryEffectsTest, ValuesOutsideTheRangeDoNothing) {
    // -1 and 12 lie just outside the valid 0 to 11, and 100 lies far beyond.
    for (int effect : {-1, 12, 100}) {
        auto node = placed({10, 10});
        EntryEffects::EntryAction(node.get(), 1.0f, 0, effect);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
    }
    // The effect number is valid here, so only the null node can make the call do nothing; the
    // test passes if it returns without crashing.
    EntryEffects::EntryAction(nullptr, 1.0f, 0, 0);
}

} // namespace
