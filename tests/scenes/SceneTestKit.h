#pragma once
// The treatment scenes on a real director with virtual time, reading the generated assets (so that hit
// boxes have the game's sizes); touches are given at a node's place on screen, as a finger would.

#include "tests/screens/ScreenTestKit.h"

#include "engine/director/Transition.h"

#include <string>

namespace scenetest {

class SceneTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const std::string generated = std::string(VELMORA_BINARY_DIR) + "/assets";
        textures.setSearchFolders({assets.path().string(), generated});
        files.setSearchFolders({assets.path(), generated});
    }

    template <class T> T* open(engine::RefPtr<engine::Scene> (*sceneOf)()) {
        show(sceneOf());
        return runningLayer<T>();
    }
    // Opened, then `settle` seconds for the shelf's icons to pop in (the fifth ends at 1.4 s).
    template <class T> T* openShelf(engine::RefPtr<engine::Scene> (*sceneOf)(), double settle = 1.5) {
        T* layer = open<T>(sceneOf);
        advance(settle);
        return layer;
    }

    // Where a node of the running scene stands on screen (design points).
    static engine::Vec2 onScreen(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A layer-space point of `layer` on screen.
    static engine::Vec2 onScreen(const engine::Node* layer, engine::Vec2 point) {
        return layer->convertToWorldSpace(point);
    }

    // Down at `from`, `steps` moves to `to`, one a frame, and up there.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 30) {
        touchBegan(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touchMoved(from + (to - from) * t);
            frames(1);
        }
        touchEnded(to);
    }

    // The icon pulse (and any other animation) runs on the node.
    static bool pulsing(const engine::Node* node) { return node->getNumberOfRunningActions() > 0; }

    engine::TransitionScene* transition() const {
        return dynamic_cast<engine::TransitionScene*>(director.getRunningScene());
    }
};

} // namespace scenetest
