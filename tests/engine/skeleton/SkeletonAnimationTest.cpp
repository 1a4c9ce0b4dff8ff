/*
 * Runs skeleton nodes inside a recorded stage and checks what they draw, how they animate and what
 * they do with bad files. The fixture puts skeletons, atlases and page pictures into the stage's
 * folder and installs its own data cache, through which the nodes load their files. A test adds a
 * node to the scene, runs frames and reads the draw calls from the recording renderer. Positions
 * go from skeleton space through the node into pixels, where y is flipped: in these tests pixel y
 * is 200 minus design y.
 */
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include "FixtureFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingStage.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Files in the recording stage's folder, read through the texture cache's search path, and a fresh
// data cache.
class SkeletonNodeTest : public ::testing::Test, protected testsupport::RecordingStage {
protected:
    // The pictures need the widths given in the atlas, 64 for doctor.png and 32 for doctor2.png.
    // Character 6 of the name tells them apart: it is '.' in the first and '2' in the second.
    SkeletonNodeTest() {
        for (const char* f : {"doctor38.json", "doctor4x.json", "old.atlas", "new.atlas"})
            test::copyFixture(folder.path(), f);
        for (const char* page : {"doctor.png", "doctor2.png"}) {
            Image image(page[6] == '2' ? 32 : 64, page[6] == '2' ? 32 : 64);
            EXPECT_TRUE(image.savePng((folder / page).string()));
        }
        SkeletonDataCache::setCurrent(&cache);
    }
    // The installed pointer refers to a member of this fixture, so it has to be taken back before
    // that member is destroyed.
    ~SkeletonNodeTest() override { SkeletonDataCache::setCurrent(nullptr); }
    // Eight steps make one second, and adding 0.5 rounds to the nearest step: 0.5 s gives 4.5, cut
    // to 4 steps.
    void advance(double seconds) { advanceSteps(static_cast<int>(seconds * 8 + 0.5)); }

    SkeletonDataCache cache;
};

