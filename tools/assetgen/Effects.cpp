#include "tools/assetgen/Effects.h"

#include "tools/assetgen/Music.h"
#include "tools/assetgen/SoundSteps.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

// One sound of an effect: a sox chain on silence ("synth ...") or notes for the sound font, placed
// `at` seconds into the effect, `gain_db` against the others.
struct Layer {
    Args sox;
    MidiPart notes;
    double at = 0;
    double gain_db = 0;
};

struct Effect {
    std::vector<Layer> layers;
    Args post;            // sox effects on the mix (reverb, a last fade)
    double seconds = 0;   // length of the result; 0 keeps the mix's own length
    double loop_fade = 0; // looping sounds: cross-fade folded from the end into the start
};

Effect shot(std::vector<Layer> layers, double seconds = 0, Args post = {}) {
    return {std::move(layers), std::move(post), seconds, 0};
}

Effect looped(std::vector<Layer> layers, double seconds, double fade) {
    return {std::move(layers), {}, seconds, fade};
}

Layer synth(Args chain, double gain_db = 0, double at = 0) {
    return {std::move(chain), {}, at, gain_db};
}

// The blades closing: a very short bright burst (kept under the encoder's 16 kHz cut-off).
Args snip_burst() {
    return {"synth", "0.05", "whitenoise", "band", "5000", "2500", "fade", "0", "0.05", "0.045"};
}

// Sound-font notes at 60 beats a minute, so a beat is a second. `program` is the GM program
// (0-based); a negative one means the drum kit.
Layer font(int program, const std::string& line, int velocity, int reverb = 30, double gain_db = 0) {
    Layer l;
    l.notes.channel = program < 0 ? 9 : 0;
    l.notes.program = std::max(program, 0);
    l.notes.reverb = reverb;
    add_notes(l.notes, line, 0, velocity);
    l.gain_db = gain_db;
    return l;
}

// General MIDI programs and drum keys the effects use.
enum Program { Celesta = 8, Glockenspiel = 9, Vibraphone = 11, Marimba = 12, Pizzicato = 45, Trumpet = 56 };
constexpr int Drums = -1;
// Drum keys in the note lines: 41 low tom, 42 closed hi-hat, 73 and 74 short and long guiro, 75 claves,
// 76 and 77 high and low wood block, 79 open cuica, 80 and 81 muted and open triangle.

