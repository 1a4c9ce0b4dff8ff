/*
 * Checks the way from list text to particle config, which has two stages: the XML is parsed into a
 * dict of typed values, then the dict is turned into a config. Most tests change one element of a
 * known good fixture and look at the config field or error that results. Between them they pin
 * down the defaults, the limits on numbers and the wording that errors must contain.
 */
#include "engine/particles/Plist.h"

#include "TestData.h"
#include "engine/particles/ParticleConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NamedCases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

using test::fixture;
using test::replaced;

// Joins the two stages and passes on the error of whichever fails first. Both get the same name,
// so tests can look for "test.plist" without knowing which stage refused the text.
ParticleConfigResult load(const std::string& xml) {
    PlistResult plist = parsePlist(xml, "test.plist");
    if (!plist.dict) return {std::nullopt, plist.error};
    return particleConfigFromPlist(*plist.dict, "test.plist");
}

// Later tests edit elements of this fixture by their exact text, so changing a value in it means
// updating their search strings as well as the numbers here.
TEST(Plist, FixtureKeysLoad) {
    auto r = load(fixture("spark.plist"));
    ASSERT_TRUE(r.config) << r.error;
    const ParticleConfig& c = *r.config;
    EXPECT_EQ(c.maxParticles, 20);
    EXPECT_FLOAT_EQ(c.duration, 1.5f);
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(c.emissionRate, 8);
    EXPECT_EQ(c.angle, (Ranged{90, 10}));
    EXPECT_EQ(c.life, (Ranged{0.5f, 0.25f}));
    EXPECT_EQ(c.startSize, (Ranged{16, 4}));
    EXPECT_EQ(c.finishSize, (Ranged{ParticleConfig::kSameAsStart, 0})); // <real/> counts as 0
    EXPECT_EQ(c.rotationEnd, (Ranged{180, 0}));
    EXPECT_EQ(c.sourcePosition, (Vec2{160, 240}));
    EXPECT_EQ(c.sourcePositionVariance, (Vec2{3, 0}));
    EXPECT_EQ(c.startColor, (Color4F{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(c.finishColor, (Color4F{0, 0, 1, 0}));
    EXPECT_EQ(c.blend, BlendFunc::additive());
    EXPECT_EQ(c.positionType, PositionType::Relative);
    // The fixture holds the integer 1 for this key, and 1 means not flipped; a later test shows
    // that -1 means flipped.
    EXPECT_FALSE(c.yCoordFlipped);
    EXPECT_FALSE(c.rotationIsDir);
    EXPECT_EQ(c.gravity, (Vec2{0, -100}));
    EXPECT_EQ(c.speed, (Ranged{50, 5}));
    EXPECT_EQ(c.textureFileName, "spark_dot.png");
    EXPECT_TRUE(c.textureImageData.empty());
}

// The list's names and the config's differ: maxRadius becomes the start radius and minRadius the
// end radius, each paired with its own variance. Hence 120 lands in startRadius, and the variance
// of 7 in endRadius beside the fixture's radius of 0.
TEST(Plist, RadiusModeKeys) {
    std::string xml = replaced(fixture("spark.plist"), "<key>emitterType</key><integer>0</integer>",
                               "<key>emitterType</key><integer>1</integer>");
    xml = replaced(xml, "<key>maxRadius</key><real>0</real>", "<key>maxRadius</key><real>120</real>");
    xml = replaced(xml, "<key>minRadiusVariance</key><real>0</real>",
                   "<key>minRadiusVariance</key><real>7</real>");
    xml = replaced(xml, "<key>rotatePerSecond</key><real>0</real>",
                   "<key>rotatePerSecond</key><real>-45</real>");
    auto r = load(xml);
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->mode, EmitterMode::Radius);
    EXPECT_EQ(r.config->startRadius, (Ranged{120, 0}));
    EXPECT_EQ(r.config->endRadius, (Ranged{0, 7}));
    EXPECT_EQ(r.config->rotatePerSecond, (Ranged{-45, 0}));
}

// With the key absent, the rate is what keeps the system full: 20 particles over a mean life of
// 0.5 s gives 40 a second. The life's variance of 0.25 plays no part.
TEST(Plist, EmissionRateDefaultsToMaxOverLife) {
    std::string xml = replaced(fixture("spark.plist"), "<key>emissionRate</key><real>8</real>", "");
    auto r = load(xml);
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_FLOAT_EQ(r.config->emissionRate, 20 / 0.5f);
}

// A count in the hundreds of millions once made one frame emit millions of particles.
TEST(Plist, AHugeParticleCountIsCappedAndLogged) {
    testsupport::LogCapture log;
    // The rate is removed so that it has to be derived, which shows whether the capped or the raw
    // count is used for it.
    std::string xml = replaced(fixture("spark.plist"), "<key>emissionRate</key><real>8</real>", "");
    xml = replaced(xml, "<integer>20</integer>", "<integer>000000000575827103</integer>");
    auto r = load(xml);
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->maxParticles, ParticleConfig::kMostParticles);
    // The cap must be applied before the rate is derived: 20000 / 0.5 is 40000 a second, whereas
    // the raw count would give more than a billion.
    EXPECT_FLOAT_EQ(r.config->emissionRate, ParticleConfig::kMostParticles / 0.5f);
    EXPECT_EQ(log.count("test.plist: \"maxParticles\" "), 1);
    EXPECT_EQ(log.count("is more than 20000; 20000 are used"), 1);
}

// Element types are interchangeable where a number is meant: an empty integer reads as 0, an
// integer may fill a fractional key such as duration, and a real may fill a whole-number key such
// as yCoordFlipped. The speed keeps its variance of 5, since that is a separate key.
TEST(Plist, EmptyElementsAndIntegersCountAsNumbers) {
    std::string xml = replaced(fixture("spark.plist"), "<key>speed</key><real>50</real>",
                               "<key>speed</key><integer></integer>");
    xml = replaced(xml, "<key>duration</key><real>1.5</real>", "<key>duration</key><integer>-1</integer>");
    xml = replaced(xml, "<key>yCoordFlipped</key><integer>1</integer>",
                   "<key>yCoordFlipped</key><real>-1</real>");
    xml = replaced(xml, "<key>rotationIsDir</key><false/>", "<key>rotationIsDir</key><true/>");
    auto r = load(xml);
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->speed, (Ranged{0, 5}));
    EXPECT_EQ(r.config->duration, ParticleConfig::kForever);
    EXPECT_TRUE(r.config->yCoordFlipped);
    EXPECT_TRUE(r.config->rotationIsDir);
}

