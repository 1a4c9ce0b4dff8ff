/*
 * Checks the skeleton parser and the pose computed from its result, against numbers worked out by
 * hand. Fixture text is parsed together with the old-style atlas, a Skeleton is built on the data,
 * an animation is applied at a given time, and updateWorldTransform() then turns the local bone
 * values into world positions. Most cases run on a 3.8 and a 4.x file that describe the same
 * skeleton, and separate tests cover the points where the formats differ. The last part damages a
 * good file in one place at a time and expects an error that names the fault.
 */
#include "engine/skeleton/Skeleton.h"

#include "SkeletonFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/NamedCases.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

class BothVersions : public ::testing::TestWithParam<const char*> {};

TEST_P(BothVersions, SetupPoseBonesSlotsSkins) {
    SkeletonJsonResult r = test::fixtureSkeleton(GetParam());
    ASSERT_TRUE(r.data) << r.error;
    const SkeletonData& d = *r.data;
    ASSERT_EQ(d.bones.size(), 4u);
    EXPECT_EQ(d.bones[0].parent, -1);
    EXPECT_EQ(d.bones[2].name, "arm");
    EXPECT_EQ(d.bones[2].parent, 1);
    EXPECT_FLOAT_EQ(d.bones[2].length, 20);
    EXPECT_FLOAT_EQ(d.bones[1].rotation, 90);
    EXPECT_FLOAT_EQ(d.bones[1].scaleX, 1); // missing scales are 1
    EXPECT_FLOAT_EQ(d.bones[2].y, 0);      // missing numbers are 0

    ASSERT_EQ(d.slots.size(), 2u);
    EXPECT_EQ(d.slots[1].bone, 3);
    EXPECT_EQ(d.slots[1].attachment, "glove");
    EXPECT_EQ(d.slots[1].blend, SlotBlend::Additive);
    // Colours are written as hex text in the file and stored as fractions: 80 in hex is 128, so
    // green is 128/255.
    EXPECT_FLOAT_EQ(d.slots[1].color.g, 128 / 255.0f);
    EXPECT_EQ(d.slots[0].blend, SlotBlend::Normal);

    ASSERT_EQ(d.skins.size(), 2u);
    const Skin* def = d.findSkin("default");
    ASSERT_NE(def, nullptr);
    const RegionAttachment* torso = def->find(0, "torso");
    ASSERT_NE(torso, nullptr);
    EXPECT_FLOAT_EQ(torso->x, 5);
    EXPECT_EQ(torso->path, "torso");
    EXPECT_EQ(torso->region, d.atlas->findRegion("torso"));
    // An attachment has a name, by which slots and timelines refer to it, and a path, which names
    // the atlas region. Here the two differ, while for the torso they are the same.
    EXPECT_EQ(def->find(1, "glove2")->path, "glove_b");
    EXPECT_EQ(def->find(1, "hair"), nullptr); // mesh: skipped
    EXPECT_EQ(d.findSkin("winter")->find(0, "torso")->path, "torso_winter");

    ASSERT_NE(d.findAnimation("wave"), nullptr);
    ASSERT_NE(d.findAnimation("spin"), nullptr);
    // Animation names are compared with their case, so "Wave" is not "wave".
    EXPECT_EQ(d.findAnimation("Wave"), nullptr);
}

TEST_P(BothVersions, MeshIsSkippedWithOneLogLine) {
    testsupport::LogCapture log;
    SkeletonJsonResult r = test::fixtureSkeleton(GetParam());
    const auto lines = log.lines();
    ASSERT_TRUE(r.data) << r.error;
    // One line stands for the whole file, and it names the file and the kind of attachment left
    // out. The load still succeeds, and the same words are kept in the result's list of skipped
    // things.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(GetParam()), std::string::npos);
    EXPECT_NE(lines[0].find("mesh attachments"), std::string::npos) << lines[0];
    EXPECT_TRUE(std::count(r.skipped.begin(), r.skipped.end(), "mesh attachments"));
}

