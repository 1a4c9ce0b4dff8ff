#pragma once
// A director on virtual time drawing into a renderer that records its calls, over a running scene,
// and a texture cache reading a temporary folder; all installed as current while it lives.

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempFiles.h"

#include <span>
#include <vector>

namespace testsupport {

struct DrawCall {
    const engine::Texture* texture;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    engine::BlendFunc blend;
};

class RecordingRenderer : public engine::Renderer {
public:
    engine::Size outputSize() const override { return {200, 200}; }
    void beginFrame(engine::Color4B) override { calls.clear(); }
    void drawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices, engine::BlendFunc blend) override {
        calls.push_back(
            {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, blend});
    }
    void endFrame() override {}
    std::vector<DrawCall> calls; // of the last frame
};

class RecordingStage {
public:
    RecordingStage() {
        engine::Director::setCurrent(&director);
        director.setFrameSize(200, 200);
        director.setRenderer(&renderer);
        engine::TextureCache::setCurrent(&textures);
        textures.setSearchFolders({folder.path().string()});
        scene = engine::Scene::create();
        director.runWithScene(scene);
        director.mainLoop(0);
    }
    ~RecordingStage() {
        engine::TextureCache::setCurrent(nullptr);
        engine::Director::setCurrent(nullptr);
    }
    RecordingStage(const RecordingStage&) = delete;
    RecordingStage& operator=(const RecordingStage&) = delete;

    // Steps of 1/8 s: exact in binary and in the director's microsecond clock.
    void advanceSteps(int steps) {
        for (int i = 0; i < steps; ++i)
            director.mainLoop(0.125);
    }

    TempFolder folder;
    RecordingRenderer renderer;
    engine::Director director;
    engine::TextureCache textures{&renderer};
    engine::RefPtr<engine::Scene> scene;
};

} // namespace testsupport
