/*
 * Turns 16-bit WAV bytes into interleaved floats and back, and measures and changes the level of
 * such sounds. Reading walks the chunks of the file, and writing builds one fixed 44-byte header
 * followed by the samples. The level functions work on block powers: normalise measures,
 * compresses if the peaks stand too high, measures again and then applies one gain to every
 * sample. The loop fold works on whole frames, so channels stay aligned. All state lives in the
 * Pcm the caller passes in.
 */
#include "tools/assetgen/Pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}

// Amplitudes at or below 1e-6 report -120, which is also 20 * log10(1e-6), so the scale has no
// jump there and zero never reaches the logarithm.
double to_db(double v) {
    return v > 1e-6 ? 20 * std::log10(v) : -120;
}

} // namespace

bool read_wav(const std::string& path, Pcm& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    // Channels and rate are stored as soon as the format chunk is met, so a false return can leave
    // them changed in `out`.
    bool have_format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = le32(&b[at + 4]);
        // A chunk whose stated size runs past the file is cut at the file's end, so a truncated
        // recording still yields the samples that are there.
        size_t body = at + 8, end = std::min(b.size(), body + size_t(size));
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            uint16_t format = le16(&b[body]), bits = le16(&b[body + 14]);
            out.channels = le16(&b[body + 2]);
            out.rate = int(le32(&b[body + 4]));
            // 0xfffe is the extensible form sox writes for more than two channels or 16+ bits.
            if ((format != 1 && format != 0xfffe) || bits != 16 || out.channels < 1) return false;
            // Data met before a format chunk is skipped, because the channel count is needed to
            // trim it.
            have_format = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0 && have_format) {
            out.samples.clear();
            // The int16_t cast restores the sign: bytes ff ff become -1, then -1/32768. An odd
            // last byte is left out.
            for (size_t i = body; i + 1 < end; i += 2)
                out.samples.push_back(float(int16_t(le16(&b[i]))) / 32768.0f);
            // frames() rounds down, so this drops an incomplete last frame: 7 stereo samples give
            // 3 frames and are cut to 6.
            out.samples.resize(out.frames() * size_t(out.channels));
            return true;
        }
        // RIFF pads odd chunks to an even length: after a body of 5 bytes the next header starts 6
        // bytes on.
        at = body + size + (size & 1);
    }
    return false;
}

bool write_wav(const std::string& path, const Pcm& pcm) {
    uint32_t data = uint32_t(pcm.samples.size() * 2);
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    put32(s, 36 + data);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, uint16_t(pcm.channels));
    put32(s, uint32_t(pcm.rate));
    put32(s, uint32_t(pcm.rate * pcm.channels * 2));
    put16(s, uint16_t(pcm.channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, data);
    // Full scale is asymmetric in 16 bits. The upper clamp turns 1.0 into 32767, since 32768 would
    // wrap to the most negative value; -1.0 maps to -32768.
    for (float v : pcm.samples)
        put16(s, uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f))));
    std::ofstream out(path, std::ios::binary);
    out << s;
    return bool(out);
}

Level measure_level(const Pcm& pcm) {
    Level level;
    // A block is 50 ms of whole frames: 2205 frames at 44100 Hz, or 4410 values in stereo. The
    // lower limits of 1 keep the loop moving at tiny rates.
    size_t block = std::max<size_t>(1, size_t(pcm.rate / 20)) * size_t(std::max(1, pcm.channels));
    std::vector<double> powers;
    double peak = 0;
    for (size_t at = 0; at < pcm.samples.size(); at += block) {
        size_t end = std::min(pcm.samples.size(), at + block);
        double sum = 0;
        for (size_t i = at; i < end; ++i) {
            sum += double(pcm.samples[i]) * pcm.samples[i];
            peak = std::max(peak, double(std::fabs(pcm.samples[i])));
        }
        // The mean uses the real length, so a short last block is not diluted.
        powers.push_back(sum / double(end - at));
    }
    level.peak_db = to_db(peak);
    if (powers.empty()) return level;
    double loudest = *std::max_element(powers.begin(), powers.end());
    // Powers are squares, hence the division by 10 and not 20. With a loudest block of 0.04 the
    // gate is 0.0004; the floor is 1e-6.
    double gate = std::max(std::pow(10.0, -60 / 10.0), loudest * std::pow(10.0, -20 / 10.0));
    double sum = 0;
    int counted = 0;
    for (double p : powers)
        if (p >= gate) sum += p, ++counted;
    // When no block passes the gate, loudness keeps its default of -120.
    if (counted) level.loudness_db = 10 * std::log10(std::max(sum / counted, 1e-12));
    return level;
}

