/*
 * Drives particle systems through a fixture that steps virtual time and collects draw calls, from
 * loading a list by name to the last particle's death. Loading tests write a list and its picture
 * to disk and check which picture wins and how failures are logged. Behaviour tests build a small
 * config in code, add the system to the scene and advance in steps of 1/8 s. At 4 particles a
 * second that gives one new particle every two steps, so the expected counts are exact.
 */
#include "engine/particles/ParticleSystem.h"

#include "NodeFixture.h"
#include "TestData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NamedCases.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::fixture;
using test::replaced;

// The picture bytes must be compressed first and encoded second, because the list is XML and can
// only carry the result as text.
std::string gzipBase64(const std::string& data) {
    return test::encodeBase64(test::deflated(std::vector<uint8_t>(data.begin(), data.end()), 31));
}

// One particle a second step, no randomness, living 10 s, size 10.
ParticleConfig single(PositionType type = PositionType::Free) {
    // The cap of 1 together with the 10 s life means the first particle takes the only slot and
    // keeps it, so tests can follow that one particle. Tests that count emission raise
    // maxParticles first.
    ParticleConfig c;
    c.maxParticles = 1;
    c.duration = ParticleConfig::kForever;
    c.emissionRate = 4;
    c.life = {10, 0};
    c.startSize = {10, 0};
    c.finishSize = {ParticleConfig::kSameAsStart, 0};
    c.startColor = c.finishColor = {1, 0.5f, 0, 1};
    c.positionType = type;
    c.blend = BlendFunc::additive();
    return c;
}

// Expected pixel values in these tests assume a 200 × 200 target with y pointing down, while node
// positions have y pointing up: design y 50 is drawn at pixel y 150.
class ParticleSystemTest : public test::NodeFixture {
protected:
    // The file has to be on disk before addImage is called, since the texture is loaded by that
    // name.
    RefPtr<Texture> dot() {
        writePicture("dot.png", 4, 4);
        return textures.addImage("dot.png");
    }
    // Centre of the first drawn quad, in target pixels.
    Vec2 drawnCentre() {
        // EXPECT is used because ASSERT macros only compile in functions returning void. The early
        // return below then keeps an empty call list from being indexed.
        EXPECT_EQ(renderer.calls.size(), 1u);
        if (renderer.calls.empty()) return {};
        const auto& v = renderer.calls[0].vertices;
        // Vertices 0 and 2 are opposite corners of the quad, so their mean is its centre: corners
        // (45, 155) and (55, 145) give (50, 150).
        return {(v[0].pos.x + v[2].pos.x) / 2, (v[0].pos.y + v[2].pos.y) / 2};
    }
};

TEST_F(ParticleSystemTest, LoadsByNameWithThePictureBesideIt) {
    write("spark.plist", fixture("spark.plist"));
    writePicture("spark_dot.png", 6, 3);
    auto p = ParticleSystem::create("spark.plist");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->isEmpty());
    EXPECT_TRUE(p->isActive());
    ASSERT_NE(p->getTexture(), nullptr);
    // The width of 6 comes from the picture written above, which shows that the file beside the
    // list was really the one loaded.
    EXPECT_EQ(p->getTexture()->width(), 6);
    EXPECT_EQ(p->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(p->getPositionType(), PositionType::Relative);
    EXPECT_EQ(p->getPosition(), (Vec2{160, 240})); // the editor's emitter position
}

TEST_F(ParticleSystemTest, EmbeddedPictureIsUsedWhenTheNamedFileIsMissing) {
    writePicture("made.png", 3, 5);
    // The replacement closes the name's string and adds a further key and value after it, so the
    // dict still alternates between keys and values.
    std::string xml = replaced(fixture("spark.plist"), "<string>spark_dot.png</string>",
                               "<string>absent.png</string><key>textureImageData</key><string>" +
                                   gzipBase64(readBytes("made.png")) + "</string>");
    write("embedded.plist", xml);
    testsupport::LogCapture log;
    auto p = ParticleSystem::create("embedded.plist");
    ASSERT_TRUE(p);
    ASSERT_NE(p->getTexture(), nullptr);
    // The 3 × 5 size can only come from the embedded data, as absent.png is never written.
    EXPECT_EQ(p->getTexture()->width(), 3);
    EXPECT_EQ(p->getTexture()->height(), 5);
    // A missing named file is no error while embedded data can stand in for it, so nothing about
    // it may reach the log.
    EXPECT_EQ(log.count("not found"), 0);
}

