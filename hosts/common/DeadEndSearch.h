#pragma once
// The dead-end search: in one treatment scene, run after run, a fresh scene from its start, a
// random prefix of the monkey (1 to 200 events, drawn from the run's seed, kept to the scene: no
// back key and no touch on the settings row, the scene's exits), then the guided player to the
// end of the phase. A run that does not finish is a dead end; its seed replays it alone.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class ScriptRunner;
class Trace;

// The treatment scenes by their class name, in the game's order.
const std::vector<std::string>& treatmentSceneNames();

struct DeadEndRun {
    uint32_t seed = 0;
    long prefixEvents = 0;
    bool finished = false;
    std::string guided; // the guided player's line
};

struct DeadEndSummary {
    std::string scene;
    std::vector<DeadEndRun> runs;
    int finished() const;
    int stuck() const { return static_cast<int>(runs.size()) - finished(); }
};

// Runs `runs` runs on seeds firstSeed, firstSeed + 1, …; the scene's name must be one of
// treatmentSceneNames(). Each run starts from the same shared state (flags clear, sound on, no
// banner change pending, the row closed).
struct DeadEndSearch {
    std::string scene;
    uint32_t firstSeed = 1;
    int runs = 1;
    long maxPrefixEvents = 200; // 0: the guided player from the scene's start
    int deviceWidth = 768, deviceHeight = 1024;
};
DeadEndSummary searchDeadEnds(ScriptRunner& runner, const DeadEndSearch& search, Trace* trace = nullptr);

// "dead-ends SCENE: R runs, F finished, K stuck" and one "stuck: …" line per dead end.
std::string formatDeadEnds(const DeadEndSummary& summary);

} // namespace host
