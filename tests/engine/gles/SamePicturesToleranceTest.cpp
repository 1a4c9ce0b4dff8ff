// The tolerance GLES pictures are held to against the software renderer's (tools/picturediff): a
// scene of pictures at fractions of a pixel, scaled and turned, a clipped bar and an additive glow
// matches when drawn right, and fails when drawn wrong the ways a renderer goes wrong.

#include "../render/RenderFixtures.h"

#include "engine/render/ProgressTimer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/gles/GlesRenderer.h"
#include "hosts/egl/EglContext.h"
#include "tests/support/NamedCases.h"
#include "tools/picturediff/PictureDiff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace engine {
namespace {

using testing::paintedImage;

// Checks that the picture comparison accepts a correct GLES rendering and rejects a spoiled one.
// drawScene() uploads the Art to a renderer, builds a node tree, draws it and reads it back. The
// software renderer draws the reference without a fault, and the GLES renderer draws the same
// scene with the fault of the case. WrongBlend stands between the tree and the real renderer to
// spoil the blend, while the other faults change the scene or the image read back. A case passes
// when the comparison's verdict equals the one it expects.
constexpr int kWidth = 256, kHeight = 320;

// Passes drawing on with one blend swapped for another: a backend that maps a factor pair wrong.
class WrongBlend final : public Renderer {
public:
    // Keeps a reference to the real renderer, which must outlive this object.
    WrongBlend(Renderer& inner, BlendFunc from, BlendFunc to) : inner_(inner), from_(from), to_(to) {}
    Size outputSize() const override { return inner_.outputSize(); }
    void beginFrame(Color4B c) override { inner_.beginFrame(c); }
    void drawTriangles(const Texture* t, std::span<const Vertex> v, std::span<const int> i,
                       BlendFunc b) override {
        // Both factors have to match for the swap; other pairs pass through unchanged.
        inner_.drawTriangles(t, v, i, b == from_ ? to_ : b);
    }
    void endFrame() override { inner_.endFrame(); }

private:
    Renderer& inner_;
    BlendFunc from_, to_;
};

// Art with soft and hard edges, thin lines and smooth parts, as the game's pictures have.
struct Art {
    // The gradients stay within a byte: red ends at 90 + 319/4 = 169 and green at 150 + 255/8 =
    // 181.
    Image sky = paintedImage(kWidth, kHeight, [](int x, int y) {
        return Color4B{static_cast<uint8_t>(90 + y / 4), static_cast<uint8_t>(150 + x / 8), 230, 255};
    });
    // A disc around the middle of the 48 pixel square, with a hard edge at radius 23 and an
    // outline from 20 to 23. The corners are fully transparent.
    Image badge = paintedImage(48, 48, [](int x, int y) {
        const float d = std::hypot(x - 23.5f, y - 23.5f);
        if (d > 23) return Color4B{0, 0, 0, 0};
        if (d > 20) return Color4B{40, 20, 60, 255}; // outline
        return Color4B{static_cast<uint8_t>(240 - y * 2), 90, static_cast<uint8_t>(120 + x), 255};
    });
    Image bar = paintedImage(160, 20, [](int x, int y) {
        const bool rim = y < 2 || y >= 18 || x < 2 || x >= 158;
        return rim ? Color4B{30, 30, 30, 255} : Color4B{static_cast<uint8_t>(60 + x), 200, 80, 255};
    });
    // Alpha falls with the square of the distance left to the rim: halfway out it is 255 * 0.5 *
    // 0.5, about 63, and from radius 32 on it is 0, so the square's border does not show.
    Image glow = paintedImage(64, 64, [](int x, int y) {
        const float d = std::hypot(x - 31.5f, y - 31.5f) / 32;
        return Color4B{255, 210, 120, static_cast<uint8_t>(d >= 1 ? 0 : 255 * (1 - d) * (1 - d))};
    });
};

// The flags spoil different stages: unclippedBar the scene, wrongBlend the draw calls,
// flipReadBack the finished image. With the defaults the scene is drawn correctly.
struct Fault {
    bool flipReadBack = false;
    bool unclippedBar = false;
    bool wrongBlend = false;
};

// The scene drawn by `r` (pictures uploaded to it), read back.
Image drawScene(Renderer& r, const Art& art, Fault fault = {}) {
    // Pictures belong to the renderer they were uploaded to, so they are made anew for each call.
    // The references end with the function, while r is still alive.
    std::vector<RefPtr<Texture>> held;
    auto texture = [&](const Image& img) {
        auto t = makeRef<Texture>("art", 0, 0);
        EXPECT_TRUE(r.upload(*t, img));
        held.push_back(t);
        return t;
    };
    auto root = Node::create();
    auto sky = Sprite::createWithTexture(texture(art.sky));
    sky->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    root->addChild(sky);
    const auto badgeTexture = texture(art.badge);
    // The first badge stands on whole pixels at its own size, the second is half a pixel off both
    // ways, and the others add scaling and rotation, where two renderers' sampling is most likely
    // to differ slightly.
    const struct {
        Vec2 at;
        float scale, rotation;
    } badges[] = {{{40, 280}, 1, 0},
                  {{110.5f, 275.5f}, 1, 0},
                  {{190.25f, 270}, 1.37f, 0},
                  {{60, 200}, 0.8f, 30},
                  {{150, 190}, 1.6f, -15}};
    for (const auto& b : badges) {
        auto s = Sprite::createWithTexture(badgeTexture);
        s->setPosition(b.at.x, b.at.y);
        s->setScale(b.scale);
        s->setRotation(b.rotation);
        root->addChild(s);
    }
    auto bar = ProgressTimer::create(Sprite::createWithTexture(texture(art.bar)));
    bar->setType(ProgressTimer::Type::Bar);
    // The bar grows from its left end and in width alone, so 40 percent shows 64 of its 160
    // pixels. The fault shows the full width instead.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(fault.unclippedBar ? 100 : 40);
    bar->setPosition(128, 120);
    root->addChild(bar);
    const auto glowTexture = texture(art.glow);
    for (int i = 0; i < 3; ++i) {
        auto g = Sprite::createWithTexture(glowTexture);
        // The glow's blue is 120 and the sky's is 230: additive can only raise the sky's blue,
        // while the normal pair pulls it down towards 120. That makes the swapped blend visible.
        g->setBlendFunc(BlendFunc::additive());
        g->setPosition(60.0f + 70 * i, 55);
        g->setOpacity(200);
        root->addChild(g);
    }
    WrongBlend faulty(r, BlendFunc::additive(), BlendFunc::normal());
    Renderer& drawer = fault.wrongBlend ? static_cast<Renderer&>(faulty) : r;
    drawer.beginFrame({0, 0, 0, 255});
    // The tree has y pointing up and the renderer has it pointing down, so this maps y to 320 - y:
    // a badge at 280 ends up 40 pixels from the top.
    root->visit(drawer, {1, 0, 0, -1, 0, static_cast<float>(kHeight)});
    drawer.endFrame();
    // Read from r and not from drawer, because WrongBlend passes on only the size, the frame calls
    // and the triangles.
    auto img = r.readPixels();
    EXPECT_TRUE(img);
    if (!img) return {};
    if (fault.flipReadBack) {
        Image flipped(img->width, img->height);
        // Row 0 goes to row height - 1, which imitates a read back that keeps GL's bottom-up
        // order.
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x)
                flipped.setPixel(x, img->height - 1 - y, img->pixel(x, y));
        return flipped;
    }
    return *img;
}

