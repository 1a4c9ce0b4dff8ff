// Every asset name the game's code loads must be in the manifest and in the generated folder:
// string literals ending in an asset extension, and printf-style formats expanded over the numbers
// the game fills in.

#include "tests/assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace asset_test;

namespace {

// Numbers each format is filled with (the patient's picture set is always 1).
const std::map<std::string, std::vector<std::vector<int>>> kFormatRanges = {
    {"ch%d_down.png", {{1}}},
    {"ch%d_body.png", {{1}}},
    {"ch%d_eye_boll.png", {{1}}},
    {"ch%d_face.png", {{1}}},
    {"ch%d_eye-close.png", {{1}}},
    {"ch%d_hair_1.png", {{1}}},
    {"ch%d_up.png", {{1}}},
    {"p2_ch%d_face_up.png", {{1}}},
    {"p2_ch%d_left.png", {{1}}},
    {"p2_ch%d_right.png", {{1}}},
    {"Phase2_swell%d_%d.png", {{1}, {1, 2}}},
    {"Phase2_swell%d_1.png", {{1}}},
    {"Phase2_swell%d_2.png", {{1}}},
    {"character %d.png", {{1}}},
    {"face%d.png", {{1}}},
    {"p4characters%d.png", {{1}}},
    {"p4eye-close%d.png", {{1}}},
    {"Injury_Big_Borad_%d.png", {{1, 2, 3, 4}}},
    {"level_snow%d.png", {{1, 2, 3}}},
    {"level_btn_%d.png", {{1, 2, 3, 4}}},
    {"Phase2_laserlight%d.png", {{1, 2}}},
    {"syringe_%d.png", {{0, 1, 2, 3, 4}}},
    {"p1syringe_%d.png", {{0, 1, 2, 3}}},
    {"p1_line_%d.png", {{3}}},
    {"lips_%d.png", {{1, 2, 3}}},
    {"injury%d.png", {{1, 2, 3, 4, 5}}},
    {"nose_problem%d.png", {{1, 2, 3, 4}}},
    {"scissors_0%d.png", {{0, 1}}},
    {"eyelash%d.png", {{1, 2, 3}}},
    {"needleThread%d.png", {{1, 2, 3}}},
    {"Bandaids%d.png", {{1, 2}}},
    {"Bandaids0%d.png", {{1, 2}}},
    {"particle %d.mp3", {{1, 2}}},
    {"phase1_view1_hint%d.png", {{1, 2, 3, 4}}},
    {"phase1_view2_hint%d.png", {{1, 2, 3, 4, 5}}},
    {"phase2_hint_Face_%d.png", {{1, 2, 3, 4, 5, 6}}},
    {"phase3_view1_hint%d.png", {{1, 2, 3, 4}}},
    {"lip_hint_%d.png", {{1, 2, 3, 4, 6, 7}}},
    {"phase4hint%d.png", {{1, 2, 3, 4}}},
    {"phase4_Nose_2_%d.png", {{1, 2, 3, 4}}},
    {"phase4_Nose_4%d.png", {{1, 2, 3}}},
    {"nhint%d.png", {{1, 2, 3, 4}}},
};

// Files the game writes rather than loads.
const std::set<std::string> kWrittenNotLoaded = {"Image_Save.png"};

// Group 1 is the text between the quotes with its escapes left undecoded. A backslash takes the
// next character with it, so an escaped quote does not end the literal. The raw string needs its
// own delimiter because the pattern itself contains a closing bracket followed by a quote.
const std::regex kLiteral(R"lit("((?:[^"\\\n]|\\.)*)")lit");
// Used with regex_match, so the extension must end the whole literal. The leading part may be
// empty, which lets a bare ".png" match too; scan_sources relies on that to spot a suffix.
const std::regex kAssetName(R"(.*\.(png|jpg|mp3|plist|json|atlas)$)");

// Fills the "%d" places from left to right: "Phase2_swell%d_%d.png" with {1, 2} gives
// "Phase2_swell1_2.png". Other percent sequences, such as a padded "%02d", are copied unchanged.
std::string expand(const std::string& format, const std::vector<int>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // Once the values run out, a further "%d" stays in the text instead of reading past the
        // end of `values`; surplus values are ignored.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd' && next < values.size()) {
            out += std::to_string(values[next++]);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Walks the ranges depth first and appends one name for each combination: {{1}, {1, 2}} gives the
// fillings (1, 1) and (1, 2). `chosen` is a shared stack that must be empty at the outer call and
// is empty again on return. A range without numbers would yield no names.
void expand_all(const std::string& format, const std::vector<std::vector<int>>& ranges, size_t depth,
                std::vector<int>& chosen, std::vector<std::string>& out) {
    if (depth == ranges.size()) {
        out.push_back(expand(format, chosen));
        return;
    }
    for (int v : ranges[depth]) {
        chosen.push_back(v);
        expand_all(format, ranges, depth + 1, chosen, out);
        // Undoes the push so that the next number takes the same position instead of lengthening
        // the list.
        chosen.pop_back();
    }
}

// Names can be looked up directly, while formats first need numbers from kFormatRanges. Both maps
// are filled with emplace, so a text seen in several files keeps the first place found.
struct Found {
    std::map<std::string, std::string> names;   // asset name → where it was seen
    std::map<std::string, std::string> formats; // printf format → where it was seen
};

// Reads the sources as plain text, line by line, without parsing C++. A quoted asset name inside a
// comment therefore counts as loaded, and only .cpp and .h files are read.
Found scan_sources() {
    Found found;
    for (const char* dir : {"app", "components", "screens", "scenes"}) {
        fs::path root = fs::path(source_dir()) / dir;
        // The recursive iterator would throw on a folder that does not exist; such a folder adds
        // no names.
        if (!fs::is_directory(root)) continue;
        for (const auto& f : fs::recursive_directory_iterator(root)) {
            auto ext = f.path().extension().string();
            if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::string text = read_file(f.path().string());
            std::string where = fs::relative(f.path(), source_dir()).string();
            std::istringstream lines(text);
            std::string line;
            while (std::getline(lines, line)) {
                // Starts afresh on each line, so a suffix is joined only to a literal before it on
                // the same line.
                std::string previous;
                for (auto it = std::sregex_iterator(line.begin(), line.end(), kLiteral);
                     it != std::sregex_iterator(); ++it) {
                    std::string s = (*it)[1].str();
                    // "level_snow" + std::to_string(i) + ".png": a name built around a number.
                    if (!s.empty() && s[0] == '.' && std::regex_match(s, kAssetName) && !previous.empty())
                        s = previous + "%d" + s;
                    // Must come before the asset check below: "level_snow" is no asset name by
                    // itself, yet it has to be remembered for the ".png" that follows, which then
                    // becomes "level_snow%d.png", a key of the range table.
                    previous = s;
                    if (!std::regex_match(s, kAssetName)) continue;
                    if (s.find('%') != std::string::npos)
                        found.formats.emplace(s, where);
                    else
                        found.names.emplace(s, where);
                }
            }
        }
    }
    return found;
}

} // namespace

TEST(SourceNames, FormatRangesExpandToManifestNames) {
    // The range table itself must describe real assets, or it would excuse missing ones.
    for (const auto& [format, ranges] : kFormatRanges) {
        std::vector<std::string> names;
        std::vector<int> chosen;
        expand_all(format, ranges, 0, chosen, names);
        for (const auto& n : names)
            EXPECT_NE(find_entry(n), nullptr) << format << " gives " << n;
    }
}

TEST(SourceNames, EveryLoadedNameIsInTheManifestAndGenerated) {
    ASSERT_FALSE(manifest().empty()) << "assets/manifest.json did not load";
    Found found = scan_sources();
    // Plain names go in as they are and expanded formats are appended. A name reached both ways is
    // checked twice, each time with its own source file in the message.
    std::vector<std::pair<std::string, std::string>> wanted(found.names.begin(), found.names.end());
    for (const auto& [format, where] : found.formats) {
        auto it = kFormatRanges.find(format);
        // A format without a range is reported and skipped without ending the test, so the
        // remaining names are still checked in the same run.
        if (it == kFormatRanges.end()) {
            ADD_FAILURE()
                << where << ": format \"" << format
                << "\" has no range in the table of SourceNamesTest.cpp; add the numbers the game fills in";
            continue;
        }
        std::vector<std::string> names;
        std::vector<int> chosen;
        expand_all(format, it->second, 0, chosen, names);
        for (const auto& n : names)
            wanted.emplace_back(n, where);
    }
    // Stops here when nothing was built, giving one message instead of a failure for each wanted
    // name.
    ASSERT_TRUE(fs::is_directory(asset_dir()))
        << "no generated assets in " << asset_dir() << " (build the assets target)";
    for (const auto& [name, where] : wanted) {
        if (kWrittenNotLoaded.count(name)) continue;
        EXPECT_NE(find_entry(name), nullptr)
            << where << " loads \"" << name << "\", which the manifest lacks";
        // Separate from the manifest check, so a name that is listed but whose file is absent
        // fails only here.
        EXPECT_TRUE(fs::exists(fs::path(asset_dir()) / name))
            << where << " loads \"" << name << "\", which was not generated";
    }
}