// Hand-computed world positions at t = 0.5 s of "wave", the same for both encodings:
//  hip: setup (10, 20) rotation 90, rotate key 0 → 90 linear: 45 → 135°; translate stepped: holds 0.
//  arm: x 30 + bezier 0 → 10 whose controls make half time give 0.875 of the change: 38.75;
//       scale x 1 → 3 linear: 2.
//       world = (10, 20) + 38.75·(cos 135°, sin 135°) = (−17.40039, 47.40039).
//  hand: x 20 in arm space, stretched ×2 along the arm: arm + 40·(cos 135°, sin 135°)
//       = (−45.68466, 75.68466).
TEST_P(BothVersions, WorldPositionsAtHalfASecond) {
    SkeletonJsonResult r = test::fixtureSkeleton(GetParam());
    ASSERT_TRUE(r.data) << r.error;
    Skeleton s(r.data);
    r.data->findAnimation("wave")->apply(s, 0.5f);
    // Applying an animation changes the bones' own values; the world positions read below are
    // brought up to date by this call.
    s.updateWorldTransform();
    EXPECT_NEAR(s.findBone("hip")->worldPosition().x, 10, 1e-4);
    EXPECT_NEAR(s.findBone("hip")->worldPosition().y, 20, 1e-4);
    EXPECT_NEAR(s.findBone("hip")->worldRotationX(), 135, 1e-3);
    EXPECT_NEAR(s.findBone("arm")->worldPosition().x, -17.40039, 1e-3);
    EXPECT_NEAR(s.findBone("arm")->worldPosition().y, 47.40039, 1e-3);
    EXPECT_NEAR(s.findBone("hand")->worldPosition().x, -45.68466, 1e-3);
    EXPECT_NEAR(s.findBone("hand")->worldPosition().y, 75.68466, 1e-3);
}

TEST_P(BothVersions, SlotTimelinesAtHalfASecond) {
    SkeletonJsonResult r = test::fixtureSkeleton(GetParam());
    ASSERT_TRUE(r.data) << r.error;
    Skeleton s(r.data);
    const Animation& wave = *r.data->findAnimation("wave");
    EXPECT_EQ(s.findSlot("hand")->attachment->name, "glove");
    wave.apply(s, 0.5f);
    EXPECT_FLOAT_EQ(s.findSlot("body")->color.r, 0.5f);
    EXPECT_FLOAT_EQ(s.findSlot("body")->color.a, 0.5f);
    ASSERT_NE(s.findSlot("hand")->attachment, nullptr);
    EXPECT_EQ(s.findSlot("hand")->attachment->name, "glove2");
    // Attachment keys switch at once and are not blended. By 0.8 s a key has emptied the slot, so
    // the pointer is null and there is nothing to draw.
    wave.apply(s, 0.8f);
    EXPECT_EQ(s.findSlot("hand")->attachment, nullptr);
    // Needed because the slot is still empty from the step before. Ahead of its first key the
    // timeline writes nothing, so without this reset the attachment would stay null.
    s.setToSetupPose();
    wave.apply(s, 0.1f); // before the first attachment key the setup attachment stays
    EXPECT_EQ(s.findSlot("hand")->attachment->name, "glove");
}

TEST_P(BothVersions, AfterTheLastKeyTheLastValuesHold) {
    SkeletonJsonResult r = test::fixtureSkeleton(GetParam());
    ASSERT_TRUE(r.data) << r.error;
    Skeleton s(r.data);
    r.data->findAnimation("wave")->apply(s, 7);
    // Timeline values build on the setup pose: the setup rotation of 90 plus the last key's 90
    // gives 180, and the setup x of 10 plus 100 gives 110.
    EXPECT_FLOAT_EQ(s.findBone("hip")->rotation, 180);
    EXPECT_FLOAT_EQ(s.findBone("hip")->x, 110);
    EXPECT_FLOAT_EQ(s.findBone("arm")->scaleX, 3);
}

