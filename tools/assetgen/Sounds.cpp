#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/Music.h"
#include "tools/assetgen/Params.h"
#include "tools/assetgen/Process.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>

namespace assetgen {

namespace {

using Args = std::vector<std::string>;

// Effects as sox effect chains on a silent input ("-n"); ":" starts the next chain, whose output
// follows the previous one in time.
const std::map<std::string, Args>& effects() {
    static const std::map<std::string, Args> table = {
        {"tap", {"synth", "0.07", "sine", "1500-600", "fade", "0", "0.07", "0.06"}},
        {"button",
         {"synth", "0.07", "sine", "880", "fade", "0", "0.07", "0.03", ":", "synth", "0.12", "sine", "1320",
          "fade", "0", "0.12", "0.1"}},
        {"tick",
         {"synth", "0.4", "pluck", "E6", "fade", "0", "0.4", "0.35", ":", "synth", "0.05", "sine", "440",
          "vol", "0"}},
        {"sparkle", {"synth", "0.08",  "pluck", "C6",    ":",   "synth",  "0.08",  "pluck", "E6",
                     ":",     "synth", "0.08",  "pluck", "G6",  ":",      "synth", "0.4",   "pluck",
                     "C7",    "fade",  "0",     "0.4",   "0.3", "reverb", "30"}},
        {"fanfare", {"synth", "0.12", "pluck", "C5", ":",    "synth", "0.12", "pluck", "E5",     ":",
                     "synth", "0.12", "pluck", "G5", ":",    "synth", "0.12", "pluck", "C6",     ":",
                     "synth", "0.7",  "pluck", "E6", "fade", "0",     "0.7",  "0.5",   "reverb", "40"}},
        {"rub",
         {"synth", "2.0", "pinknoise", "band", "2500", "1500", "tremolo", "6", "90", "fade", "0.05", "2.0",
          "0.15"}},
        {"rub_short",
         {"synth", "0.5", "pinknoise", "band", "2500", "1500", "tremolo", "8", "90", "fade", "0.03", "0.5",
          "0.1"}},
        {"injection",
         {"synth", "0.15", "sine", "700-300", "fade", "0", "0.15", "0.1", ":", "synth", "0.5", "pinknoise",
          "highpass", "3000", "fade", "0", "0.5", "0.4"}},
        {"soft_pop", {"synth", "0.14", "sine", "320-120", "fade", "0", "0.14", "0.12"}},
        {"slurp", {"synth", "1.2", "sine", "300-900", "tremolo", "15", "60", "fade", "0.05", "1.2", "0.2"}},
        {"scratch",
         {"synth", "0.45", "whitenoise", "band", "4000", "2000", "tremolo", "20", "80", "fade", "0.02",
          "0.45", "0.1"}},
        {"whoosh", {"synth", "0.6", "pinknoise", "lowpass", "1200", "fade", "0.2", "0.6", "0.35"}},
        {"switch", {"synth", "0.04", "square", "1200",    "fade", "0",  "0.04", "0.03", ":",   "synth",
                    "0.6",   "sine", "440",    "tremolo", "30",   "20", "fade", "0.05", "0.6", "0.4"}},
        {"buzz",
         {"synth", "2.0", "sawtooth", "110", "lowpass", "1500", "tremolo", "25", "30", "fade", "0.01", "2.0",
          "0.01"}},
        {"laser",
         {"synth", "1.5", "square", "900", "lowpass", "2500", "tremolo", "8", "60", "fade", "0.01", "1.5",
          "0.01"}},
        {"squish",
         {"synth", "0.5", "pinknoise", "lowpass", "900", "tremolo", "10", "70", "fade", "0.02", "0.5",
          "0.2"}},
        {"snip", {"synth", "0.08",       "whitenoise", "highpass", "3000", "fade", "0",    "0.08", "0.07",
                  ":",     "synth",      "0.3",        "sine",     "440",  "vol",  "0",    ":",    "synth",
                  "0.08",  "whitenoise", "highpass",   "3000",     "fade", "0",    "0.08", "0.07", ":",
                  "synth", "0.34",       "sine",       "440",      "vol",  "0"}},
        {"pop", {"synth", "0.15", "sine", "900-200", "fade", "0", "0.15", "0.12"}},
        {"rip",
         {"synth", "0.45", "whitenoise", "band", "2000", "1500", "tremolo", "30", "90", "fade", "0", "0.45",
          "0.3"}},
        {"swish", {"synth", "0.35", "pinknoise", "highpass", "2000", "fade", "0.1", "0.35", "0.2"}},
        {"stick",
         {"synth", "0.2", "pinknoise", "lowpass", "2000", "fade", "0", "0.2", "0.15", ":", "synth", "0.3",
          "pluck", "C6", "fade", "0", "0.3", "0.25"}},
        {"crack",
         {"synth", "0.05", "whitenoise", "fade", "0", "0.05", "0.04", ":", "synth", "0.25", "sine", "150-60",
          "fade", "0", "0.25", "0.2"}},
        {"creak",
         {"synth", "0.7", "sawtooth", "200-260", "lowpass", "1200", "tremolo", "18", "70", "fade", "0.05",
          "0.7", "0.2"}},
        {"sea",
         {"synth", "12", "brownnoise", "lowpass", "900", "tremolo", "0.17", "70", "fade", "1", "12", "1.5"}},
    };
    return table;
}

std::string trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return s.substr(i);
}

bool step(const Args& argv, std::string& error) {
    RunResult r = run(argv);
    if (r.exit_code == 0) return true;
    error = argv[0] + " failed (" + std::to_string(r.exit_code) + "): " + r.output.substr(0, 400);
    return false;
}

bool encode(const std::string& wav, const std::string& out, const Params& p, std::string& error) {
    // VBR keeps voices small; music uses a steady rate so every frame has the same length.
    Args lame = {"lame", "--silent", "--noreplaygain"};
    if (p.flag("cbr")) {
        lame.insert(lame.end(), {"-b", "128"});
    } else {
        lame.insert(lame.end(), {"-V", "5"});
    }
    lame.insert(lame.end(), {wav, out});
    return step(lame, error);
}

} // namespace