const std::map<std::string, Effect>& effects() {
    static const std::map<std::string, Effect> table = {
        // A light wooden click.
        {"tap", shot({font(Drums, "76:0.15", 64)}, 0.18)},
        // Two quick marimba notes going up.
        {"button", shot({font(Marimba, "G5:0.07 C6:0.3", 84)}, 0.45)},
        // The board's "tic": claves with a small glockenspiel ring.
        {"tick", shot({font(Drums, "75:0.2", 70), font(Glockenspiel, "E6:0.3", 56, 40, -6)}, 0.45)},
        // A soft chime: celesta going up, a triangle shimmering over it.
        {"sparkle", shot({font(Celesta, "C6:0.07 E6:0.07 G6:0.07 C7:0.6", 86, 70),
                          font(Drums, "R:0.21 81:0.6", 40, 70, -8)},
                         1.2)},
        // "Ta-da": trumpet and glockenspiel up a chord, then a held third.
        {"fanfare", shot({font(Trumpet, "G4:0.13 C5:0.13 E5:0.13 G5+C6:0.9", 70, 60),
                          font(Glockenspiel, "G5:0.13 C6:0.13 E6:0.13 G6+C7:0.9", 60, 70, -4),
                          font(Drums, "R:0.39 81:1", 46, 70, -8)},
                         2.0)},
        // Tissue on skin: pink noise in the middle band, stroked five times a second.
        {"rub", looped({synth({"synth", "2.15", "pinknoise", "band", "1800", "1400", "tremolo", "5", "60"})},
                       0, 0.15)},
        {"rub_short", shot({synth({"synth", "0.6", "pinknoise", "band", "2200", "1500", "tremolo", "8", "70",
                                   "fade", "0.03", "0.6", "0.12"})})},
        // The plunger's soft push: a breath of air.
        {"injection", shot({synth({"synth", "0.55", "pinknoise", "highpass", "2500", "lowpass", "7000",
                                   "fade", "h", "0.05", "0.55", "0.35"}),
                            font(Drums, "77:0.1", 36, 20, -6)})},
        // A rounded "pop": a falling tone on a wood block.
        {"soft_pop", shot({synth({"synth", "0.14", "sine", "600-180", "fade", "0", "0.14", "0.12"}, -4),
                           font(Drums, "77:0.12", 54, 20)},
                          0.2)},
        // Liquid drawn up: bubbling low noise under a rising tone.
        {"slurp",
         shot({synth({"synth", "1.2", "brownnoise", "lowpass", "1200", "tremolo", "12", "90", "fade", "0.05",
                      "1.2", "0.2"}),
               synth({"synth", "1.2", "sine", "300-900", "tremolo", "12", "70", "fade", "0.05", "1.2", "0.3"},
                     -10)})},
        // Pencil on skin: a soft guiro scrape with a grain of paper noise.
        {"scratch",
         shot({font(Drums, "74:0.55", 48, 10), synth({"synth", "0.55", "whitenoise", "band", "4000", "2000",
                                                      "tremolo", "20", "80", "fade", "0.02", "0.55", "0.1"},
                                                     -8)},
              0.6)},
        // Cloth through the air: a swell of low noise.
        {"whoosh", shot({synth({"synth", "0.65", "pinknoise", "band", "700", "600", "fade", "h", "0.25",
                                "0.65", "0.35"})})},
        // The lamp: a click, then a soft ring as it lights.
        {"switch", shot({font(Drums, "75:0.1", 50), font(Vibraphone, "R:0.05 E6:0.5", 56, 50, -4)}, 0.7)},
        // The marker machine: a low electric hum with a little grit, steady enough to loop.
        {"buzz",
         looped({synth({"synth", "2.2", "sine", "150", "tremolo", "30", "20"}),
                 synth({"synth", "2.2", "sine", "300"}, -9), synth({"synth", "2.2", "sine", "450"}, -16),
                 synth({"synth", "2.2", "pinknoise", "band", "3000", "1500"}, -20)},
                0, 0.2)},
        // The face laser: a gentle, slowly breathing whoosh with a faint high hum.
        {"laser", looped({synth({"synth", "1.7", "pinknoise", "band", "1500", "1000", "tremolo", "2", "40"}),
                          synth({"synth", "1.7", "sine", "880", "tremolo", "4", "50"}, -20)},
                         0, 0.2)},
        // Cream squeezed: wet low noise bursts and a little "blorp".
        {"squish", shot({synth({"synth", "0.6", "brownnoise", "lowpass", "900", "tremolo", "14", "80", "fade",
                                "0.02", "0.6", "0.2"}),
                         synth({"synth", "0.3", "sine", "220-120", "fade", "0.02", "0.3", "0.2"}, -8)})},
        // Two snips of the blades, with the loop point in the quiet between the pairs.
        {"snip", looped({synth(snip_burst(), 0, 0.2), synth(snip_burst(), 0, 0.6),
                         font(Drums, "R:0.2 80:0.1 R:0.3 80:0.1", 40, 10, -8)},
                        0.8, 0.01)},
        // A pimple popping: a bright falling blip with a tiny click.
        {"pop",
         shot({synth({"synth", "0.12", "sine", "900-200", "fade", "0", "0.12", "0.1"}, -3),
               synth({"synth", "0.02", "pinknoise", "highpass", "1000", "fade", "0", "0.02", "0.015"}, -6),
               font(Pizzicato, "C6:0.1", 60, 20, -6)},
              0.25)},
        // Wax strip pulled: a fast ripping scrape.
        {"rip", shot({synth({"synth", "0.45", "whitenoise", "band", "2000", "1500", "tremolo", "30", "90",
                             "fade", "0", "0.45", "0.3"}),
                      font(Drums, "73:0.2", 60, 10, -4)})},
        // A knife stroke: a quick high swish.
        {"swish", shot({synth({"synth", "0.55", "pinknoise", "highpass", "2000", "fade", "h", "0.15", "0.55",
                               "0.3"})})},
        // A plaster patted on: a soft thump and a marimba tap.
        {"stick", shot({synth({"synth", "0.15", "pinknoise", "lowpass", "2000", "fade", "0", "0.15", "0.12"}),
                        font(Marimba, "C6:0.3", 64, 30, -3)},
                       0.45)},
        // The bone set: a friendly wooden clunk.
        {"crack", shot({font(Drums, "77:0.15", 90, 20), font(Drums, "41:0.3", 56, 20, -4)}, 0.45)},
        // The cut pulled wide: a rising rubbery squeak.
        {"creak", shot({font(Drums, "79:0.5", 60, 20), font(Drums, "74:0.6", 36, 10, -8)}, 0.75)},
        // Winter wind over the snow: low gusts, a soft whistle and a higher breath drifting apart.
        {"wind",
         shot({synth({"synth", "12", "brownnoise", "lowpass", "500", "tremolo", "0.17", "60"}),
               synth({"synth", "12", "pinknoise", "band", "900", "150", "tremolo", "0.11", "80"}, -10),
               synth({"synth", "12", "pinknoise", "band", "1800", "300", "tremolo", "0.23", "90"}, -16)},
              0, {"fade", "h", "1.5", "12", "2"})},
    };
    return table;
}

