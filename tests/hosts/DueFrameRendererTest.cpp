// The headless host's renderer that draws the output only for screenshots.

#include "hosts/common/DueFrameRenderer.h"

#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Color4B;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
// Two triangles that share the 0-2 diagonal, indexing the corners in the order solid() lists them.
constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};

// A solid quad over (x0, y0)..(x1, y1).
std::array<engine::Vertex, 4> solid(float x0, float y0, float x1, float y1, Color4B c) {
    return {engine::Vertex{{x0, y0}, {0, 0}, c}, engine::Vertex{{x1, y0}, {1, 0}, c},
            engine::Vertex{{x1, y1}, {1, 1}, c}, engine::Vertex{{x0, y1}, {0, 1}, c}};
}

class DueFrames : public ::testing::Test {
protected:
    void SetUp() override {
        // At 8 x 8 the 4 x 4 square of frame() covers (1, 1) and leaves (6, 6) to the clear
        // colour, so two pixels tell the draw and the clear apart.
        auto inner = engine::SdlRenderer::createOffscreen(8, 8);
        ASSERT_TRUE(inner);
        gate = std::make_unique<host::DueFrameRenderer>(std::move(inner));
    }
    void frame(Color4B clear, Color4B square) {
        gate->beginFrame(clear);
        gate->drawTriangles(nullptr, solid(0, 0, 4, 4, square), kQuad, engine::BlendFunc::normal());
        gate->endFrame();
    }
    Color4B at(int x, int y) {
        auto img = gate->readPixels();
        // The fallback equals none of the three colours above, so a failed read cannot pass for an
        // expected one.
        return img ? img->pixel(x, y) : Color4B{1, 2, 3, 4};
    }
    std::unique_ptr<host::DueFrameRenderer> gate;
};

TEST_F(DueFrames, TheOutputIsDrawnOnlyWhileAPictureIsDue) {
    EXPECT_FALSE(gate->drawing());
    EXPECT_TRUE(gate->showsPixels()); // pictures are decoded, not only sized
    gate->setDrawing(true);
    frame(kRed, kGreen);
    EXPECT_EQ(at(1, 1), kGreen);
    EXPECT_EQ(at(6, 6), kRed);
    gate->setDrawing(false);
    // Neither this frame nor the bare clear may reach the output: both pixels must still show the
    // picture from before.
    frame(kBlue, kBlue);
    gate->clear(kBlue);
    EXPECT_EQ(at(1, 1), kGreen);
    EXPECT_EQ(at(6, 6), kRed);
    gate->setDrawing(true);
    // The colours differ from the first picture at both pixels, so neither check can pass on
    // leftovers.
    frame(kBlue, kRed);
    EXPECT_EQ(at(1, 1), kRed);
    EXPECT_EQ(at(6, 6), kBlue);
}

TEST_F(DueFrames, DrawingIntoATextureAlwaysHappens) {
    // The texture starts at 0 x 0; makeTarget gives it the 8 x 8 storage that is drawn into and
    // read back.
    auto texture = engine::makeRef<engine::Texture>("share", 0, 0);
    ASSERT_TRUE(gate->makeTarget(*texture, 8, 8));
    ASSERT_TRUE(gate->setTarget(texture.get()));
    // setDrawing is not called in this test, so the gate is still shut and these draws land
    // because a texture is the target.
    gate->clear(kBlue);
    gate->drawTriangles(nullptr, solid(0, 0, 4, 4, kGreen), kQuad, engine::BlendFunc::normal());
    EXPECT_EQ(at(1, 1), kGreen);
    EXPECT_EQ(at(6, 6), kBlue);
    ASSERT_TRUE(gate->setTarget(nullptr));
    // Back on the output, nothing is drawn again until a picture is due.
    gate->drawTriangles(nullptr, solid(0, 0, 8, 8, kRed), kQuad, engine::BlendFunc::normal());
    EXPECT_FALSE(at(6, 6) == kRed);
    // A target refused leaves drawing where it was.
    auto foreign = engine::makeRef<engine::Texture>("never made", 4, 4);
    // This texture did not go through makeTarget, so it is refused; the output stays the target
    // and the clear below is dropped.
    EXPECT_FALSE(gate->setTarget(foreign.get()));
    gate->clear(kRed);
    EXPECT_FALSE(at(6, 6) == kRed);
}

} // namespace
