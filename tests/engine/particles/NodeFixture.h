#pragma once
// A director on virtual time drawing into a renderer that records its calls, and a texture cache
// reading from a temporary folder.

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace engine::test {

struct DrawCall {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BlendFunc blend;
};

class RecordingRenderer : public Renderer {
public:
    Size outputSize() const override { return {200, 200}; }
    void beginFrame(Color4B) override { calls.clear(); }
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendFunc blend) override {
        calls.push_back(
            {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, blend});
    }
    void endFrame() override {}
    std::vector<DrawCall> calls; // of the last frame
};

class LogLines {
public:
    LogLines() {
        previous_ = setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogLines() { setLogSink(previous_); }
    size_t count(const std::string& needle) const {
        size_t n = 0;
        for (const auto& l : lines)
            n += l.find(needle) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    LogSink previous_;
};

class NodeFixture : public ::testing::Test {
protected:
    NodeFixture() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("velmora-fx-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        Director::setCurrent(&director);
        director.setFrameSize(200, 200);
        director.setRenderer(&renderer);
        TextureCache::setCurrent(&textures);
        textures.setSearchFolders({dir.string()});
        scene = Scene::create();
        director.runWithScene(scene);
        director.mainLoop(0);
    }
    ~NodeFixture() override {
        TextureCache::setCurrent(nullptr);
        Director::setCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    void writePicture(const std::string& name, int w, int h) {
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, {255, 255, 255, 255});
        ASSERT_TRUE(image.savePng((dir / name).string()));
    }
    std::string readBytes(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Steps of 1/8 s: exact in binary and in the director's microsecond clock.
    void advance(int steps) {
        for (int i = 0; i < steps; ++i)
            director.mainLoop(0.125);
    }

    std::filesystem::path dir;
    RecordingRenderer renderer;
    Director director;
    TextureCache textures{&renderer};
    RefPtr<Scene> scene;
};

} // namespace engine::test
