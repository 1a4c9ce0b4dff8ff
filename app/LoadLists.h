#pragma once
// What each screen loads while it is on show (its own pictures and sounds and those of every screen
// built from it), so that they can be loaded ahead when it appears. Recorded from the walkthroughs
// (scripts/record-load-lists) into app/load-ahead.txt, which is compiled into the game:
//
//     # comment
//     SceneName
//       picture Name.png
//       picture-path Name.png      (asked for by its path in the asset folders, as particle
//                                  textures and skeleton pages are)
//       effect tap button.mp3
//       music Theme.mp3
//
// "(launch)" is what the launch itself loads, before any scene runs.

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SceneLoads {
    // In the order first asked for.
    std::vector<std::string> pictures, picturePaths, effects, music;
    bool empty() const {
        return pictures.empty() && picturePaths.empty() && effects.empty() && music.empty();
    }
};

using LoadLists = std::map<std::string, SceneLoads>;

inline constexpr const char* kLaunchLoads = "(launch)";

// Lines that fit no rule are skipped and counted in `badLines` (when given).
LoadLists parseLoadLists(std::string_view text, int* badLines = nullptr);
std::string formatLoadLists(const LoadLists& lists);
// Adds what `more` lists and `into` lacks, after what it has.
void mergeLoadLists(LoadLists& into, const LoadLists& more);
// Appends `name` to `list` unless it is there.
void addOnce(std::vector<std::string>& list, const std::string& name);

// The lists compiled into the game.
const LoadLists& gameLoadLists();
