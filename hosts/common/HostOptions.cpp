/*
 * Turns a host program's argument list into a filled options struct or a single error text, and
 * supplies the matching help text. The parser builds two tables, one of options that take a value
 * and one of bare flags, extends them for the kind of host, then walks the arguments once from
 * left to right and stops at the first error. Rules that involve two options are checked after the
 * walk. The help text is written by hand and not built from those tables, so a new option has to
 * be added in both places.
 */
#include "hosts/common/HostOptions.h"

#include "engine/base/NumberText.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <system_error>

namespace host {

namespace {

// Accepts the text only when all of it is one decimal number. from_chars takes no leading space or
// plus sign and reports empty or overflowing text through `ec`; the end check turns down trailing
// characters. With "12px" the result is false, yet `out` already holds 12, so callers must not use
// it after a failure.
template <class Int> bool toInt(std::string_view s, Int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 10);
    return ec == std::errc() && end == s.data() + s.size();
}

// The finite check matters to callers that test only a lower bound: infinity is not below 0, and a
// NaN compares false with everything, so both would pass such a test.
bool toDouble(std::string_view s, double& out) {
    return engine::parseNumber(s, out) && std::isfinite(out);
}

} // namespace

// Splits at the first lower-case 'x': "640x1136" gives 640 and 1136, while "640x11x36" fails
// because the second part still holds an 'x'. The outputs are written only once both numbers have
// passed, so a failed call leaves the caller's size as it was.
bool parseDeviceSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!toInt(std::string_view(text).substr(0, x), w) || !toInt(std::string_view(text).substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// On an error the options set by earlier arguments stay in the result, so `error` has to be looked
// at before `options` is used. A repeated value option overwrites the earlier value.
OptionsResult parseHostOptions(HostKind kind, const std::vector<std::string>& args) {
    OptionsResult r;
    HostOptions& o = r.options;
    // Zero stands for no time limit here. It is set before the arguments are read so that
    // --max-seconds can still replace it.
    if (kind == HostKind::Desktop) o.maxSeconds = 0;
    using Setter = std::function<std::optional<std::string>(const std::string&)>;
    // The setter keeps a reference to the option field itself, not to this helper's parameter, so
    // it stays valid after the helper returns. Any text is taken, even an empty one.
    auto text = [](std::string& field) {
        return Setter([&field](const std::string& v) -> std::optional<std::string> {
            field = v;
            return std::nullopt;
        });
    };
    std::map<std::string, Setter> withValue = {
        {"--device",
         [&](const std::string& v) -> std::optional<std::string> {
             if (!parseDeviceSize(v, o.deviceWidth, o.deviceHeight))
                 return "--device wants WxH, e.g. 640x1136";
             return std::nullopt;
         }},
        {"--seed",
         [&](const std::string& v) -> std::optional<std::string> {
             // Parsed wider than the seed's type so that the range can be tested before the cast:
             // 4294967296 is read in full and refused instead of wrapping to 0.
             long long n = 0;
             if (!toInt(v, n) || n < 0 || n > 4294967295LL)
                 return "--seed wants a whole number 0..4294967295";
             o.seed = static_cast<unsigned>(n);
             return std::nullopt;
         }},
        {"--max-seconds",
         [&](const std::string& v) -> std::optional<std::string> {
             if (!toDouble(v, o.maxSeconds) || o.maxSeconds < 0) return "--max-seconds wants seconds >= 0";
             // Tells a limit that was asked for from the default, which the number alone can't
             // show when both are equal.
             o.maxSecondsGiven = true;
             return std::nullopt;
         }},
        {"--data-dir", text(o.dataDir)},
        {"--assets", text(o.assetsDir)},
        {"--analytics-url", text(o.analyticsUrl)},
        {"--analytics-app-name", text(o.analyticsAppName)},
        {"--analytics-tid", text(o.analyticsTrackingId)},
        {"--renderer",
         [&o, kind](const std::string& v) -> std::optional<std::string> {
             if (kind == HostKind::Desktop && v != "sdl" && v != "gles")
                 return "--renderer wants sdl or gles";
             if (kind == HostKind::Headless && v != "software" && v != "gles" && v != "null")
                 return "--renderer wants software, gles or null";
             o.renderer = v;
             return std::nullopt;
         }},
    };
    // A flag only sets its bool and the walk goes on, so an unknown option after --help still ends
    // in an error.
    std::map<std::string, bool*> flags = {{"--help", &o.help},
                                          {"-h", &o.help},
                                          {"--no-parental-gate", &o.noParentalGate},
                                          {"--verbose", &o.verbose},
                                          {"--load-on-demand", &o.loadOnDemand}};
    // Options of the other kind of host are never entered in the tables, so they are reported as
    // unknown.
    if (kind == HostKind::Headless) {
        withValue.emplace("--script", text(o.script));
        withValue.emplace("--trace", text(o.trace));
        withValue.emplace("--screenshots", text(o.screenshots));
        withValue.emplace("--gallery", text(o.gallery));
        withValue.emplace("--monkey", [&](const std::string& v) -> std::optional<std::string> {
            if (!toInt(v, o.monkeyEvents) || o.monkeyEvents < 0)
                return "--monkey wants a number of events >= 0";
            return std::nullopt;
        });
        withValue.emplace("--dead-ends", text(o.deadEnds));
        withValue.emplace("--runs", [&](const std::string& v) -> std::optional<std::string> {
            if (!toInt(v, o.runs) || o.runs < 1) return "--runs wants a number of runs >= 1";
            return std::nullopt;
        });
        withValue.emplace("--prefix-events", [&](const std::string& v) -> std::optional<std::string> {
            if (!toInt(v, o.prefixEvents) || o.prefixEvents < 0 || o.prefixEvents > 100000)
                return "--prefix-events wants a number of events 0..100000";
            return std::nullopt;
        });
        flags.emplace("--guided", &o.guided);
        flags.emplace("--trace-log", &o.traceLog);
        flags.emplace("--trace-loops", &o.traceLoops);
        flags.emplace("--demo", &o.demo);
        flags.emplace("--assets-only", &o.assetsOnly);
        flags.emplace("--mixer", &o.mixerAudio);
        flags.emplace("--every-frame", &o.everyFrame);
    } else {
        withValue.emplace("--record", text(o.record));
        withValue.emplace("--replay", text(o.replay));
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto s = withValue.find(a);
        if (s == withValue.end()) {
            r.error = "unknown option '" + a + "'";
            return r;
        }
        // Tested before the index moves on, which keeps `args[++i]` in range. The next argument is
        // taken as the value whatever it looks like: "--trace --verbose" traces to a file named
        // "--verbose" and leaves the flag unset.
        if (i + 1 >= args.size()) {
            r.error = a + " needs a value";
            return r;
        }
        // A setter returns text only on failure; an empty optional means the value was stored.
        if (auto e = s->second(args[++i])) {
            r.error = *e;
            return r;
        }
    }
    // Checked after the walk so that the order of the options doesn't matter. An empty --script
    // value counts as no script.
    if (kind == HostKind::Headless && o.demo && !o.script.empty())
        r.error = "--demo and --script exclude each other";
    else if (kind == HostKind::Headless && o.assetsOnly && o.assetsDir.empty())
        r.error = "--assets-only needs --assets DIR";
    return r;
}

std::string hostUsage(HostKind kind) {
    // Has to be a std::string: it is what lets the literals on both sides of it below be joined
    // with +.
    std::string common =
        "  --device WxH              device size in pixels fed to start-up (default 768x1024)\n"
        "  --seed N                  random seed\n"
        "  --data-dir DIR            settings store and writable folder\n"
        "  --assets DIR              asset override folder, searched first\n"
        "  --analytics-url URL       analytics endpoint (http://host[:port]); /collect is appended\n"
        "  --analytics-app-name NAME app name sent with hits\n"
        "  --analytics-tid ID        tracking id sent with hits\n"
        "  --no-parental-gate        no parental gate before sharing or the host's buttons\n"
        "  --verbose                 print the log's debug lines too (default: warnings and errors)\n"
        "  --load-on-demand          decode each picture and sound when first used, on the game thread\n"
        "                            (default: the screen's list is loaded ahead by worker threads)\n";
    if (kind == HostKind::Headless)
        return "usage: velmora-headless [options]\n" + common +
               "  --script FILE             script to run ('-' = standard input)\n"
               "  --trace FILE              event trace (default standard output)\n"
               "  --trace-log               copy the engine log into the trace\n"
               "  --trace-loops             music and effect play lines say \" loop\" when they loop\n"
               "  --screenshots DIR         folder for screenshots (renders offscreen)\n"
               "  --renderer NAME           software, gles (EGL, no display) or null (default: null, "
               "software\n"
               "                            with pictures)\n"
               "  --max-seconds S           virtual-time limit (default 600)\n"
               "  --demo                    play the built-in tour (with --screenshots: pictures of it)\n"
               "  --every-frame             with pictures, draw every frame (default: only screenshots)\n"
               "  --gallery NAME            show a registered gallery scene instead of the splash\n"
               "  --assets-only             search only the --assets folder (not the built assets)\n"
               "  --mixer                   decode and play sounds through the mixer (no audio trace lines)\n"
               "  --monkey N                N random events after the script (no time limit unless given)\n"
               "  --guided                  then play as the screen shows to the end of the phase\n"
               "  --dead-ends SCENE         search a treatment scene for dead ends (--runs N, from --seed)\n"
               "  --prefix-events N         a dead-end run's random prefix: 1..N events (default 200; 0 "
               "none)\n"
               "exit status: 0 script ran to its end, 1 an expect failed, time ran out, the guided player or "
               "a\n"
               "dead-end run did not finish the phase, 2 bad command line or script\n";
    return "usage: velmora [options]\n" + common +
           "  --record FILE             write what the player does as a headless script\n"
           "  --replay FILE             play a headless script in the window\n"
           "  --renderer NAME           sdl (SDL's renderer, the default) or gles (OpenGL ES 2; falls back\n"
           "                            to sdl, logged, when the system has no ES 2 context)\n"
           "  --max-seconds S           close the window after S seconds of game time (default: never)\n"
           "mouse = touch, Escape or Backspace = back key, minimise = background\n";
}

} // namespace host
