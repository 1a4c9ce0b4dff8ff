/*
 * Turns the load-ahead text into a map from scene name to four lists of names, and can write such
 * a map back as text or merge two of them. An unindented line opens a scene and the indented lines
 * below it add to that scene. Names keep the order in which they first appear, and addOnce drops
 * repeats.
 */
#include "app/LoadLists.h"

#include <algorithm>
#include <sstream>

// Generated from app/load-ahead.txt by the build.
extern const char* const kLoadAheadText;

namespace {

std::vector<std::string>* listOf(SceneLoads& loads, std::string_view kind) {
    if (kind == "picture") return &loads.pictures;
    if (kind == "picture-path") return &loads.picturePaths;
    if (kind == "effect") return &loads.effects;
    if (kind == "music") return &loads.music;
    return nullptr;
}

} // namespace

void addOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

LoadLists parseLoadLists(std::string_view text, int* badLines) {
    LoadLists lists;
    SceneLoads* scene = nullptr;
    int bad = 0;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#') continue;
        if (start == 0) {
            // A scene named twice gets its earlier entry back, so both blocks add up. The pointer
            // stays valid as scenes are added, because std::map does not move its elements.
            scene = &lists[line];
            continue;
        }
        // Only the first space after the kind splits the line, so names may contain spaces: in "
        // effect tap button.mp3" start is 2 and space is 8, giving "effect" and "tap button.mp3".
        const size_t space = line.find(' ', start);
        std::vector<std::string>* list =
            scene && space != std::string::npos
                ? listOf(*scene, std::string_view(line).substr(start, space - start))
                : nullptr;
        // Catches an entry before any scene, an unknown kind, and a kind with no name after it.
        if (!list || space + 1 >= line.size()) {
            ++bad;
            continue;
        }
        addOnce(*list, line.substr(space + 1));
    }
    if (badLines) *badLines = bad;
    return lists;
}

std::string formatLoadLists(const LoadLists& lists) {
    std::string out;
    for (const auto& [scene, loads] : lists) {
        // A scene without entries is left out, so it does not survive a round trip through the
        // text.
        if (loads.empty()) continue;
        out += scene + "\n";
        for (const auto& [kind, list] :
             {std::pair{"picture", &loads.pictures}, std::pair{"picture-path", &loads.picturePaths},
              std::pair{"effect", &loads.effects}, std::pair{"music", &loads.music}})
            for (const std::string& name : *list)
                out += std::string("  ") + kind + " " + name + "\n";
    }
    return out;
}

void mergeLoadLists(LoadLists& into, const LoadLists& more) {
    for (const auto& [scene, loads] : more) {
        SceneLoads& target = into[scene];
        for (const auto& name : loads.pictures)
            addOnce(target.pictures, name);
        for (const auto& name : loads.picturePaths)
            addOnce(target.picturePaths, name);
        for (const auto& name : loads.effects)
            addOnce(target.effects, name);
        for (const auto& name : loads.music)
            addOnce(target.music, name);
    }
}

const LoadLists& gameLoadLists() {
    // Parsed on the first call and shared by later ones.
    static const LoadLists lists = parseLoadLists(kLoadAheadText);
    return lists;
}