TEST_F(ParticleSystemTest, DamagedEmbeddedPictureIsLoggedAndDrawsNothing) {
    // The embedded text contains "!", which is outside the Base64 alphabet, and the named file is
    // absent too, so neither source yields a picture.
    std::string xml =
        replaced(fixture("spark.plist"), "<string>spark_dot.png</string>",
                 "<string>absent.png</string><key>textureImageData</key><string>H4sI!!</string>");
    write("damaged.plist", xml);
    testsupport::LogCapture log;
    auto p = ParticleSystem::create("damaged.plist");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getTexture(), nullptr);
    EXPECT_EQ(log.count("damaged.plist"), 1);
    scene->addChild(p);
    advance(4);
    // Emission goes on without a texture; only drawing is skipped. Checking both tells this case
    // apart from a list that failed to load.
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_TRUE(renderer.calls.empty());
}

struct BadFile {
    const char* name;
    std::string text; // empty name in `file`: not written at all
    // Separates a missing file from an empty one: both rows have empty text, but only with true is
    // bad.plist created.
    bool write;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// BadFile. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadFile& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface is added instead of deriving from TestWithParam because the fixture already
// has ::testing::Test as a base, and a second one would be ambiguous.
class ParticleSystemBadFile : public ParticleSystemTest, public ::testing::WithParamInterface<BadFile> {};

// A failed load still gives a non-null system, so callers can add it to a scene without a check.
// resetSystem is called on purpose: restarting an empty system must not make it emit, even over 8
// steps.
TEST_P(ParticleSystemBadFile, GivesAnEmptySystemAndOneLogLine) {
    if (GetParam().write) write("bad.plist", GetParam().text);
    testsupport::LogCapture log;
    auto p = ParticleSystem::create("bad.plist");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isEmpty());
    EXPECT_EQ(log.count("bad.plist"), 1);
    scene->addChild(p);
    p->resetSystem();
    advance(8);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_TRUE(renderer.calls.empty());
}

// The rows fail at different depths: no file, no content, XML cut after a third, bytes that are
// not XML, valid XML with a string where a number belongs, and a valid dict with no keys.
std::vector<BadFile> badFiles() {
    const std::string good = fixture("spark.plist");
    return {
        {"Missing", "", false},
        {"Empty", "", true},
        {"Truncated", good.substr(0, good.size() / 3), true},
        {"NotXml", "\x89PNG\r\n\x1a\n binary", true},
        {"WrongType", replaced(good, "<integer>20</integer>", "<string>20</string>"), true},
        {"EmptyDict", "<plist><dict></dict></plist>", true},
    };
}

INSTANTIATE_TEST_SUITE_P(Variants, ParticleSystemBadFile, ::testing::ValuesIn(badFiles()),
                         testsupport::ByName());

