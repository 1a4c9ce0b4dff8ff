#include "tools/assetgen/Voices.h"

#include "tools/assetgen/SoundSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace assetgen {

namespace {

std::string fixed(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

// The synthesiser's own silence varies from line to line: it is cut to the first and last sound
// (above -50 dB), then every line gets the same quiet before and after it.
void frame_with_quiet(Pcm& pcm, double before, double after) {
    auto loud = [](float v) { return std::fabs(v) > 0.003f; };
    auto first = std::find_if(pcm.samples.begin(), pcm.samples.end(), loud);
    auto last = std::find_if(pcm.samples.rbegin(), pcm.samples.rend(), loud).base();
    std::vector<float> framed(size_t(before * pcm.rate), 0.0f);
    if (first < last) framed.insert(framed.end(), first, last);
    framed.resize(framed.size() + size_t(after * pcm.rate), 0.0f);
    pcm.samples = std::move(framed);
}

} // namespace

VoiceStyle voice_style(const Params& params) {
    VoiceStyle style;
    // Measured with the speech recognizer: 400 cents down makes the one natural voice a distinct,
    // deeper doctor and is heard as well as the voice unshifted (600 cents down is not).
    if (params.str("voice", "doctor") == "doctor") style.pitch_cents = -400;
    style.rate = params.num("rate", style.rate);
    style.pitch_cents = params.num("pitch_cents", style.pitch_cents);
    return style;
}

bool make_voice(const std::string& text, const Params& params, const std::string& tmp_dir,
                const std::string& out_path, std::string& error) {
    VoiceStyle style = voice_style(params);
    std::string words = tmp_dir + "/line.txt", raw = tmp_dir + "/spoken.wav",
                shaped = tmp_dir + "/shaped.wav";
    {
        std::ofstream out(words, std::ios::binary);
        out << text << "\n";
        if (!out) {
            error = "cannot write " + words;
            return false;
        }
    }
    std::string rate =
        "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" " + fixed(style.rate) + "))))";
    if (!step({"text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval", rate, words, "-o", raw},
              error))
        return false;
    // Low rumble off.
    Args shape = {"sox", "-R", raw, "-r", "44100", "-c", "1", "-b", "16", shaped, "highpass", "80"};
    if (style.pitch_cents != 0) shape.insert(shape.end(), {"pitch", fixed(style.pitch_cents)});
    if (!step(shape, error)) return false;
    Pcm pcm;
    if (!read_wav(shaped, pcm)) {
        error = "cannot read " + shaped;
        return false;
    }
    frame_with_quiet(pcm, 0.25, 0.3);
    Finish how;
    how.loudness_db = params.num("loudness_db", kVoiceLoudnessDb);
    return finish_sound(std::move(pcm), how, tmp_dir, out_path, error);
}

} // namespace assetgen