std::string spoken_text(const Entry& entry) {
    Params p(entry.params);
    std::string text = p.str("text");
    if (!text.empty()) return text;
    std::string name = entry.name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".mp3") name.resize(name.size() - 4);
    return trim(name);
}

bool make_sound(const Entry& entry, const std::string& out_path, const std::string& tmp_dir,
                std::string& error) {
    Params p(entry.params);
    std::filesystem::create_directories(tmp_dir);
    std::string raw = tmp_dir + "/raw.wav", wav = tmp_dir + "/final.wav";
    std::string norm = std::to_string(p.num("level_db", -3.0));
    if (entry.recipe == "voice") {
        // espeak-ng reads capitals as shouting or as letters, so the line is spoken in lower case.
        std::string words = spoken_text(entry);
        std::transform(words.begin(), words.end(), words.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        std::string who = p.str("voice", "doctor");
        std::string voice = who == "patient" ? "en-us+f3" : who == "title" ? "en-us+f4" : "en-us+m3";
        std::string pitch = std::to_string(p.integer("pitch", who == "patient" ? 72
                                                              : who == "title" ? 65
                                                                               : 48));
        std::string speed = std::to_string(p.integer("speed", who == "patient" ? 150 : 145));
        if (!step({"espeak-ng", "-v", voice, "-p", pitch, "-s", speed, "-w", raw, words}, error))
            return false;
        if (!step({"sox", raw, "-r", "44100", "-c", "1", wav, "highpass", "90", "compand", "0.02,0.2",
                   "-60,-60,-30,-14,0,-6", "-3", "pad", "0.05", "0.15", "norm", norm},
                  error))
            return false;
        return encode(wav, out_path, p, error);
    }
    if (entry.recipe == "music") {
        Tune t = tune(p.str("tune", "title"));
        if (t.tracks.empty()) {
            error = "unknown tune";
            return false;
        }
        Args mix = {"sox", "-m"};
        for (size_t i = 0; i < t.tracks.size(); ++i) {
            std::string track = tmp_dir + "/track" + std::to_string(i) + ".wav";
            Args args = {"sox", "-n", "-r", "44100", "-c", "1", track};
            args.insert(args.end(), t.tracks[i].begin(), t.tracks[i].end());
            if (!step(args, error)) return false;
            mix.push_back(track);
        }
        char length[32];
        std::snprintf(length, sizeof length, "%.4f", t.length);
        mix.insert(mix.end(), {wav, "trim", "0", length, "norm", std::to_string(p.num("level_db", -6.0))});
        if (!step(mix, error)) return false;
        return encode(wav, out_path, p, error);
    }
    if (entry.recipe.rfind("effect:", 0) == 0) {
        auto it = effects().find(entry.recipe.substr(7));
        if (it == effects().end()) {
            error = "unknown effect " + entry.recipe;
            return false;
        }
        Args args = {"sox", "-n", "-r", "44100", "-c", "1", raw};
        args.insert(args.end(), it->second.begin(), it->second.end());
        if (!step(args, error)) return false;
        if (!step({"sox", raw, wav, "norm", norm}, error)) return false;
        return encode(wav, out_path, p, error);
    }
    error = "unknown sound recipe " + entry.recipe;
    return false;
}

} // namespace assetgen
