/*
 * Sets up a running scene before a test and takes it down afterwards, with the engine's current
 * objects pointing at members of the fixture. Touch helpers feed the director, time moves only
 * when a helper calls mainLoop, and results are read back from `audio` and `host`. Pictures
 * written into `assets` are found by both the texture cache and the file utilities, because SetUp
 * gives them that folder to search. A derived fixture with its own SetUp has to run this one
 * before it uses the scene.
 */
#pragma once
// A real director on virtual time with the recording backends, for the component tests: touches in
// design points, time in frames or exact steps, and records of what was played and called on the
// host.

#include "engine/audio/RecordingAudio.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "shared/GameState.h"
#include "shared/HostShell.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace comptest {

struct HostCall {
    std::string className, method, signature;
    std::optional<std::string> argument;
    // Stays empty for callStatic, so a test can tell a call without a flag from one that passed
    // false.
    std::optional<bool> flag = std::nullopt;
};

// Stores the calls in order and does nothing else, so a component's requests to the host have no
// effect beyond the record.
class RecordingHost : public HostShell {
public:
    void callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override {
        calls.push_back({className, method, signature, argument});
    }
    void callStaticWithFlag(const std::string& className, const std::string& method,
                            const std::string& signature, const std::string& text, bool flag) override {
        calls.push_back({className, method, signature, text, flag});
    }
    // Compares the method name alone; calls to methods of the same name on different classes are
    // counted together.
    int count(const std::string& method) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const HostCall& c) { return c.method == method; }));
    }
    std::vector<HostCall> calls;
};

// Writes a solid picture of the given size into `folder` (for sizes and hit boxes).
inline void writePicture(const std::filesystem::path& folder, const std::string& name, int w, int h,
                         engine::Color4B colour = {200, 100, 50, 255}) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colour);
    // A failed save ends only this helper, not the calling test, which carries on with the failure
    // recorded. ASSERT macros also require the function to return void.
    ASSERT_TRUE(image.savePng((folder / name).string()));
}

class ComponentTest : public ::testing::Test {
protected:
    explicit ComponentTest(engine::Size window = {768, 1024}) : window_(window) {}

    // The current objects are set before the scene is created and run, so code reached from there
    // finds the recording backends. The fixed seed makes random choices repeat from run to run.
    void SetUp() override {
        resetGameState();
        // Stays at the design size even when a derived fixture passes another window.
        My_ScreenSize = {768, 1024};
        engine::seedRandom(1);
        director.setFrameSize(window_.width, window_.height);
        director.setDesignResolutionSize(window_.width, window_.height, engine::ResolutionPolicy::ExactFit);
        engine::Director::setCurrent(&director);
        engine::AudioEngine::setCurrent(&audio);
        textures.setSearchFolders({assets.path().string()});
        engine::TextureCache::setCurrent(&textures);
        files.setSearchFolders({assets.path()});
        files.setWritableFolder(writable.path());
        engine::FileUtils::setCurrent(&files);
        HostShell::setCurrent(&host);
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }

    void TearDown() override {
        director.end();
        // Gives the director one zero-length loop after end() while the backends are still
        // current; only then are the pointers cleared, since they refer to members that die with
        // the fixture.
        director.mainLoop(0);
        scene.reset();
        HostShell::setCurrent(nullptr);
        engine::FileUtils::setCurrent(nullptr);
        engine::TextureCache::setCurrent(nullptr);
        engine::AudioEngine::setCurrent(nullptr);
        engine::Director::setCurrent(nullptr);
        resetGameState();
    }

    // Design point → view pixel (exact fit with frame = design size: only y flips).
    engine::Vec2 view(engine::Vec2 design) const { return {design.x, window_.height - design.y}; }
    void touchBegan(engine::Vec2 p, int id = 1) { director.handleTouchBegan(id, view(p)); }
    void touchMoved(engine::Vec2 p, int id = 1) { director.handleTouchMoved(id, view(p)); }
    void touchEnded(engine::Vec2 p, int id = 1) { director.handleTouchEnded(id, view(p)); }
    // No frame runs between the two events, so no virtual time passes during a tap.
    void tap(engine::Vec2 p) {
        touchBegan(p);
        touchEnded(p);
    }

    // Frames of 1/60 s covering `seconds`.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            director.mainLoop(1.0 / 60);
    }
    // Rounds to the nearest whole frame: 0.51 s is 30.6 frames and runs 31, while 0.005 s runs
    // none. Use step when the exact time matters.
    void advance(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
    // One frame of exactly `seconds`.
    void step(double seconds) { director.mainLoop(seconds); }

    // Effects played, by file name, in order.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : audio.calls())
            if (c.op == engine::AudioOp::EffectPlay) out.push_back(c.file);
        return out;
    }
    int played(const std::string& file) const {
        const auto all = effectsPlayed();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }

    engine::Size window_;
    testsupport::TempFolder assets;
    testsupport::TempFolder writable;
    engine::Director director;
    engine::RecordingAudio audio;
    engine::TextureCache textures;
    engine::FileUtils files;
    RecordingHost host;
    // Declared last and so destroyed first, while the director and caches still exist.
    engine::RefPtr<engine::Scene> scene;
};

} // namespace comptest