TEST_F(ParticleSystemTest, EmitsOverVirtualTimeThroughTheScheduler) {
    ParticleConfig c = single();
    // With the cap of 1 from single() the count would stop at 1 whatever the rate; 100 leaves room
    // for the 4 expected.
    c.maxParticles = 100;
    auto p = ParticleSystem::createWithConfig(c, dot());
    scene->addChild(p);
    advance(8); // 1 s at 4 per second
    EXPECT_EQ(p->getParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, DrawsOneBatchOfQuads) {
    ParticleConfig c = single();
    c.maxParticles = 3;
    auto p = ParticleSystem::createWithConfig(c, dot());
    p->setPosition(50, 50);
    p->setOpacity(128);
    scene->addChild(p);
    // Six steps are 0.75 s, which at 4 a second is exactly the 3 particles allowed.
    advance(6);
    ASSERT_EQ(p->getParticleCount(), 3u);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const testsupport::DrawCall& call = renderer.calls[0];
    EXPECT_EQ(call.texture, p->getTexture());
    EXPECT_EQ(call.blend, BlendFunc::additive());
    // Each quad has 4 corners and 6 indices for its two triangles, so 3 particles give 12 and 18
    // in a single call.
    EXPECT_EQ(call.vertices.size(), 12u);
    EXPECT_EQ(call.indices.size(), 18u);
    // Design (50, 50) in a 200 × 200 target: pixel (50, 150); a 10-unit square around it.
    EXPECT_FLOAT_EQ(call.vertices[0].pos.x, 45);
    // Vertex 0 is the bottom left corner: the centre's pixel y of 150 plus half the size of 10, as
    // y grows downwards. Its uv is therefore (0, 1), the bottom of the picture.
    EXPECT_FLOAT_EQ(call.vertices[0].pos.y, 155);
    EXPECT_FLOAT_EQ(call.vertices[2].pos.x, 55);
    EXPECT_FLOAT_EQ(call.vertices[2].pos.y, 145);
    EXPECT_EQ(call.vertices[0].uv, (Vec2{0, 1}));
    EXPECT_EQ(call.vertices[2].uv, (Vec2{1, 0}));
    // The green of 0.5 is 127.5 in bytes and rounds up to 128. The alpha is the particle's 1
    // scaled by the node opacity of 128.
    EXPECT_EQ(call.vertices[0].color, (Color4B{255, 128, 0, 128}));
}

TEST_F(ParticleSystemTest, NoPictureNoDrawing) {
    // The null texture is accepted at creation; particles are still simulated and only the draw
    // call is left out.
    auto p = ParticleSystem::createWithConfig(single(), nullptr);
    scene->addChild(p);
    advance(4);
    EXPECT_EQ(p->getParticleCount(), 1u);
    EXPECT_TRUE(renderer.calls.empty());
}

// Both centres are in target pixels, so the parent's move of +30 upwards shows as a y that is 30
// smaller, 150 becoming 120.
struct MoveCase {
    PositionType type;
    Vec2 afterNodeMove;   // drawn centre after the emitter moved by (+20, 0)
    Vec2 afterParentMove; // and after its parent then moved by (0, +30)
};

// Whatever is neither Free nor Relative is called Grouped, so a new type needs its own branch
// here; test names must be unique.
const char* typeName(PositionType type) {
    return type == PositionType::Free ? "Free" : type == PositionType::Relative ? "Relative" : "Grouped";
}
void PrintTo(const MoveCase& row, std::ostream* out) {
    *out << typeName(row.type);
}

class ParticlePositionType : public ParticleSystemTest, public ::testing::WithParamInterface<MoveCase> {};

// The same particle is followed throughout, since the cap is 1 and it lives 10 s. Free ignores
// both moves and stays at (50, 150). Relative ignores the emitter's own move but follows the
// parent to (50, 120). Grouped follows both, through (70, 150) to (70, 120).
TEST_P(ParticlePositionType, FollowsTheNodeOrNot) {
    auto parent = Node::create();
    scene->addChild(parent);
    auto p = ParticleSystem::createWithConfig(single(GetParam().type), dot());
    p->setPosition(50, 50);
    parent->addChild(p);
    advance(2); // one particle at the emitter, not moving
    EXPECT_EQ(drawnCentre(), (Vec2{50, 150}));
    p->setPosition(70, 50);
    // One more step is needed after each move, because the centre is read from recorded draw calls
    // and not from the node.
    advance(1);
    EXPECT_EQ(drawnCentre(), GetParam().afterNodeMove);
    parent->setPosition(0, 30);
    advance(1);
    EXPECT_EQ(drawnCentre(), GetParam().afterParentMove);
}

INSTANTIATE_TEST_SUITE_P(Types, ParticlePositionType,
                         ::testing::Values(MoveCase{PositionType::Free, {50, 150}, {50, 150}},
                                           MoveCase{PositionType::Relative, {50, 150}, {50, 120}},
                                           MoveCase{PositionType::Grouped, {70, 150}, {70, 120}}),
                         [](const auto& p) { return std::string(typeName(p.param.type)); });

TEST_F(ParticleSystemTest, AutoRemoveOnFinish) {
    ParticleConfig c = single();
    // Emission lasts two steps, just long enough for one particle. Born at about 0.25 s with a
    // life of 0.5 s, it dies near 0.75 s.
    c.duration = 0.25f;
    c.life = {0.5f, 0};
    auto kept = ParticleSystem::createWithConfig(c, dot());
    auto removed = ParticleSystem::createWithConfig(c, dot());
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(kept);
    scene->addChild(removed);
    // At 0.375 s emission is over but the particle is alive, so removal has to wait for the last
    // particle and not for the end of the duration.
    advance(3);
    EXPECT_FALSE(removed->isActive());
    EXPECT_EQ(removed->getParent(), scene.get()); // its particle still lives
    // Now at 1.375 s, well past the particle's death. Both systems are finished, and only the one
    // with the flag set has left the scene.
    advance(8);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(kept->getParent(), scene.get());
    EXPECT_EQ(kept->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, StopThenResetRestartsEmission) {
    ParticleConfig c = single();
    c.maxParticles = 50;
    auto p = ParticleSystem::createWithConfig(c, dot());
    scene->addChild(p);
    advance(4);
    p->stopSystem();
    advance(8);
    EXPECT_FALSE(p->isActive());
    // Two particles came from the first 0.5 s. Stopping ends emission but leaves living particles
    // alone, and with a life of 10 s both outlast the extra second.
    EXPECT_EQ(p->getParticleCount(), 2u);
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    // Resetting drops the old particles at once, before any step. The count of 2 after another 0.5
    // s then shows that emission starts afresh.
    EXPECT_EQ(p->getParticleCount(), 0u);
    advance(4);
    EXPECT_EQ(p->getParticleCount(), 2u);
}

} // namespace
} // namespace engine
