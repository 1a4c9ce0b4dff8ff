// Cooked particle lists (the browser build's form) must read back as exactly what the XML reader
// made of the list: the same values, or the same error under the name the game loads.

#include "engine/particles/PlistJson.h"

#include "TestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace engine {
namespace {

using test::fixture;
using test::replaced;

// Sends the XML through parse, cook and read back, then compares the two results. Cooking and
// reading use different names on purpose: an error must carry the name given at reading, not the
// one stored when the list was cooked.
void expectSameReading(const std::string& xml, const std::string& what) {
    const PlistResult parsed = parsePlist(xml, "cooked-as.plist");
    const PlistResult back = readCookedPlist(cookPlist(parsed, "cooked-as.plist"), "loaded-as.plist");
    // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its remaining
    // lists.
    ASSERT_EQ(parsed.dict.has_value(), back.dict.has_value())
        << what << ": " << parsed.error << " / " << back.error;
    if (!parsed.dict) {
        std::string expected = parsed.error;
        // Swaps the name at the very start of the message, which relies on parse errors beginning
        // with the file name: "cooked-as.plist…" becomes "loaded-as.plist…" and the rest must
        // match to the letter.
        expected.replace(0, std::string("cooked-as.plist").size(), "loaded-as.plist");
        EXPECT_EQ(back.error, expected) << what;
        return;
    }
    // NaN is never equal to itself: compare those by kind.
    for (const auto& [key, v] : parsed.dict->values) {
        const PlistValue* b = back.dict->find(key);
        ASSERT_NE(b, nullptr) << what << ": " << key;
        if (std::isnan(v.number)) {
            EXPECT_TRUE(std::isnan(b->number)) << what << ": " << key;
            PlistValue x = v, y = *b;
            // With the number zeroed in both copies, the equality check below covers the remaining
            // fields, which a NaN would otherwise make fail.
            x.number = y.number = 0;
            EXPECT_EQ(x, y) << what << ": " << key;
        } else {
            EXPECT_EQ(v, *b) << what << ": " << key;
        }
    }
    // The loop visits only the keys of the parsed dict, so a key that cooking added would go
    // unnoticed without comparing the sizes.
    EXPECT_EQ(parsed.dict->values.size(), back.dict->values.size()) << what;
}

// An edit of the fixture: the first `from` is replaced by `to`. An empty `from` leaves the fixture
// as it is.
struct Variant {
    const char* name;
    const char* from;
    const char* to;
};

// The variants pick what JSON cannot carry directly or could alter: NaN and infinity, which have
// no JSON number, an integer beyond 64 bits, a byte that is not valid UTF-8, and elements of an
// unexpected kind. The rest are malformed lists, whose outcome must survive cooking as well.
TEST(PlistJson, CookedListsReadAsTheXmlReaderReadThem) {
    const std::string spark = fixture("spark.plist");
    const Variant variants[] = {
        {"as it is", "", ""},
        {"huge integer", "<integer>20</integer>", "<integer>000000000575827103</integer>"},
        {"integer past int64", "<integer>20</integer>", "<integer>99999999999999999999</integer>"},
        {"nan and inf", "<key>maxRadius</key><real>0</real>",
         "<key>maxRadius</key><real>nan</real><key>x</key><real>-inf</real>"},
        {"empty real", "<key>maxRadius</key><real>0</real>", "<key>maxRadius</key><real/>"},
        {"odd element", "<key>maxRadius</key><real>0</real>", "<key>maxRadius</key><date>2020</date>"},
        {"text not UTF-8", "spark_dot.png", "spark\xff.png"},
        {"not a number", "<key>maxRadius</key><real>0</real>", "<key>maxRadius</key><real>lots</real>"},
        {"key without value", "<key>maxRadius</key><real>0</real>", "<key>maxRadius</key>"},
        {"no dict", "<dict>", "<array>"},
        {"not XML", "<?xml", "<<<"},
    };
    for (const Variant& v : variants) {
        const std::string xml = *v.from ? replaced(spark, v.from, v.to) : spark;
        expectSameReading(xml, v.name);
    }
}

// Runs the same comparison over the lists in the build's assets folder, so that folder must exist
// before the test runs. Only its direct entries are visited, not subfolders.
TEST(PlistJson, EveryGeneratedListCooks) {
    const std::filesystem::path assets = std::filesystem::path(VELMORA_BINARY_DIR) / "assets";
    int lists = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        if (entry.path().extension() != ".plist") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        expectSameReading(s.str(), entry.path().filename().string());
        ++lists;
    }
    // Without this an assets folder holding no lists would pass without having compared anything.
    EXPECT_GT(lists, 0) << "no particle lists in " << assets;
}

struct Damaged {
    const char* name;
    const char* text;
};

// Each text breaks at a different level: not JSON at all, JSON without the format mark, JSON cut
// short, an unknown kind, and a number entry lacking its number. An XML list handed to the cooked
// reader is thus an error too, not a fallback to the XML reader.
TEST(PlistJson, ADamagedCookedListIsAnError) {
    const Damaged cases[] = {
        {"XML", "<plist><dict></dict></plist>"},
        {"other JSON", "{\"values\": {}}"},
        {"cut", "{\"format\": \"velmora cooked plist 1\", \"values\": {\"a\": {\"kind\""},
        {"bad kind", "{\"format\": \"velmora cooked plist 1\", \"values\": {\"a\": {\"element\": \"real\", "
                     "\"kind\": \"x\"}}}"},
        {"number missing", "{\"format\": \"velmora cooked plist 1\", \"values\": {\"a\": {\"element\": "
                           "\"real\", \"kind\": \"number\"}}}"},
    };
    for (const Damaged& c : cases) {
        const PlistResult r = readCookedPlist(c.text, "x.plist");
        EXPECT_FALSE(r.dict) << c.name;
        // rfind with position 0 can only match at the start, so this is a "starts with" check: the
        // error must open with the name passed in.
        EXPECT_EQ(r.error.rfind("x.plist: ", 0), 0u) << c.name << ": " << r.error;
    }
}

} // namespace
} // namespace engine