// Whole-number keys: an <integer> is read exactly (it once went through a float), within +-10^9.
TEST(Plist, WholeNumbersReadExactlyWithinTheirRange) {
    struct Case {
        const char* value;
        std::optional<int> read; // nullopt: a type error naming the key
    };
    const Case cases[] = {
        {"<integer>575827103</integer>", 575827103},
        {"<integer>16777217</integer>", 16777217},
        {"<integer>1000000000</integer>", 1000000000},
        {"<integer>-999999999</integer>", -999999999},
        {"<integer> +42 </integer>", 42},
        {"<integer></integer>", 0},
        {"<integer>2.5</integer>", 2},
        {"<real>2.9</real>", 2},
        {"<integer>1000000001</integer>", std::nullopt},
        {"<integer>-1000000001</integer>", std::nullopt},
        {"<integer>99999999999999999999</integer>", std::nullopt},
        {"<real>1e30</real>", std::nullopt},
        {"<true/>", std::nullopt},
    };
    for (const Case& c : cases) {
        // The whole element is replaced, not just its digits, so that a case can also change the
        // element's type.
        auto r = load(replaced(fixture("spark.plist"), "<key>blendFuncSource</key><integer>770</integer>",
                               std::string("<key>blendFuncSource</key>") + c.value));
        if (c.read) {
            ASSERT_TRUE(r.config) << c.value << ": " << r.error;
            // The field is unsigned, so a negative value is compared in its wrapped form:
            // -999999999 is stored as 3294967297.
            EXPECT_EQ(r.config->blend.src, static_cast<uint32_t>(*c.read)) << c.value;
        } else {
            EXPECT_FALSE(r.config) << c.value;
            // A number out of range gets the same message as a wrong type, with the key's name in
            // quotes.
            EXPECT_NE(r.error.find("\"blendFuncSource\" should be a number"), std::string::npos) << r.error;
        }
    }
}

using testsupport::CorruptText;

class PlistCorrupt : public ::testing::TestWithParam<CorruptText> {};

// An error has to name both the file and the cause, so that a log line alone is enough to find the
// bad list.
TEST_P(PlistCorrupt, GivesNoConfigAndAClearError) {
    auto r = load(GetParam().text);
    EXPECT_FALSE(r.config);
    EXPECT_NE(r.error.find("test.plist"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(GetParam().errorMentions), std::string::npos) << r.error;
}

// The first rows fail as XML, the later ones as readable lists with missing or wrong values. Too
// large a maxParticles has two outcomes: 575827103 lies within the whole-number range and is
// capped, while 1e30 here lies outside it and is an error. The expected text is searched as a
// substring, so "speed" also matches an error about speedVariance.
std::vector<CorruptText> corruptCases() {
    const std::string good = fixture("spark.plist");
    return {
        {"Empty", "", "not a readable XML"},
        {"Truncated", good.substr(0, good.size() / 2), "not a readable XML"},
        {"NotXml", "maxParticles = 20\nduration = 1\n", "not a readable XML"},
        {"BrokenTags", "<plist><dict><key>maxParticles</key><integer>3</dict></plist>", "not a readable XML"},
        {"NoDict", "<?xml version=\"1.0\"?><plist version=\"1.0\"></plist>", "no top-level <dict>"},
        {"EmptyDict", "<plist><dict/></plist>", "maxParticles"},
        {"NumberAsString", replaced(good, "<integer>20</integer>", "<string>twenty</string>"),
         "maxParticles"},
        {"NotANumber", replaced(good, "<real>50</real>", "<real>fast</real>"), "speed"},
        {"NumberAsDict", replaced(good, "<key>gravityy</key><real>-100</real>", "<key>gravityy</key><dict/>"),
         "gravityy"},
        {"TextureNameAsNumber", replaced(good, "<string>spark_dot.png</string>", "<integer>3</integer>"),
         "textureFileName"},
        {"KeyWithoutValue",
         replaced(good, "<key>speedVariance</key><real>5</real>", "<key>speedVariance</key>"), "speed"},
        {"HugeMax", replaced(good, "<integer>20</integer>", "<real>1e30</real>"), "maxParticles"},
        {"NegativeMax", replaced(good, "<integer>20</integer>", "<integer>-4</integer>"), "maxParticles"},
    };
}

INSTANTIATE_TEST_SUITE_P(Variants, PlistCorrupt, ::testing::ValuesIn(corruptCases()), testsupport::ByName());

} // namespace
} // namespace engine
