// Every manifest entry is in the generated folder and decodes as its kind: PNG of the listed size,
// MP3 frames, a particle plist with its texture, a skeleton with every title animation and an atlas
// whose regions fit its page.

#include "tests/assets/AssetFiles.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace asset_test;

namespace {

std::string path_of(const std::string& name) {
    return asset_dir() + "/" + name;
}

// Region name → (x, y, w, h, rotated) from either atlas form; page sizes by page name.
struct AtlasInfo {
    // Width and height are kept as the atlas lists them, before any turn; the fifth number is 1
    // for a rotated region and 0 otherwise.
    std::map<std::string, std::array<int, 5>> regions;
    std::map<std::string, std::pair<int, int>> pages;
};

// Collects the whole numbers after the first colon: "size: 512, 256" gives 512 and 256, and
// "rotate: true" gives none.
std::vector<int> ints_after(const std::string& line) {
    std::vector<int> out;
    std::string digits;
    for (char c : line.substr(line.find(':') + 1)) {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-')
            digits += c;
        else if (!digits.empty())
            out.push_back(std::stoi(digits)), digits.clear();
    }
    // A number at the very end of the line has no character after it to close it, so it is added
    // here.
    if (!digits.empty()) out.push_back(std::stoi(digits));
    return out;
}

// Goes through the text line by line. A line without a colon is a name: the first one, or the
// first after a blank line, names a page, and others name a region. Lines with a colon are keys
// that belong to the page until a region has been named, and to the latest region from then on.
AtlasInfo read_atlas(const std::string& text) {
    AtlasInfo info;
    std::istringstream in(text);
    std::string line, page, region;
    bool expect_page = true;
    while (std::getline(in, line)) {
        std::string t = line;
        // Drops the indent that one atlas form puts before region keys. A line of blanks alone
        // becomes empty, since find_first_not_of gives npos and everything is erased.
        t.erase(0, t.find_first_not_of(" \t"));
        if (t.empty()) {
            expect_page = true;
            continue;
        }
        if (t.find(':') == std::string::npos) {
            if (expect_page) {
                page = t;
                info.pages[page] = {0, 0};
                expect_page = false;
            } else {
                region = t;
                info.regions[region] = {0, 0, 0, 0, 0};
            }
            continue;
        }
        auto v = ints_after(t);
        auto key = t.substr(0, t.find(':'));
        // The same key means the page's size before the first region and the region's size after
        // it.
        if (region.empty() && key == "size" && v.size() == 2) info.pages[page] = {v[0], v[1]};
        if (region.empty()) continue;
        auto& r = info.regions[region];
        if (key == "xy" && v.size() == 2) r[0] = v[0], r[1] = v[1];
        if (key == "size" && v.size() == 2) r[2] = v[0], r[3] = v[1];
        // The 4.x form puts place and size in one line: "bounds: 2,4,30,50" sets x 2, y 4, width
        // 30 and height 50. The 3.8 form spreads them over "xy" and "size".
        if (key == "bounds" && v.size() == 4) r[0] = v[0], r[1] = v[1], r[2] = v[2], r[3] = v[3];
        if (key == "rotate")
            r[4] = (t.find("true") != std::string::npos || t.find("90") != std::string::npos);
    }
    return info;
}

} // namespace

TEST(GeneratedAssets, ManifestListsEachNameOnceWithAKnownKind) {
    // The other tests loop over the manifest and would pass on an empty list, so a missing or
    // broken manifest has to fail here.
    ASSERT_GT(manifest().size(), 100u);
    std::set<std::string> names;
    for (const auto& e : manifest()) {
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " is listed twice";
        EXPECT_TRUE(std::set<std::string>({"picture", "sound", "plist", "skeleton", "atlas"}).count(e.kind))
            << e.name;
        if (e.kind == "picture") {
            // A picture entry without a size has 0 by 0 and fails here.
            EXPECT_GT(e.width * e.height, 0) << e.name;
        }
    }
}

TEST(GeneratedAssets, PicturesArePngsOfTheirListedSize) {
    for (const auto& e : manifest()) {
        if (e.kind != "picture") continue;
        // Reads only the header fields, not the pixels; a missing file arrives as an empty string
        // and gives nullopt.
        auto size = png_size(read_file(path_of(e.name)));
        ASSERT_TRUE(size.has_value()) << e.name << " is missing or not a PNG";
        EXPECT_EQ(size->first, e.width) << e.name;
        EXPECT_EQ(size->second, e.height) << e.name;
    }
}

TEST(GeneratedAssets, SoundsAreMp3FramesOfAPlausibleLength) {
    for (const auto& e : manifest()) {
        if (e.kind != "sound") continue;
        std::string bytes = read_file(path_of(e.name));
        int frames = mp3_frame_run(bytes);
        // 1152 samples a frame at 44.1 kHz: 3 frames is 78 ms, shorter than the shortest tap.
        EXPECT_GE(frames, 3) << e.name;
        // 20 frames of 1152 samples at 44.1 kHz are about 0.52 s.
        if (e.recipe == "voice") {
            EXPECT_GE(frames, 20) << e.name << ": a spoken line lasts at least half a second";
        }
        // 500 frames at 44.1 kHz are about 13 s.
        if (e.recipe == "music") {
            EXPECT_GE(frames, 500) << e.name << ": a music loop lasts more than ten seconds";
        }
    }
}