namespace {

// A compressor for the few loud moments (the "Wow!" of a line, the attack of a snip): above
// `threshold_db` the level rises a quarter as fast; attack 1 ms, release 80 ms.
void tame_peaks(Pcm& pcm, double threshold_db) {
    double threshold = std::pow(10.0, threshold_db / 20), envelope = 0;
    // Per-frame smoothing factors: at 44100 Hz, 1 ms is 44.1 frames, giving about 0.978 for the
    // attack.
    double attack = std::exp(-1.0 / (0.001 * pcm.rate)), release = std::exp(-1.0 / (0.08 * pcm.rate));
    size_t ch = size_t(std::max(1, pcm.channels));
    for (size_t i = 0; i + ch <= pcm.samples.size(); i += ch) {
        // The loudest channel drives one gain for the whole frame, so the balance between channels
        // is kept.
        double peak = 0;
        for (size_t c = 0; c < ch; ++c)
            peak = std::max(peak, double(std::fabs(pcm.samples[i + c])));
        envelope = peak > envelope ? attack * envelope + (1 - attack) * peak
                                   : release * envelope + (1 - release) * peak;
        if (envelope <= threshold) continue;
        // An envelope 16 times the threshold gets a gain of 16^-0.75 = 1/8 and ends at twice the
        // threshold: 24 dB over becomes 6 dB over.
        float gain = float(std::pow(envelope / threshold, 1.0 / 4 - 1));
        for (size_t c = 0; c < ch; ++c)
            pcm.samples[i + c] *= gain;
    }
}

} // namespace

Level normalise(Pcm& pcm, double target_db, double ceiling_db) {
    Level before = measure_level(pcm);
    // Silence is returned as it is, since no gain could bring it to the target.
    if (before.peak_db <= -120) return before;
    // Peaks that would pass the ceiling at the target loudness are brought down first, so the
    // sound reaches its level instead of stopping short of it.
    double allowed_crest = ceiling_db - target_db;
    if (before.peak_db - before.loudness_db > allowed_crest) {
        // With target -20, ceiling -3 and loudness -30, the allowed crest is 17 dB and the
        // threshold -30 + 17 - 6 = -19 dB. Compression shifts both figures, so the level is
        // measured again.
        tame_peaks(pcm, before.loudness_db + allowed_crest - 6);
        before = measure_level(pcm);
    }
    // The smaller gain wins, so the ceiling outranks the target: loudness -30 and peak -10 with
    // those limits give 7 dB, not 10.
    double gain_db = std::min(target_db - before.loudness_db, ceiling_db - before.peak_db);
    float gain = float(std::pow(10.0, gain_db / 20));
    for (float& v : pcm.samples)
        v *= gain;
    return measure_level(pcm);
}

void fold_loop_seam(Pcm& pcm, double fade_seconds, SeamFade shape) {
    size_t ch = size_t(std::max(1, pcm.channels));
    // At most half the sound is faded, so the head being written and the tail being read do not
    // overlap.
    size_t fade = std::min(size_t(fade_seconds * pcm.rate), pcm.frames() / 2);
    if (fade == 0) return;
    // With 1000 frames and a fade of 100, frame 899 becomes the last one, and the new frame 0 is
    // mostly old frame 900, its natural successor.
    size_t keep = pcm.frames() - fade;
    for (size_t i = 0; i < fade; ++i) {
        // The half step keeps both ramps symmetric: a fade of 4 uses 0.125, 0.375, 0.625 and
        // 0.875.
        double t = (double(i) + 0.5) / double(fade);
        float in = shape == SeamFade::Linear ? float(t) : float(std::sin(t * M_PI / 2));
        float out = shape == SeamFade::Linear ? float(1 - t) : float(std::cos(t * M_PI / 2));
        for (size_t c = 0; c < ch; ++c)
            pcm.samples[i * ch + c] = pcm.samples[i * ch + c] * in + pcm.samples[(keep + i) * ch + c] * out;
    }
    pcm.samples.resize(keep * ch);
}

} // namespace assetgen
