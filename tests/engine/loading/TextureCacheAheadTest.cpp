// Pictures loaded ahead by the texture cache's workers, on a renderer that shows pixels (software,
// offscreen) and on one that only sizes them (null): uploads within the budget, misses, pictures
// no longer wanted, bad files, releasing, and shutting down mid-load. A gate job holds the one
// worker where a case needs pictures still on their way.

#include "tests/engine/render/RenderFixtures.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

namespace engine {
namespace {

using namespace engine::testing;

// Checks loading pictures ahead through the texture cache, once on a renderer with real pixels and
// once on one that only knows sizes. Names go in through loadAhead, a worker prepares the files,
// and uploadLoaded or finishLoading turns the results into textures on the calling thread, where
// addImage and find hand them out. Tests that need pictures still on their way first close a gate
// that blocks the only worker. The cache must go before its renderer, and the gate must open
// before anything waits for the worker.
struct RendererKind {
    const char* name;
    bool pixels;
};

void PrintTo(const RendererKind& kind, std::ostream* out) {
    *out << kind.name;
}

class TextureCacheAhead : public ::testing::TestWithParam<RendererKind> {
protected:
    void SetUp() override {
        if (GetParam().pixels) {
            renderer = SdlRenderer::createOffscreen(64, 64);
            ASSERT_TRUE(renderer) << "the offscreen renderer must open";
        } else {
            renderer = std::make_unique<NullRenderer>(Size(64, 64));
        }
        cache = std::make_unique<TextureCache>(renderer.get());
        folder = dir.sub("assets");
        cache->setSearchFolders({folder});
        // Each picture has its own width, 4 to 7, so a texture's size tells which file it came
        // from even without pixels.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(writeSolid(folder + "/p" + std::to_string(i) + ".png", 4 + i, 3, kRed));
        std::ofstream(folder + "/garbage.png") << "no picture in here";
        // Just one worker, so that a single blocked job is enough to hold up all loading.
        cache->startLoadingAhead(1);
    }
    void TearDown() override {
        // Destroying the cache joins its worker, which would never finish while it waits at a
        // closed gate.
        openGate();
        cache.reset(); // textures before their renderer
    }
    // Holds the one worker until openGate().
    void closeGate() {
        // Lets go of an earlier gate first, so the worker is free to reach the new job.
        openGate();
        gate = std::make_unique<std::promise<void>>();
        std::promise<void> entered;
        auto started = entered.get_future();
        cache->workers()->submit([&entered, opened = gate->get_future().share()] {
            entered.set_value();
            opened.wait();
        });
        // Returns only once the worker is inside the job, so nothing queued afterwards can start
        // before openGate().
        started.wait();
    }
    void openGate() {
        // Does nothing without a gate, and clears it after use, because setting a promise twice
        // throws. Tests may therefore open it themselves before TearDown does.
        if (gate) gate->set_value();
        gate.reset();
    }

