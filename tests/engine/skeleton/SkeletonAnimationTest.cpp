#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct DrawCall {
    const Texture* texture;
    std::vector<Vertex> vertices;
    size_t indexCount;
    BlendFunc blend;
};

class RecordingRenderer : public Renderer {
public:
    Size outputSize() const override { return {200, 200}; }
    void beginFrame(Color4B) override { calls.clear(); }
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendFunc blend) override {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, indices.size(), blend});
    }
    void endFrame() override {}
    std::vector<DrawCall> calls; // of the last frame
};

// Files in a temporary asset folder read through the texture cache's search path, a fresh data
// cache, and a director on virtual time drawing into a recording renderer.
class SkeletonNodeTest : public ::testing::Test {
protected:
    SkeletonNodeTest() {
        for (const char* f : {"doctor38.json", "doctor4x.json", "old.atlas", "new.atlas"})
            files.copyFixture(f);
        for (const char* page : {"doctor.png", "doctor2.png"}) {
            Image image(page[6] == '2' ? 32 : 64, page[6] == '2' ? 32 : 64);
            EXPECT_TRUE(image.savePng((files.path() / page).string()));
        }
        Director::setCurrent(&director);
        director.setFrameSize(200, 200);
        director.setRenderer(&renderer);
        TextureCache::setCurrent(&textures);
        textures.setSearchFolders({files.path().string()});
        SkeletonDataCache::setCurrent(&cache);
        scene = Scene::create();
        director.runWithScene(scene);
        director.mainLoop(0);
    }
    ~SkeletonNodeTest() override {
        SkeletonDataCache::setCurrent(nullptr);
        TextureCache::setCurrent(nullptr);
        Director::setCurrent(nullptr);
    }
    void advance(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 8 + 0.5); i < n; ++i)
            director.mainLoop(0.125);
    }

    test::TempFolder files;
    RecordingRenderer renderer;
    Director director;
    TextureCache textures{&renderer};
    SkeletonDataCache cache;
    RefPtr<Scene> scene;
};

TEST_F(SkeletonNodeTest, TwoNodesFromTheSameFilesShareTheData) {
    auto doctor = SkeletonAnimation::createWithFile("doctor38.json", "old.atlas", 1);
    auto again = SkeletonAnimation::createWithFile("doctor38.json", "old.atlas", 0.5f);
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
    const DrawCall& body = renderer.calls[0];
    ASSERT_NE(body.texture, nullptr);
    EXPECT_EQ(body.texture->name(), (files.path() / "doctor.png").string()); // the page beside the atlas
    EXPECT_EQ(body.blend, BlendFunc::normal());
    EXPECT_EQ(body.indexCount, 6u);
    // Torso: 40 × 20 at x 5 on the hip (10, 20) turned 90°: its lower-left corner (−15, −10) lands at
    // (20, 5) in the skeleton, (120, 105) in design space, pixel (120, 95).
    EXPECT_NEAR(body.vertices[0].pos.x, 120, 1e-3);
    EXPECT_NEAR(body.vertices[0].pos.y, 95, 1e-3);
    EXPECT_NEAR(body.vertices[2].pos.x, 100, 1e-3); // upper-right (25, 10) → (0, 45) → (100, 145)
    EXPECT_NEAR(body.vertices[2].pos.y, 55, 1e-3);
    EXPECT_FLOAT_EQ(body.vertices[0].uv.x, 2 / 64.0f);
    EXPECT_FLOAT_EQ(body.vertices[0].uv.y, 22 / 64.0f);
    EXPECT_EQ(body.vertices[0].color, (Color4B{255, 255, 255, 255}));

    const DrawCall& hand = renderer.calls[1];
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
    EXPECT_EQ(renderer.calls[0].blend, (BlendFunc{gl::ONE, gl::ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(renderer.calls[1].blend, (BlendFunc{gl::ONE, gl::ONE}));
    EXPECT_EQ(renderer.calls[1].vertices[0].color, (Color4B{128, 64, 0, 128})); // colour times alpha
}

TEST_F(SkeletonNodeTest, AnimatesOnVirtualTime) {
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
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(doctor->setAnimation(1, "Idle_Eb", true));
    EXPECT_FALSE(doctor->addAnimation(1, "Happy", false, 0));
    setLogSink(previous);
    EXPECT_EQ(lines.size(), 2u);
    ASSERT_NE(doctor->getState().getCurrent(1), nullptr);
    EXPECT_EQ(doctor->getState().getCurrent(1)->animation->name, "wave");
}

TEST_F(SkeletonNodeTest, UnreadableFilesGiveAnEmptyNode) {
    files.write("broken.json", "{\"skeleton\": {\"spine\": \"3.8.99\"}, \"bones\": [");
    for (auto [json, atlas] : {std::pair{"missing.json", "old.atlas"}, std::pair{"broken.json", "old.atlas"},
                               std::pair{"doctor38.json", "missing.atlas"}}) {
        auto node = SkeletonAnimation::createWithFile(json, atlas);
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
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& l) { lines.push_back(l); });
    SkeletonAnimation::createWithFile("doctor38.json", "old.atlas");
    SkeletonAnimation::createWithFile("doctor38.json", "old.atlas");
    setLogSink(previous);
    size_t meshLines = 0;
    for (const auto& l : lines)
        meshLines += l.find("mesh") != std::string::npos;
    EXPECT_EQ(meshLines, 1u);
}

TEST_F(SkeletonNodeTest, MissingPagePictureDrawsNothingButPoses) {
    std::filesystem::remove(files.path() / "doctor.png");
    auto doctor = SkeletonAnimation::createWithFile("doctor38.json", "old.atlas");
    scene->addChild(doctor);
    doctor->setAnimation(0, "wave", true);
    advance(0.5);
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_NEAR(doctor->findBone("arm")->worldPosition().x, -17.40039, 1e-3);
}

} // namespace
} // namespace engine
