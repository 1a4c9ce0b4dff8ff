// velmora-record-loads OUTPUT [SCRIPT...]: plays each script (default: every walkthrough of
// tests/e2e) on the whole game, on a few seeds, and writes what every screen loaded while on show, merged
// over the scripts, to OUTPUT (app/load-ahead.txt's format). scripts/record-load-lists runs it.

#include "app/GameServices.h"
#include "app/LoadLists.h"
#include "hosts/common/LoadRecorder.h"
#include "hosts/common/ScriptPlay.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#ifndef VELMORA_BUILT_ASSETS
#define VELMORA_BUILT_ASSETS ""
#endif
#ifndef VELMORA_SOURCE_DIR
#define VELMORA_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-record-loads OUTPUT [SCRIPT...]\n");
        return 2;
    }
    std::vector<std::string> scripts(argv + 2, argv + argc);
    if (scripts.empty()) scripts = host::walkthroughScripts(std::string(VELMORA_SOURCE_DIR) + "/tests/e2e");
    LoadLists all;
    host::PlayOptions options;
    if (*VELMORA_BUILT_ASSETS) options.assetFolders.push_back(VELMORA_BUILT_ASSETS);
    // Every request is recorded either way; on demand nothing is released in between.
    options.loadAhead = false;
    // Screens pick some pictures and voice lines at random: a few seeds play both sides.
    for (const std::string& script : scripts)
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
            options.seed = seed;
            std::unique_ptr<host::LoadRecorder> recorder;
            host::PlayHooks hooks;
            hooks.beforeLaunch = [&](GameServices& services, engine::RecordingAudio& audio) {
                recorder = std::make_unique<host::LoadRecorder>(services, audio);
            };
            hooks.afterFrame = [&](GameServices&) { recorder->poll(); };
            hooks.atEnd = [&](GameServices&, engine::RecordingAudio&) {
                recorder->poll();
                mergeLoadLists(all, recorder->lists());
                recorder.reset();
            };
            const host::PlayOutcome outcome = host::playScriptInProcess(script, options, hooks);
            if (!outcome.ran) {
                std::fprintf(stderr, "%s\n", outcome.error.c_str());
                return 2;
            }
            if (outcome.failedExpectations)
                std::fprintf(stderr, "%s: %d expectations failed; recorded anyway\n", script.c_str(),
                             outcome.failedExpectations);
        }
    std::ofstream out(argv[1], std::ios::binary);
    out << "# What each screen loads while it is on show (its own pictures and sounds and those of the\n"
           "# screens built from it), recorded from the walkthroughs by scripts/record-load-lists.\n"
           "# \"(launch)\" is what the launch loads before the first frame.\n"
        << formatLoadLists(all);
    return out ? 0 : 1;
}
