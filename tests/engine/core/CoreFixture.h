/*
 * Lets a test play out engine time by hand, with no window or real clock. SetUp makes the test's
 * director current, sizes it and starts the scene; the test then steps the main loop or sends
 * touches, and can search the log lines caught meanwhile.
 */
#pragma once
// A director per test with a 768 × 1024 exact-fit design space, a running scene, and virtual time.

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previousSink_ = setLogSink([this](const std::string& line) { logLines.push_back(line); });
        setLogToStderr(false);
        Director::setCurrent(&director);
        director.setFrameSize(768, 1024);
        director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        scene = Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        setLogToStderr(true);
        setLogSink(previousSink_);
    }

    // n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director.mainLoop(1.0 / 60);
    }
    // Rounds to the nearest whole frame: 0.55 s gives 33.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    bool logged(const std::string& part) const {
        for (auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Touch helpers in design points (converted to view pixels).
    void touchBegan(int id, Vec2 p) { director.handleTouchBegan(id, director.convertToUI(p)); }
    void touchMoved(int id, Vec2 p) { director.handleTouchMoved(id, director.convertToUI(p)); }
    void touchEnded(int id, Vec2 p) { director.handleTouchEnded(id, director.convertToUI(p)); }

    // Members are destroyed in reverse order, so the scene pointer lets go while the director
    // still exists.
    Director director;
    RefPtr<Scene> scene;
    std::vector<std::string> logLines;

private:
    LogSink previousSink_;
};

} // namespace engine::test