// Test names may not contain a dot, so two characters are cut from the file name: "38" from
// doctor38.json and "4x" from doctor4x.json.
INSTANTIATE_TEST_SUITE_P(Fixtures, BothVersions, ::testing::Values("doctor38.json", "doctor4x.json"),
                         [](const auto& p) { return std::string(p.param).substr(6, 2); });

// An animation lasts until its last key of any kind, including kinds that the parser does not
// play. Otherwise the 3.8 "wave" would end, and loop, earlier than its event at 1.25 s.
TEST(SkeletonJson, DurationCountsSkippedTimelinesToo) {
    SkeletonJsonResult r = test::fixtureSkeleton("doctor38.json");
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_FLOAT_EQ(r.data->findAnimation("wave")->duration, 1.25f); // the event key is last
    EXPECT_FLOAT_EQ(r.data->findAnimation("spin")->duration, 1);
    SkeletonJsonResult r4 = test::fixtureSkeleton("doctor4x.json");
    EXPECT_FLOAT_EQ(r4.data->findAnimation("wave")->duration, 1);
}

TEST(SkeletonJson, RotationKeysTurnTheShortWayIn3xOnly) {
    // 350° → 10°: 3.x players take the 20° way (+360 at half time ≡ 0), 4.x the values as written
    // (180 at half time).
    SkeletonJsonResult r3 = test::fixtureSkeleton("doctor38.json");
    SkeletonJsonResult r4 = test::fixtureSkeleton("doctor4x.json");
    ASSERT_TRUE(r3.data && r4.data);
    Skeleton s3(r3.data), s4(r4.data);
    r3.data->findAnimation("spin")->apply(s3, 0.5f);
    r4.data->findAnimation("spin")->apply(s4, 0.5f);
    s3.updateWorldTransform();
    s4.updateWorldTransform();
    // The hip's setup rotation of 90 is added in both cases. In 3.x the half-way value 360 counts
    // as 0 and leaves 90; in 4.x 180 + 90 = 270, which is read back as −90.
    EXPECT_NEAR(s3.findBone("hip")->worldRotationX(), 90, 1e-3);
    EXPECT_NEAR(s4.findBone("hip")->worldRotationX(), -90, 1e-3);
}

TEST(SkeletonJson, Old3xObjectSkinsAndArrayCurves) {
    SkeletonJsonResult r = test::fixtureSkeleton("doctor37.json");
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_TRUE(r.skipped.empty());
    EXPECT_EQ(r.data->findSkin("winter")->find(0, "torso")->path, "torso_winter"); // "name" names the region
    Skeleton s(r.data);
    // translate (0,0) → (16,−8) over 2 s, normalised controls (0,1),(1,1): 0.875 of the way at 1 s.
    r.data->findAnimation("slide")->apply(s, 1);
    s.updateWorldTransform();
    // Half of the curve's time is reached at parameter 0.5, where the value is 1 − 0.5³ = 0.875.
    // The offset is then (14, −7), added to the arm's setup position (4, 6).
    EXPECT_NEAR(s.findBone("arm")->worldPosition().x, 4 + 14, 1e-3);
    EXPECT_NEAR(s.findBone("arm")->worldPosition().y, 6 - 7, 1e-3);
}

TEST(SkeletonJson, SkinSwapFallsBackToDefault) {
    SkeletonJsonResult r = test::fixtureSkeleton("doctor38.json");
    ASSERT_TRUE(r.data);
    Skeleton s(r.data);
    // An unknown skin is refused with false, and a valid one can still be set afterwards.
    EXPECT_FALSE(s.setSkin("summer"));
    ASSERT_TRUE(s.setSkin("winter"));
    EXPECT_EQ(s.findSlot("body")->attachment->path, "torso_winter");
    EXPECT_EQ(s.findSlot("hand")->attachment->path, "glove"); // only in the default skin
}

