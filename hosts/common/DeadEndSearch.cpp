/*
 * Plays one treatment scene many times from a clean start, each time letting random input disturb
 * it before the guided player tries to finish it. The table of scenes supplies both the public
 * list of names and the factory a search looks up. Each run's seed drives the prefix length, the
 * engine's random numbers and the monkey, so a run depends on its seed and the search settings
 * rather than on the runs before it. A current director must exist before a search starts.
 */
#include "hosts/common/DeadEndSearch.h"

#include "shared/GameState.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "hosts/common/GuidedPlayer.h"
#include "hosts/common/Monkey.h"
#include "hosts/common/ScriptRunner.h"
#include "hosts/common/Trace.h"
#include "scenes/PS_File_2.h"
#include "scenes/Phase2_Face.h"
#include "scenes/Phase3_Lips1.h"
#include "scenes/Phase4_Nose1.h"
#include "scenes/Phase4_Nose2.h"
#include "scenes/Phase4_Nose3.h"
#include "scenes/Phase4_Nose4.h"
#include "scenes/Ps_lips_File.h"
#include "scenes/phase1Eye_view2.h"
#include "scenes/phase1Eyeview1.h"

#include <algorithm>
#include <random>

namespace host {

namespace {

using Factory = engine::RefPtr<engine::Scene> (*)();

struct Entry {
    const char* name;
    Factory make;
};

// The order here is the order treatmentSceneNames() returns, and a scene added here becomes
// searchable as well.
constexpr Entry kScenes[] = {
    {"phase1Eyeview1", &phase1Eyeview1::scene}, {"phase1Eye_view2", &phase1Eye_view2::scene},
    {"Phase2_Face", &Phase2_Face::scene},       {"Phase3_Lips1", &Phase3_Lips1::scene},
    {"Ps_lips_File", &Ps_lips_File::scene},     {"PS_File_2", &PS_File_2::scene},
    {"Phase4_Nose1", &Phase4_Nose1::scene},     {"Phase4_Nose2", &Phase4_Nose2::scene},
    {"Phase4_Nose3", &Phase4_Nose3::scene},     {"Phase4_Nose4", &Phase4_Nose4::scene},
};

// The longest phase (the nose, four views from its first) takes the guided player well under this.
constexpr double kGuidedBudgetSeconds = 420;

} // namespace

const std::vector<std::string>& treatmentSceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Entry& e : kScenes)
            v.emplace_back(e.name);
        return v;
    }();
    return names;
}

int DeadEndSummary::finished() const {
    return static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const DeadEndRun& r) { return r.finished; }));
}

DeadEndSummary searchDeadEnds(ScriptRunner& runner, const DeadEndSearch& search, Trace* trace) {
    DeadEndSummary summary;
    const std::string& scene = search.scene;
    summary.scene = scene;
    const Entry* entry = std::find_if(std::begin(kScenes), std::end(kScenes),
                                      [&scene](const Entry& e) { return scene == e.name; });
    // An unknown name gives a summary with no runs, which formats as "0 runs, 0 finished, 0 stuck"
    // and not as an error.
    if (entry == std::end(kScenes)) return summary;
    engine::Director& director = *engine::Director::current();
    for (int i = 0; i < search.runs; ++i) {
        DeadEndRun run;
        // With firstSeed 5, the third run (i = 2) gets seed 7. To replay it alone, pass firstSeed
        // 7 and runs 1 with the same maxPrefixEvents and device size, since the prefix length is
        // drawn from that range.
        run.seed = search.firstSeed + static_cast<uint32_t>(i);
        // A generator of its own, so drawing the length takes nothing from the engine's random
        // sequence.
        std::mt19937 lengths(run.seed);
        if (search.maxPrefixEvents > 0)
            run.prefixEvents = std::uniform_int_distribution<long>(1, search.maxPrefixEvents)(lengths);
        if (trace)
            trace->write("deadend", "run seed " + std::to_string(run.seed) + " prefix " +
                                        std::to_string(run.prefixEvents));
        resetPlayState(); // whatever the run before left behind
        // Seeded before the scene is made, so that random draws during its construction repeat
        // too.
        engine::seedRandom(run.seed);
        director.replaceScene(entry->make());
        // The device's own surface again (a run before may have left another size), then a frame.
        Script settle;
        Command surface;
        surface.kind = CommandKind::Surface;
        surface.width = search.deviceWidth;
        surface.height = search.deviceHeight;
        settle.commands.push_back(surface);
        Command frame;
        frame.kind = CommandKind::Frames;
        frame.frames = 1;
        settle.commands.push_back(frame);
        runner.run(settle);
        runMonkey(runner, run.prefixEvents, run.seed, search.deviceWidth, search.deviceHeight, true);
        // The player takes over in whatever state the monkey left; a run it does not finish within
        // the budget counts as stuck.
        const GuidedOutcome outcome = GuidedPlayer(runner, kGuidedBudgetSeconds, trace).play();
        run.finished = outcome.finished;
        run.guided = formatGuidedOutcome(outcome);
        summary.runs.push_back(std::move(run));
    }
    return summary;
}

std::string formatDeadEnds(const DeadEndSummary& s) {
    std::string out = "dead-ends " + s.scene + ": " + std::to_string(s.runs.size()) + " runs, " +
                      std::to_string(s.finished()) + " finished, " + std::to_string(s.stuck()) + " stuck\n";
    // Only unfinished runs get a line: 10 runs with 8 finished give the heading and two "stuck"
    // lines.
    for (const DeadEndRun& r : s.runs)
        if (!r.finished)
            out += "stuck: " + s.scene + " seed " + std::to_string(r.seed) + " (prefix of " +
                   std::to_string(r.prefixEvents) + " events): " + r.guided + "\n";
    return out;
}

} // namespace host
