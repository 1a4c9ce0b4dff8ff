/*
 * Pins down the rules that other engine code builds on: the turning sense of transforms, inclusive
 * rectangle edges, deletion by reference count, clock steps and seeded draws. Transform results
 * get a small tolerance, as sines and cosines are rounded; clock and random results must match
 * exactly. The random test reseeds through a free function, so its state outlasts the object
 * scopes used elsewhere.
 */
#include "engine/base/Math.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AffineTransform, RotationIsClockwiseOnScreen) {
    Vec2 p = AffineTransform::rotation(90).apply(Vec2{1, 0});
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);
}

TEST(AffineTransform, InverseUndoesComposition) {
    auto t = AffineTransform::translation(10, -4) * AffineTransform::rotation(33) *
             AffineTransform::scaling(2, 0.5f);
    Vec2 p{3, 7};
    Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

TEST(AffineTransform, BoxOfRotatedRectIsAxisAligned) {
    // The corners lie √2 from the origin, so the box around the turned square is 2√2, about 2.83,
    // wide.
    Rect r = AffineTransform::rotation(45).apply(Rect{-1, -1, 2, 2});
    EXPECT_NEAR(r.size.width, 2 * std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(r.midX(), 0, 1e-5);
}

TEST(Rect, EdgesCountAsInsideAndTouchingRectsIntersect) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.intersectsRect({10, 10, 1, 1}));
    EXPECT_FALSE(r.intersectsRect({10.5f, 0, 1, 1}));
}

namespace {
struct Counted : Ref {
    explicit Counted(int& d) : deaths(d) {}
    ~Counted() override { ++deaths; }
    int& deaths;
};
} // namespace

TEST(RefPtr, LastReferenceDeletes) {
    int deaths = 0;
    {
        RefPtr<Counted> a(new Counted(deaths));
        RefPtr<Counted> b = a;
        EXPECT_EQ(a->referenceCount(), 2);
        // One of two references goes, so the object must live until b leaves the scope.
        a.reset();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Clock, IgnoresNegativeAndNonFiniteDeltas) {
    Clock c;
    c.advance(1.5);
    c.advance(-3);
    c.advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(c.nowMillis(), 1500);
    for (int i = 0; i < 600; ++i)
        c.advance(1.0 / 60);
    // The 600 steps add 10 s to the 1.5 s; rounding in the sum must not cost a millisecond.
    EXPECT_EQ(c.nowMillis(), 11500);
}

TEST(Random, SameSeedSameSequenceAndBounds) {
    seedRandom(42);
    int a[5];
    for (int& v : a)
        v = randomInt(1, 6);
    seedRandom(42);
    for (int v : a)
        EXPECT_EQ(v, randomInt(1, 6));
    for (int i = 0; i < 1000; ++i) {
        float f = random01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_EQ(randomInt(5, 2), 5);
}