struct FaultCase {
    const char* name;
    Fault fault;
    bool matches;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class Tolerance : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Tolerance, HoldsForTheRightPictureAndNotForAWrongOne) {
    const Art art;
    auto software = SdlRenderer::createOffscreen(kWidth, kHeight);
    ASSERT_TRUE(software);
    const Image expected = drawScene(*software, art);
    // Declared before the GLES renderer, so the context is destroyed after it.
    auto egl = host::EglContext::create(kWidth, kHeight);
    ASSERT_TRUE(egl);
    auto gles = GlesRenderer::create(kWidth, kHeight);
    ASSERT_TRUE(gles);
    const Image drawn = drawScene(*gles, art, GetParam().fault);
    const picturediff::Difference d = picturediff::compare(drawn, expected);
    // Puts the measured difference into the test report for passing cases too, which shows how
    // close they are to the limit.
    RecordProperty("difference", d.describe());
    // A spoiled picture that stays within the tolerance fails the test just as a correct one
    // outside it does.
    EXPECT_EQ(d.withinTolerance(), GetParam().matches) << d.describe();
}

INSTANTIATE_TEST_SUITE_P(Faults, Tolerance,
                         ::testing::Values(FaultCase{"drawn_right", {}, true},
                                           FaultCase{"wrong_blend", {.wrongBlend = true}, false},
                                           FaultCase{"flipped_read_back", {.flipReadBack = true}, false},
                                           FaultCase{"missing_clip", {.unclippedBar = true}, false}),
                         testsupport::ByName());

} // namespace
} // namespace engine