TEST_F(SkeletonNodeTest, TwoNodesFromTheSameFilesShareTheData) {
    auto doctor = SkeletonAnimation::createWithFile("doctor38.json", "old.atlas", 1);
    auto again = SkeletonAnimation::createWithFile("doctor38.json", "old.atlas", 0.5f);
    // Without this check two empty nodes would pass the comparison below, as both would hold null.
    // The nodes differ in scale, which is kept by the node and not in the shared data.
    ASSERT_FALSE(doctor->isEmpty());
    EXPECT_EQ(doctor->getData().get(), again->getData().get());
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(SkeletonNodeTest, DrawsTheSetupPoseFromTheAtlasPages) {
    auto doctor = SkeletonAnimation::createWithFile("doctor38.json", "old.atlas");
    doctor->setPosition(100, 100);
    scene->addChild(doctor);
    director.mainLoop(0);
    // Body (normal) and hand (additive) differ in blending: two batches.
    ASSERT_EQ(renderer.calls.size(), 2u);
    const testsupport::DrawCall& body = renderer.calls[0];
    ASSERT_NE(body.texture, nullptr);
    EXPECT_EQ(body.texture->name(), (folder.path() / "doctor.png").string()); // the page beside the atlas
    EXPECT_EQ(body.blend, BlendFunc::normal());
    EXPECT_EQ(body.indices.size(), 6u);
    // Torso: 40 × 20 at x 5 on the hip (10, 20) turned 90°: its lower-left corner (−15, −10) lands at
    // (20, 5) in the skeleton, (120, 105) in design space, pixel (120, 95).
    EXPECT_NEAR(body.vertices[0].pos.x, 120, 1e-3);
    EXPECT_NEAR(body.vertices[0].pos.y, 95, 1e-3);
    EXPECT_NEAR(body.vertices[2].pos.x, 100, 1e-3); // upper-right (25, 10) → (0, 45) → (100, 145)
    EXPECT_NEAR(body.vertices[2].pos.y, 55, 1e-3);
    // Vertex 0 is the bottom-left corner. The torso lies at (2, 2) in the page and is 20 high, so
    // this corner samples page pixel (2, 22) of a page 64 wide and 64 high.
    EXPECT_FLOAT_EQ(body.vertices[0].uv.x, 2 / 64.0f);
    EXPECT_FLOAT_EQ(body.vertices[0].uv.y, 22 / 64.0f);
    EXPECT_EQ(body.vertices[0].color, (Color4B{255, 255, 255, 255}));

    const testsupport::DrawCall& hand = renderer.calls[1];
    EXPECT_EQ(hand.blend, BlendFunc::additive());
    EXPECT_EQ(hand.vertices[0].color, (Color4B{255, 128, 0, 255}));
    // The glove region is rotated in the page: the upright top-left shows page pixel (60, 2).
    EXPECT_FLOAT_EQ(hand.vertices[3].uv.x, 60 / 64.0f);
    EXPECT_FLOAT_EQ(hand.vertices[3].uv.y, 2 / 64.0f);
}

TEST_F(SkeletonNodeTest, ScaleAndOpacityApply) {
    auto doctor = SkeletonAnimation::createWithFile("doctor38.json", "old.atlas", 0.5f);
    doctor->setPosition(100, 100);
    doctor->setOpacity(51);
    scene->addChild(doctor);
    director.mainLoop(0);
    ASSERT_EQ(renderer.calls.size(), 2u);
    // Scaling comes before the node's position: (20, 5) becomes (10, 2.5), then (110, 102.5) in
    // design space, which is pixel (110, 97.5).
    EXPECT_NEAR(renderer.calls[0].vertices[0].pos.x, 110, 1e-3); // half of (20, 5) from (100, 100)
    EXPECT_NEAR(renderer.calls[0].vertices[0].pos.y, 97.5, 1e-3);
    EXPECT_EQ(renderer.calls[0].vertices[0].color.a, 51);
}

TEST_F(SkeletonNodeTest, PremultipliedPagesBlendFromOne) {
    auto doctor = SkeletonAnimation::createWithFile("doctor4x.json", "new.atlas");
    scene->addChild(doctor);
    doctor->setOpacity(128);
    director.mainLoop(0);
    ASSERT_EQ(renderer.calls.size(), 2u);
    // On a premultiplied page the colours already contain their alpha, so the source factor is one
    // for the normal and the additive slot alike.
    EXPECT_EQ(renderer.calls[0].blend, (BlendFunc{gl::ONE, gl::ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(renderer.calls[1].blend, (BlendFunc{gl::ONE, gl::ONE}));
    // The slot colour (255, 128, 0) is multiplied by 128/255: 128 stays for red, 128 becomes 64.25
    // and is stored as 64.
    EXPECT_EQ(renderer.calls[1].vertices[0].color, (Color4B{128, 64, 0, 128})); // colour times alpha
}

TEST_F(SkeletonNodeTest, AnimatesOnVirtualTime) {
    // A 4.x skeleton is paired with the old-style atlas here, since the two files are parsed
    // separately. In this skeleton "wave" lasts 1 s, so it completes exactly at the end of the
    // second half.
    auto doctor = SkeletonAnimation::createWithFile("doctor4x.json", "old.atlas");
    scene->addChild(doctor);
    int completes = 0;
    doctor->setCompleteListener([&](const AnimationEvent& e) {
        EXPECT_EQ(e.animation, "wave");
        ++completes;
    });
    ASSERT_TRUE(doctor->setAnimation(0, "wave", false));
    advance(0.5);
    // The hand-computed pose of the fixture at 0.5 s.
    EXPECT_NEAR(doctor->findBone("arm")->worldPosition().x, -17.40039, 1e-3);
    EXPECT_NEAR(doctor->findBone("arm")->worldPosition().y, 47.40039, 1e-3);
    EXPECT_EQ(completes, 0);
    advance(0.5);
    EXPECT_EQ(completes, 1);
    ASSERT_EQ(renderer.calls.size(), 1u); // the glove is gone after 0.75 s: only the body draws
}

TEST_F(SkeletonNodeTest, UnknownAnimationLogsAndKeepsWhatPlays) {
    auto doctor = SkeletonAnimation::createWithFile("doctor38.json", "old.atlas");
    scene->addChild(doctor);
    doctor->setAnimation(1, "wave", true);
    // Capturing starts after the node is made, because loading doctor38.json logs a line of its
    // own about mesh attachments. The two lines counted below come from the two refused calls.
    testsupport::LogCapture log;
    EXPECT_FALSE(doctor->setAnimation(1, "Idle_Eb", true));
    EXPECT_FALSE(doctor->addAnimation(1, "Happy", false, 0));
    const auto lines = log.lines();
    EXPECT_EQ(lines.size(), 2u);
    ASSERT_NE(doctor->getState().getCurrent(1), nullptr);
    EXPECT_EQ(doctor->getState().getCurrent(1)->animation->name, "wave");
}

TEST_F(SkeletonNodeTest, UnreadableFilesGiveAnEmptyNode) {
    // The text stops inside the bones array, so this file can be opened but not parsed. The loop
    // thus covers a missing skeleton, a damaged one and a missing atlas.
    testsupport::writeFile(folder / "broken.json", "{\"skeleton\": {\"spine\": \"3.8.99\"}, \"bones\": [");
    for (auto [json, atlas] : {std::pair{"missing.json", "old.atlas"}, std::pair{"broken.json", "old.atlas"},
                               std::pair{"doctor38.json", "missing.atlas"}}) {
        auto node = SkeletonAnimation::createWithFile(json, atlas);
        // A failed load still gives a node and not null, so callers may add it to a scene without
        // a check. It refuses animations and draws nothing.
        ASSERT_TRUE(node) << json;
        EXPECT_TRUE(node->isEmpty());
        EXPECT_EQ(node->getSkeleton(), nullptr);
        EXPECT_FALSE(node->setAnimation(0, "wave", true));
        scene->addChild(node);
    }
    advance(1);
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(SkeletonNodeTest, UnsupportedAttachmentsAreLoggedOncePerFile) {
    testsupport::LogCapture log;
    // The first call parses the file and logs the skipped meshes. The second gets its data from
    // the cache, does not parse again and so adds no line.
    SkeletonAnimation::createWithFile("doctor38.json", "old.atlas");
    SkeletonAnimation::createWithFile("doctor38.json", "old.atlas");
    EXPECT_EQ(log.count("mesh"), 1);
}

TEST_F(SkeletonNodeTest, MissingPagePictureDrawsNothingButPoses) {
    // Removed before the node is made, so no texture can have been loaded from it yet. Loading
    // needs only the skeleton and the atlas text; the picture matters for drawing, and the bones
    // move without it.
    std::filesystem::remove(folder.path() / "doctor.png");
    auto doctor = SkeletonAnimation::createWithFile("doctor38.json", "old.atlas");
    scene->addChild(doctor);
    doctor->setAnimation(0, "wave", true);
    advance(0.5);
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_NEAR(doctor->findBone("arm")->worldPosition().x, -17.40039, 1e-3);
}

} // namespace
} // namespace engine
