#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/Effects.h"
#include "tools/assetgen/Music.h"
#include "tools/assetgen/Params.h"
#include "tools/assetgen/SoundSteps.h"
#include "tools/assetgen/Voices.h"

#include <cctype>
#include <cmath>
#include <filesystem>

namespace assetgen {

namespace {

std::string trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return s.substr(i);
}

// Renders the tune twice and keeps one pass's length from the end of the first: it starts with the
// first pass's ringing notes and reverb, exactly as it will when the loop comes round, so the seam
// is continuous.
bool make_music(const Params& p, const std::string& tmp_dir, const std::string& out_path,
                std::string& error) {
    Tune t = tune(p.str("tune", "title"));
    if (t.song.parts.empty()) {
        error = "unknown tune " + p.str("tune");
        return false;
    }
    MidiSong twice = t.song;
    for (MidiPart& part : twice.parts) {
        size_t n = part.notes.size();
        for (size_t i = 0; i < n; ++i) {
            MidiNote again = part.notes[i];
            again.start += t.loop_beats;
            part.notes.push_back(again);
        }
    }
    twice.end_beats = 2 * t.loop_beats + 1;
    std::string wav = tmp_dir + "/music.wav";
    if (!render_notes(twice, tmp_dir, wav, error)) return false;
    Pcm all;
    if (!read_wav(wav, all) || all.rate != 44100) {
        error = "cannot read " + wav;
        return false;
    }
    auto loop = size_t(std::lround(t.loop_beats * 60.0 / t.song.bpm * all.rate));
    // The loop point falls a quarter beat before the bar line, between notes, not on an attack.
    auto start = loop - size_t(std::lround(0.25 * 60.0 / t.song.bpm * all.rate));
    size_t ch = size_t(all.channels);
    // The renderer starts notes on 64-sample blocks, so the second pass is not sample for sample the
    // first: 30 ms past the loop are folded over the start to smooth the seam.
    auto fold = size_t(0.03 * all.rate);
    if (all.frames() < start + loop + fold) {
        error = "the renderer stopped before the second pass ended";
        return false;
    }
    Pcm pass = all;
    pass.samples.assign(all.samples.begin() + long(start * ch),
                        all.samples.begin() + long((start + loop + fold) * ch));
    fold_loop_seam(pass, double(fold) / all.rate, SeamFade::Linear);
    Finish how;
    how.loudness_db = p.num("loudness_db", kMusicLoudnessDb);
    how.steady_rate = true;
    return finish_sound(std::move(pass), how, tmp_dir, out_path, error);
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
    if (entry.recipe == "voice") return make_voice(spoken_text(entry), p, tmp_dir, out_path, error);
    if (entry.recipe == "music") return make_music(p, tmp_dir, out_path, error);
    if (entry.recipe.rfind("effect:", 0) == 0)
        return make_effect(entry.recipe.substr(7), p, tmp_dir, out_path, error);
    error = "unknown sound recipe " + entry.recipe;
    return false;
}

} // namespace assetgen
