#pragma once
// Command lines of the headless runner and the desktop window (pure parsing; the hosts act on it).

#include <optional>
#include <string>
#include <vector>

namespace host {

enum class HostKind { Headless, Desktop };

struct HostOptions {
    int deviceWidth = 768, deviceHeight = 1024;
    std::optional<unsigned> seed;
    std::string dataDir;      // empty: headless a fresh temporary folder, desktop the user's data folder
    std::string assetsDir;    // override folder, searched before the built assets
    std::string analyticsUrl; // empty: build setting / environment
    std::string analyticsAppName;
    std::string analyticsTrackingId;
    double maxSeconds = 600;      // virtual (headless) or game time (desktop; 0 = no limit there)
    bool maxSecondsGiven = false; // --max-seconds was on the command line
    bool help = false;
    bool noParentalGate = false; // the parental gate is off for this run
    bool verbose = false;        // the engine log's debug lines (the game's chatter) on standard error too
    bool loadOnDemand = false;   // no loading ahead (GameServicesConfig::loadAhead off)
    // Headless software|gles|null (empty: null, or software when pictures are wanted); desktop sdl|gles
    // (empty: sdl).
    std::string renderer;

    // Headless.
    std::string script;      // file, "-" for standard input, empty: none
    std::string trace;       // file; empty: standard output
    std::string screenshots; // folder for screenshots (and relative `screenshot` files)
    bool traceLog = false;
    bool traceLoops = false; // music and effect play lines say " loop" when they loop
    bool demo = false;
    std::string gallery;
    long monkeyEvents = 0;   // random events played after the script (0: none)
    bool assetsOnly = false; // only the --assets folder is searched, not the built assets
    bool mixerAudio = false; // sounds through the mixer (decoded and played) instead of recorded
    bool everyFrame = false; // with pictures: draw every frame, not only those a screenshot saves
    bool guided = false;     // after the script and the monkey, the guided player to the phase's end
    std::string deadEnds;    // a treatment scene to search for dead ends (empty: none)
    long runs = 1;           // dead-end runs, on seeds --seed, --seed + 1, …
    long prefixEvents = 200; // a dead-end run's monkey prefix is 1..this many events (0: none)

    // Desktop.
    std::string record;
    std::string replay;
};

struct OptionsResult {
    HostOptions options;
    std::optional<std::string> error;
};

OptionsResult parseHostOptions(HostKind kind, const std::vector<std::string>& args);
std::string hostUsage(HostKind kind);

// "768x1024" → 768, 1024 (each 1..16384).
bool parseDeviceSize(const std::string& text, int& width, int& height);

} // namespace host