// Mono at 44.1 kHz, whatever the tool wrote.
void to_mono(Pcm& pcm) {
    if (pcm.channels <= 1) return;
    size_t ch = size_t(pcm.channels);
    std::vector<float> mono(pcm.frames());
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (size_t c = 0; c < ch; ++c)
            sum += pcm.samples[i * ch + c];
        mono[i] = sum / float(ch);
    }
    pcm.samples = std::move(mono);
    pcm.channels = 1;
}

bool render_layer(const Layer& layer, const std::string& tmp_dir, size_t index, Pcm& out,
                  std::string& error) {
    std::string wav = tmp_dir + "/layer" + std::to_string(index) + ".wav";
    if (!layer.sox.empty()) {
        Args args = {"sox", "-R", "-n", "-r", "44100", "-c", "1", "-b", "16", wav};
        args.insert(args.end(), layer.sox.begin(), layer.sox.end());
        if (!step(args, error)) return false;
    } else {
        MidiSong song;
        song.bpm = 60;
        song.parts = {layer.notes};
        double end = 0;
        for (const MidiNote& n : layer.notes.notes)
            end = std::max(end, n.start + n.length);
        song.end_beats = end + 0.8; // the instrument's release and the reverb ring out
        if (!render_notes(song, tmp_dir, wav, error)) return false;
        if (!read_wav(wav, out) || out.rate != 44100) {
            error = "cannot read " + wav;
            return false;
        }
        // The renderer goes on until its reverb has died away completely; the effect ends sooner.
        size_t frames = size_t(song.end_beats * out.rate);
        if (out.frames() > frames) out.samples.resize(frames * size_t(out.channels));
        to_mono(out);
        // It also starts its first note some 50 ms late: a tap must sound when the finger lands.
        double first = end;
        for (const MidiNote& n : layer.notes.notes)
            first = std::min(first, n.start);
        auto loud = std::find_if(out.samples.begin(), out.samples.end(),
                                 [](float v) { return std::fabs(v) > 1e-3f; });
        long late = long(loud - out.samples.begin()) - std::lround(first * out.rate);
        if (late > 0) out.samples.erase(out.samples.begin(), out.samples.begin() + late);
        return true;
    }
    if (!read_wav(wav, out) || out.rate != 44100) {
        error = "cannot read " + wav;
        return false;
    }
    return true;
}

} // namespace

bool make_effect(const std::string& name, const Params& params, const std::string& tmp_dir,
                 const std::string& out_path, std::string& error) {
    auto it = effects().find(name);
    if (it == effects().end()) {
        error = "unknown effect " + name;
        return false;
    }
    const Effect& effect = it->second;
    Pcm mix;
    for (size_t i = 0; i < effect.layers.size(); ++i) {
        const Layer& layer = effect.layers[i];
        Pcm part;
        if (!render_layer(layer, tmp_dir, i, part, error)) return false;
        size_t offset = size_t(layer.at * mix.rate);
        if (mix.samples.size() < offset + part.samples.size())
            mix.samples.resize(offset + part.samples.size());
        float gain = float(std::pow(10.0, layer.gain_db / 20));
        for (size_t s = 0; s < part.samples.size(); ++s)
            mix.samples[offset + s] += part.samples[s] * gain;
    }
    if (!effect.post.empty()) {
        std::string in = tmp_dir + "/mix.wav", out = tmp_dir + "/post.wav";
        Args args = {"sox", "-R", in, out};
        args.insert(args.end(), effect.post.begin(), effect.post.end());
        if (!write_wav(in, mix) || !step(args, error) || !read_wav(out, mix)) {
            if (error.empty()) error = "cannot post-process the mix";
            return false;
        }
    }
    if (effect.seconds > 0)
        mix.samples.resize(size_t(std::lround((effect.seconds + effect.loop_fade) * mix.rate)));
    if (effect.loop_fade == 0) {
        // A short fade where the length cuts off a ring, so the end is no step.
        size_t fade = std::min(mix.samples.size(), size_t(mix.rate / 50));
        for (size_t i = 0; i < fade; ++i)
            mix.samples[mix.samples.size() - fade + i] *= float(fade - i) / float(fade);
    }
    if (effect.loop_fade > 0) fold_loop_seam(mix, effect.loop_fade);
    Finish how;
    how.loudness_db = params.num("loudness_db", kEffectLoudnessDb);
    return finish_sound(std::move(mix), how, tmp_dir, out_path, error);
}

} // namespace assetgen
