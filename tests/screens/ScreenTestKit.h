#pragma once
// The front-end screens on a real director with virtual time and the recording backends (the
// component kit), plus pictures of known sizes for the hit boxes, tiny skeletons for the title's
// characters, and helpers to show a screen and find the running one.

#include "tests/components/ComponentTestKit.h"

#include "engine/director/Transition.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "shared/SceneName.h"
#include "tests/support/NamedCases.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace screentest {

// Picture sizes in pixels (= design points at scale 1).
inline constexpr int kButtonSide = 100;
inline constexpr int kTitleWidth = 400, kTitleHeight = 150;

// A screen's case per device class: the tablet or a 16:9 phone.
struct DeviceCase {
    const char* name;
    bool iphone5;
};
inline void PrintTo(const DeviceCase& row, std::ostream* out) {
    *out << row.name;
}

// A node's content box on screen (design points).
inline engine::Rect worldBox(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    return node.nodeToWorldTransform().apply(engine::Rect(0, 0, s.width, s.height));
}

class ScreenTest : public comptest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        engine::SkeletonDataCache::setCurrent(&skeletons);
        using comptest::writePicture;
        const auto& dir = assets.path();
        for (const char* name : {"MainScreen_play.png", "setting_sound-on.png", "setting_sound-off.png",
                                 "setting_vocal-on.png", "setting_vocal-off.png", "level_btn_1.png",
                                 "level_btn_2.png", "level_btn_3.png", "level_btn_4.png", "level_back.png"})
            writePicture(dir, name, kButtonSide, kButtonSide);
        writePicture(dir, "MainScreen_title.png", kTitleWidth, kTitleHeight);
        writePicture(dir, "pixel.png", 4, 4);
        writeSkeleton("Dr");
        writeSkeleton("CHARACTER");
    }
    void TearDown() override {
        ComponentTest::TearDown();
        engine::SkeletonDataCache::setCurrent(nullptr);
    }

    // Replaces whatever runs (at once: the call comes from outside the engine's dispatch).
    void show(const engine::RefPtr<engine::Scene>& next) {
        director.replaceScene(next);
        director.mainLoop(0);
    }
    std::string running() const { return runningSceneName(); }
    template <class T> T* runningLayer() const {
        engine::Scene* s = director.getRunningScene();
        if (s == nullptr || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front().get());
    }
    void back() { director.handleKeyBackClicked(); }
    // Whether the running scene is the game's one-second round fade into the scene called `next`.
    ::testing::AssertionResult roundFadeInto(const std::string& next) const {
        auto* fade = dynamic_cast<engine::TransitionRoundFade*>(director.getRunningScene());
        if (fade == nullptr) return ::testing::AssertionFailure() << "no round fade is running";
        if (std::fabs(fade->getDuration() - 1.0f) > 1e-6f)
            return ::testing::AssertionFailure() << "the fade lasts " << fade->getDuration() << " s";
        if (sceneName(fade->getInScene()) != next)
            return ::testing::AssertionFailure() << "the fade leads to " << sceneName(fade->getInScene());
        return ::testing::AssertionSuccess();
    }
    int effectCount(const std::string& file) const { return played(file); }
    int audioOps(engine::AudioOp op) const {
        int n = 0;
        for (const auto& c : audio.calls())
            if (c.op == op) ++n;
        return n;
    }

    // The first music play of the recording (its end if none).
    std::vector<engine::AudioCall>::const_iterator firstMusicPlay() const {
        const auto& calls = audio.calls();
        return std::find_if(calls.begin(), calls.end(),
                            [](const engine::AudioCall& c) { return c.op == engine::AudioOp::MusicPlay; });
    }

    engine::SkeletonDataCache skeletons;

private:
    // A one-bone skeleton with every animation the title asks for (0.25 s each, 0.5 s for the
    // looping idle), drawn from a one-region atlas.
    void writeSkeleton(const std::string& name) {
        std::ofstream(assets.path() / (name + ".atlas")) << "\npixel.png\nsize: 4,4\nformat: RGBA8888\n"
                                                            "filter: Linear,Linear\nrepeat: none\nbody\n"
                                                            "  rotate: false\n  xy: 0, 0\n  size: 4, 4\n"
                                                            "  orig: 4, 4\n  offset: 0, 0\n  index: -1\n";
        std::string animations;
        for (const char* anim : {"Happy", "Happy_Eb", "Idle", "Idle_Eb", "Look_Left", "Look_Right"}) {
            const std::string end = std::string(anim) == "Idle_Eb" ? "0.5" : "0.25";
            if (!animations.empty()) animations += ",";
            animations += "\"" + std::string(anim) +
                          "\":{\"bones\":{\"root\":{\"rotate\":[{\"time\":0,\"angle\":0},"
                          "{\"time\":" +
                          end + ",\"angle\":5}]}}}";
        }
        std::ofstream(assets.path() / (name + ".json"))
            << "{\"skeleton\":{\"spine\":\"3.8.99\"},\"bones\":[{\"name\":\"root\"}],"
               "\"slots\":[{\"name\":\"body\",\"bone\":\"root\",\"attachment\":\"body\"}],"
               "\"skins\":[{\"name\":\"default\",\"attachments\":{\"body\":{\"body\":{\"width\":4,\"height\":"
               "4}}}}],"
               "\"animations\":{"
            << animations << "}}";
    }
};

} // namespace screentest