TEST(GeneratedAssets, PlistsParseWithTheirEmitterKeysAndTexture) {
    int embedded = 0;
    for (const auto& e : manifest()) {
        if (e.kind != "plist") continue;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path_of(e.name).c_str())) << e.name;
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << e.name;
        std::map<std::string, std::string> values;
        // In a plist dict each key element is followed by its value element. pugixml drops the
        // blanks between tags by default, so the plain next_sibling is the value: a duration key
        // followed by a real of 1 stores "1" under "duration".
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
            values[k.text().get()] = k.next_sibling().text().get();
        // Asked with count, because operator[] would add a missing key.
        for (const char* key :
             {"maxParticles", "duration", "emitterType", "particleLifespan", "startParticleSize",
              "blendFuncSource", "blendFuncDestination", "textureFileName"})
            EXPECT_TRUE(values.count(key)) << e.name << " lacks " << key;
        EXPECT_GT(std::stod(values["maxParticles"]), 0) << e.name;
        bool file = fs::exists(path_of(values["textureFileName"]));
        bool data = values.count("textureImageData") && !values["textureImageData"].empty();
        EXPECT_TRUE(file || data) << e.name << ": its texture is neither beside it nor embedded";
        // Adds 1 only when the data is present and no file could stand in for it.
        embedded += data && !file;
    }
    // Such a list is what takes the engine loading test through its embedded texture branch.
    EXPECT_GE(embedded, 1) << "one particle list must rely on its embedded texture";
}

// Follows the names across files: from a skeleton's JSON to the atlas paired with it, then from
// each attachment in each skin to a region of that atlas.
TEST(GeneratedAssets, SkeletonsCarryEveryTitleAnimationAndTheirAtlasRegions) {
    const std::vector<std::string> title_animations = {"Idle",     "Idle_Eb",   "Happy",
                                                       "Happy_Eb", "Look_Left", "Look_Right"};
    for (const auto& e : manifest()) {
        if (e.kind != "skeleton") continue;
        auto doc = nlohmann::json::parse(read_file(path_of(e.name)), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << e.name;
        for (const char* key : {"skeleton", "bones", "slots", "skins", "animations"})
            EXPECT_TRUE(doc.contains(key)) << e.name;
        // EXPECT lets the loop go on, so one run reports all the missing animations.
        for (const auto& a : title_animations)
            EXPECT_TRUE(doc["animations"].contains(a)) << e.name << " lacks " << a;
        std::string version = doc["skeleton"].value("spine", "");
        // Compares the major digit alone: "3.8.99" against "3.8" is "3" on both sides.
        EXPECT_EQ(version.substr(0, 1), e.params.value("format", "3.8").substr(0, 1)) << e.name;
        // Its atlas: the entry of kind atlas for the same character and form.
        const ManifestEntry* atlas = nullptr;
        for (const auto& a : manifest())
            if (a.kind == "atlas" && a.params.value("character", "") == e.params.value("character", "") &&
                a.params.value("format", "") == e.params.value("format", ""))
                atlas = &a;
        ASSERT_NE(atlas, nullptr) << e.name;
        AtlasInfo info = read_atlas(read_file(path_of(atlas->name)));
        for (const auto& skin : doc["skins"])
            for (const auto& [slot, attachments] : skin["attachments"].items())
                for (const auto& [name, a] : attachments.items()) {
                    // The region is the attachment's "name", else its "path", else the key it is
                    // stored under. An attachment under "eye" with the name "eye_l" therefore
                    // needs a region "eye_l".
                    std::string region = a.value("name", a.value("path", name));
                    EXPECT_TRUE(info.regions.count(region))
                        << e.name << ": region " << region << " not in " << atlas->name;
                }
    }
}

TEST(GeneratedAssets, AtlasRegionsLieInsideTheirPagePicture) {
    for (const auto& e : manifest()) {
        if (e.kind != "atlas") continue;
        AtlasInfo info = read_atlas(read_file(path_of(e.name)));
        // With exactly one page, all regions can be measured against the same picture.
        ASSERT_EQ(info.pages.size(), 1u) << e.name;
        const auto& [page, declared] = *info.pages.begin();
        auto size = png_size(read_file(path_of(page)));
        ASSERT_TRUE(size.has_value()) << e.name << ": page " << page;
        // A page without a size line stays at 0 by 0 and fails here.
        EXPECT_EQ(declared, *size) << e.name << ": page size differs from the picture";
        ASSERT_FALSE(info.regions.empty()) << e.name;
        for (const auto& [name, r] : info.regions) {
            // A rotated region lies on its side in the page, so width and height change places.
            // One of 30 by 50 at x 480 ends at 530 and would overrun a page 512 wide, though
            // upright it would end at 510.
            int w = r[4] ? r[3] : r[2], h = r[4] ? r[2] : r[3];
            // Fails for a region whose size was never listed, as it keeps 0 by 0.
            EXPECT_GT(r[2] * r[3], 0) << name;
            // The far edge may touch the page border, so equality is allowed.
            EXPECT_LE(r[0] + w, size->first) << e.name << ": " << name;
            EXPECT_LE(r[1] + h, size->second) << e.name << ": " << name;
        }
    }
}