    TempDir dir;
    std::string folder;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextureCache> cache;
    std::unique_ptr<std::promise<void>> gate;
};

TEST_P(TextureCacheAhead, UploadsWithinTheBudgetAndHandsOutWhatItUploaded) {
    LogCapture logs;
    // Five names but four pictures: the repeated p1 is taken once.
    cache->loadAhead({"p0.png", "p1.png", "p2.png", "p3.png", "p1.png"});
    EXPECT_EQ(cache->onTheirWay(), 4u);
    cache->waitForWorkers();
    // A spent budget still uploads one a frame, so loading always moves on.
    EXPECT_EQ(cache->uploadLoaded(std::chrono::nanoseconds(0)), 1);
    EXPECT_NE(cache->find("p0.png"), nullptr) << "the most urgent first";
    EXPECT_EQ(cache->find("p1.png"), nullptr);
    // Ten seconds is far more than needed, so the three that are left all go up in one call.
    EXPECT_EQ(cache->uploadLoaded(std::chrono::seconds(10)), 3);
    EXPECT_EQ(cache->onTheirWay(), 0u);
    for (int i = 0; i < 4; ++i) {
        auto texture = cache->addImage("p" + std::to_string(i) + ".png");
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->size(), Size(static_cast<float>(4 + i), 3));
        // The null renderer gives textures a size but no handle, and below it likewise counts no
        // decoded bytes.
        EXPECT_EQ(texture->handle() != nullptr, GetParam().pixels);
    }
    EXPECT_EQ(cache->loadCounts().uploadedAhead, 4u);
    EXPECT_EQ(cache->loadCounts().misses, 0u);
    EXPECT_EQ(cache->loadCounts().onDemand, 0u);
    EXPECT_EQ(cache->decodedBytes() > 0, GetParam().pixels);
    EXPECT_TRUE(logs.lines().empty());
    cache->loadAhead({"p0.png"}); // held already: nothing to do
    EXPECT_EQ(cache->onTheirWay(), 0u);
}

TEST_P(TextureCacheAhead, APictureAskedForOnItsWayIsFinishedAtOnceAndCountedAsAMiss) {
    LogCapture logs;
    closeGate();
    cache->loadAhead({"p0.png", "p1.png"});
    // The worker is held, so the cache has to finish p1 on this thread; waiting for the worker
    // here would never end.
    auto texture = cache->addImage("p1.png");
    ASSERT_TRUE(texture) << "never shown missing";
    EXPECT_EQ(texture->size(), Size(5, 3));
    EXPECT_EQ(cache->loadCounts().misses, 1u);
    EXPECT_EQ(logs.count("\"p1.png\" was not ready ahead"), 1);
    // Never named ahead, so it counts as loaded on demand and not as a miss.
    auto unnamed = cache->addImage("p2.png");
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(cache->loadCounts().onDemandNames, std::vector<std::string>{"p2.png"});
    openGate();
    cache->finishLoading();
    EXPECT_NE(cache->find("p0.png"), nullptr);
    // The job for p1 may still run once the gate opens, but it must not replace the texture
    // already handed out.
    EXPECT_EQ(cache->addImage("p1.png"), texture);
}

TEST_P(TextureCacheAhead, PicturesNoLongerWantedAreNeverUploaded) {
    closeGate();
    cache->loadAhead({"p0.png", "p1.png", "p2.png"});
    // The screen they were for is gone before they were done; the next one wants p2 and p3.
    cache->loadAhead({"p2.png", "p3.png"});
    // The second list replaces the first: p0 and p1 are dropped, p2 is carried over and p3 is new.
    EXPECT_EQ(cache->onTheirWay(), 2u);
    openGate();
    cache->finishLoading();
    EXPECT_EQ(cache->find("p0.png"), nullptr);
    EXPECT_EQ(cache->find("p1.png"), nullptr);
    EXPECT_NE(cache->find("p2.png"), nullptr);
    EXPECT_NE(cache->find("p3.png"), nullptr);
    // A new renderer drops what was prepared for the old one.
    closeGate();
    cache->loadAhead({"p0.png"});
    // Even the same renderer set again counts as new, so what is on its way is dropped.
    cache->setRenderer(renderer.get());
    EXPECT_EQ(cache->onTheirWay(), 0u);
}

TEST_P(TextureCacheAhead, BadFilesLogTheirOneLineWhenAskedForAsWithoutLoadingAhead) {
    LogCapture logs;
    cache->loadAhead({"garbage.png", "nowhere.png", "p0.png"});
    cache->finishLoading();
    EXPECT_NE(cache->find("p0.png"), nullptr);
    EXPECT_EQ(cache->onTheirWay(), 0u) << "the failed ones wait for the game, not for an upload";
    EXPECT_TRUE(logs.lines().empty()) << "nothing asked for them yet";
    // Asking again each frame, as a game would, still gives one line per file: two lines for six
    // requests.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(cache->addImage("garbage.png"), nullptr);
        EXPECT_EQ(cache->addImage("nowhere.png"), nullptr);
    }
    EXPECT_EQ(logs.count("cannot read picture \"garbage.png\""), 1);
    EXPECT_EQ(logs.count("picture \"nowhere.png\" not found"), 1);
    EXPECT_EQ(logs.lines().size(), 2u);
    // Failed files count neither as ready nor as loaded on demand.
    EXPECT_EQ(cache->loadCounts().onDemand, 0u);
}

TEST_P(TextureCacheAhead, ReleasingKeepsWhatIsInUseOrWanted) {
    cache->loadAhead({"p0.png", "p1.png", "p2.png"});
    cache->finishLoading();
    auto inUse = cache->addImage("p0.png");
    // The list names what is still wanted. p0 stays because the test holds it and p1 because it is
    // listed, so only p2 goes.
    EXPECT_EQ(cache->releaseUnused({"p1.png"}), 1u);
    EXPECT_EQ(cache->find("p0.png"), inUse);
    EXPECT_NE(cache->find("p1.png"), nullptr);
    EXPECT_EQ(cache->find("p2.png"), nullptr);
    inUse = nullptr;
    // With the reference dropped and nothing listed, p0 and p1 go too, and the byte count returns
    // to zero.
    EXPECT_EQ(cache->releaseUnused({}), 2u);
    EXPECT_EQ(cache->decodedBytes(), 0u);
}