TEST(SkeletonJson, RootPlacementScalesTheWholeSkeleton) {
    SkeletonJsonResult r = test::fixtureSkeleton("doctor38.json");
    ASSERT_TRUE(r.data);
    Skeleton s(r.data);
    // Position and scale act on the skeleton as a whole, and the position itself is not scaled:
    // the arm's (10, 50) becomes (5, 25) and is then moved by (100, 200).
    s.setPosition({100, 200});
    s.setScale(0.5f, 0.5f);
    s.updateWorldTransform();
    // Setup: hip (10, 20) turned 90°, arm 30 along it: (10, 50); hand 20 further: (10, 70).
    EXPECT_NEAR(s.findBone("arm")->worldPosition().x, 100 + 5, 1e-4);
    EXPECT_NEAR(s.findBone("arm")->worldPosition().y, 200 + 25, 1e-4);
    EXPECT_NEAR(s.findBone("hand")->worldPosition().y, 200 + 35, 1e-4);
}

using testsupport::CorruptText;

class SkeletonJsonCorrupt : public ::testing::TestWithParam<CorruptText> {};

TEST_P(SkeletonJsonCorrupt, GivesAnError) {
    // The atlas passed in is a good one, so the error must come from the JSON text.
    SkeletonJsonResult r = parseSkeletonJson(GetParam().text, test::fixtureAtlas(), "bad.json");
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(GetParam().errorMentions), std::string::npos) << r.error;
}

// Returns the 3.8 fixture with the first occurrence of one piece of text replaced. If the piece is
// not found, a failure is recorded and the text comes back unchanged; without that check, a
// changed fixture would leave a row that no longer contains its fault.
std::string fixtureWith(const std::string& from, const std::string& to) {
    std::string t = test::fixtureText("doctor38.json");
    size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
}

std::vector<CorruptText> corruptJson() {
    const std::string good = test::fixtureText("doctor38.json");
    // The first four rows do not give a JSON object at all and share one message, even the array,
    // which is valid JSON. The others stay well formed and carry a single fault each. For example,
    // "BonesNotArray" gives the real array another key, so that the rest of the text still parses.
    return {
        {"Empty", "", "not a readable"},
        {"Truncated", good.substr(0, good.size() * 2 / 3), "not a readable"},
        {"NotJson", "skeleton: yes", "not a readable"},
        {"Array", "[1, 2]", "not a readable"},
        {"NoVersion", fixtureWith("\"spine\": \"3.8.99\", ", ""), "no editor version"},
        {"Version2", fixtureWith("\"3.8.99\"", "\"2.1.27\""), "unsupported editor version \"2.1.27\""},
        {"Version5", fixtureWith("\"3.8.99\"", "\"5.0.1\""), "unsupported editor version"},
        {"UnknownParent", fixtureWith("\"parent\": \"hip\"", "\"parent\": \"leg\""), "leg"},
        {"SlotOnUnknownBone", fixtureWith("\"bone\": \"hip\"", "\"bone\": \"tail\""), "tail"},
        {"BonesNotArray", fixtureWith("\"bones\": [", "\"bones\": 5, \"unused\": ["),
         "\"bones\" is not an array"},
        {"NumberAsText", fixtureWith("\"x\": 10", "\"x\": \"ten\""), "\"x\""},
        {"BadColour", fixtureWith("\"ff8000ff\"", "\"orange\""), "orange"},
        {"BadCurve", fixtureWith("\"curve\": \"stepped\"", "\"curve\": \"wobbly\""), "wobbly"},
        {"AnimatesUnknownBone",
         fixtureWith("\"arm\": {\n\t\t\t\t\"translate\"", "\"elbow\": {\n\t\t\t\t\"translate\""), "elbow"},
    };
}

INSTANTIATE_TEST_SUITE_P(Variants, SkeletonJsonCorrupt, ::testing::ValuesIn(corruptJson()),
                         testsupport::ByName());

} // namespace
} // namespace engine
