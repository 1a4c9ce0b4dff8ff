/*
 * Checks how a requested particle burst appears: after its delay a particle system joins the
 * layer's children and a sound is played. The tests ask through ResetParticle(), move virtual time
 * with step() or frames(), then read the children through bursts() and the sounds from the
 * recorded audio calls. A request waits on the layer until its delay is over, and a further
 * request in that time changes the waiting one instead of adding another. Tests that want two
 * bursts therefore let the first appear before asking again.
 */
#include "ComponentTestKit.h"

#include "components/ParticleSetup.h"
#include "engine/particles/ParticleSystem.h"

using engine::Vec2;

namespace {

class ParticleSetupTest : public comptest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        layer = ParticleSetup::create();
        // A fatal failure here makes the test framework skip the test body, so no test runs with a
        // null layer.
        ASSERT_TRUE(layer);
        scene->addChild(layer, 1000);
    }
    // Keeps the order of the layer's child list, which the draw order test depends on, and skips
    // children of other types.
    std::vector<engine::ParticleSystem*> bursts() const {
        std::vector<engine::ParticleSystem*> out;
        for (const auto& child : layer->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) out.push_back(p);
        return out;
    }
    engine::RefPtr<ParticleSetup> layer;
};

// One row per kind of burst, with what it should play and where it should stand.
struct KindCase {
    bool phaseComplete;
    const char* sound;
    int z;
    Vec2 expectedPosition;
};

TEST_F(ParticleSetupTest, EachKindHasItsSoundDepthAndPlace) {
    const KindCase cases[] = {
        {false, "particle 1.mp3", 10000, {100, 200}},
        {true, "particle 2.mp3", 9990, {384, 1024}}, // the given position is ignored
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.sound);
        // Both rows share one layer, so the last burst and its sound are cleared to let the counts
        // below start from nothing.
        layer->removeAllChildren();
        audio.clearCalls();
        layer->ResetParticle(c.phaseComplete, {100, 200}, 0.5f);
        // 0.49 s is just short of the 0.5 s delay; the 0.01 s step below completes it.
        step(0.49);
        EXPECT_TRUE(bursts().empty());
        EXPECT_TRUE(effectsPlayed().empty());
        step(0.01);
        ASSERT_EQ(bursts().size(), 1u);
        EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{c.sound}));
        EXPECT_EQ(bursts()[0]->getLocalZOrder(), c.z);
        EXPECT_EQ(bursts()[0]->getPosition(), c.expectedPosition);
        EXPECT_FLOAT_EQ(bursts()[0]->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(bursts()[0]->getScaleY(), 1.0f);
    }
}

TEST_F(ParticleSetupTest, ASecondCallWhilePendingKeepsTheFirstTimeButTakesItsKindAndPlace) {
    // The burst is due at 1.0 s. The second call, at 0.3 s, would put it at 0.4 s, yet nothing
    // shows at 0.5 or 0.99 s and one burst stands at 1.01 s.
    layer->ResetParticle(false, {10, 10}, 1.0f);
    step(0.3);
    layer->ResetParticle(true, {500, 500}, 0.1f);
    step(0.2);
    EXPECT_TRUE(bursts().empty()) << "not at the second call's time";
    step(0.49);
    EXPECT_TRUE(bursts().empty());
    step(0.02);
    ASSERT_EQ(bursts().size(), 1u) << "one burst, at the first call's time";
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"particle 2.mp3"}));
    EXPECT_EQ(bursts()[0]->getLocalZOrder(), ParticleSetup::kPhaseCompleteZ);
    // Five more seconds show that the second call left no burst of its own waiting.
    step(5.0);
    EXPECT_EQ(bursts().size(), 1u);
}

TEST_F(ParticleSetupTest, BurstsAfterThePendingOneAddNewSystemsAndToolBurstsDrawOnTop) {
    layer->ResetParticle(false, {1, 1}, 0);
    // Lets the first burst appear, so the next call finds nothing pending and adds a second
    // system.
    frames(2);
    layer->ResetParticle(true, {0, 0}, 0);
    frames(2);
    ASSERT_EQ(bursts().size(), 2u);
    // Draw order: the phase burst (9990) first, the tool burst (10000) above it.
    EXPECT_EQ(bursts()[0]->getLocalZOrder(), 9990);
    // Requested first but listed last, because the children are sorted by depth.
    EXPECT_EQ(bursts()[1]->getLocalZOrder(), 10000);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"particle 1.mp3", "particle 2.mp3"}));
}

TEST_F(ParticleSetupTest, RealPropertyListsEmitFromTheStart) {
    // The property list names this picture as its texture, so it has to lie in the same assets
    // folder.
    comptest::writePicture(assets.path(), "spark.png", 4, 4);
    const char* plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>20</integer><key>duration</key><real>0.5</real>
<key>emitterType</key><integer>0</integer><key>particleLifespan</key><real>1</real>
<key>startParticleSize</key><real>4</real><key>finishParticleSize</key><real>2</real>
<key>speed</key><real>50</real><key>angleVariance</key><real>180</real>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>)";
    for (const char* name : {"ToolCompleteParticle.plist", "PhaseCompleteParticle.plist"}) {
        std::FILE* f = std::fopen((assets.path() / name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(plist, f);
        // Closing flushes the buffered text to disk, which must happen before the layer reads the
        // list.
        std::fclose(f);
    }
    layer->ResetParticle(false, {300, 300}, 0);
    frames(1);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_FALSE(bursts()[0]->isEmpty());
    // Particles live for one second, so those emitted in these few frames are still there to be
    // counted.
    frames(10);
    EXPECT_GT(bursts()[0]->getParticleCount(), 0u);
}

TEST_F(ParticleSetupTest, TouchesAreOnAndHaveNoEffect) {
    EXPECT_TRUE(layer->isTouchEnabled());
    tap({5, 5});
    // The wait would also reveal a burst that a touch had started with a delay.
    step(1.0);
    EXPECT_TRUE(bursts().empty());
}

} // namespace