TEST_P(TextureCacheAhead, ShuttingDownMidLoadJoinsTheWorkersAndUploadsNothing) {
    closeGate();
    cache->loadAhead({"p0.png", "p1.png", "p2.png", "p3.png"});
    // The reset below blocks until the worker ends, so another thread has to open the gate. Either
    // may come first.
    std::thread opener([this] { openGate(); });
    cache.reset();
    // The thread uses the fixture's gate, so it has to end before TearDown looks at it.
    opener.join();
}

// A new drawing surface: the pictures are decoded again on the worker, more of them than it takes
// ahead of the uploads, and each texture gets its own file's picture back (a damaged one fails
// alone, keeping its size).
TEST_P(TextureCacheAhead, ReloadingForANewSurfaceGivesEachTextureItsOwnPicture) {
    std::vector<RefPtr<Texture>> held;
    // A separate colour for each file, so a picture given to the wrong texture shows; with i up to
    // 8 the values stay within 0 to 250.
    auto colourOf = [](int i) {
        return Color4B(static_cast<uint8_t>(20 * i), 200, static_cast<uint8_t>(250 - 20 * i), 255);
    };
    for (int i = 0; i < 9; ++i) {
        const std::string name = "c" + std::to_string(i) + ".png";
        ASSERT_TRUE(writeSolid(folder + "/" + name, 2 + i, 3, colourOf(i)));
        held.push_back(cache->addImage(name));
        ASSERT_TRUE(held.back());
    }
    std::unique_ptr<Renderer> next = GetParam().pixels
                                         ? std::unique_ptr<Renderer>(SdlRenderer::createOffscreen(4, 4))
                                         : std::make_unique<NullRenderer>(Size(4, 4));
    ASSERT_TRUE(next);
    cache->setRenderer(next.get());
    // Damaged only after it was loaded, so the texture exists and just its reload can fail.
    std::ofstream(folder + "/c4.png", std::ios::trunc) << "damaged while in the background";
    LogCapture logs;
    EXPECT_EQ(cache->reloadAll(), 1);
    EXPECT_EQ(logs.count("cannot reload picture \"c4.png\""), 1);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const RefPtr<Texture>& texture = held[static_cast<size_t>(i)];
        EXPECT_EQ(cache->find("c" + std::to_string(i) + ".png"), texture);
        EXPECT_EQ(texture->size(), Size(2.0f + i, 3));
        // Sizes are checked for all nine, the damaged one included; colours only where there are
        // pixels to read.
        if (!GetParam().pixels || i == 4) continue;
        ASSERT_NE(texture->native(), nullptr);
        auto pixels = frameShowing(*next, texture.get(), 4, 4);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->pixel(2, 2), colourOf(i));
    }
    EXPECT_EQ(held[4]->native(), nullptr);
    // The new renderer is local and ends with this function, before TearDown, so the textures and
    // the cache have to be let go here.
    held.clear();
    cache.reset(); // textures before their renderer
    renderer.reset();
}

INSTANTIATE_TEST_SUITE_P(Renderers, TextureCacheAhead,
                         ::testing::Values(RendererKind{"software", true}, RendererKind{"null", false}),
                         [](const ::testing::TestParamInfo<RendererKind>& kind) { return kind.param.name; });

// startLoadingAhead is never called here, so loadAhead queues nothing and the picture is loaded
// when asked for, counted as on demand.
TEST(TextureCacheOnDemand, LoadingAheadIsOffUntilStarted) {
    TempDir dir;
    NullRenderer null{{8, 8}};
    TextureCache cache(&null);
    cache.setSearchFolders({dir.sub("assets")});
    ASSERT_TRUE(writeSolid(dir.file("assets/a.png"), 2, 2, kRed));
    cache.loadAhead({"a.png"});
    EXPECT_FALSE(cache.loadsAhead());
    EXPECT_EQ(cache.onTheirWay(), 0u);
    EXPECT_EQ(cache.uploadLoaded(std::chrono::seconds(1)), 0);
    ASSERT_TRUE(cache.addImage("a.png"));
    EXPECT_EQ(cache.loadCounts().onDemandNames, std::vector<std::string>{"a.png"});
}

} // namespace
} // namespace engine
