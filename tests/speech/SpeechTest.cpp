// Every voice line, decoded as the game decodes it, is given to a speech recognizer (pocketsphinx
// with its US English model); its words are compared with the words the manifest says the line
// speaks. A word the recognizer's dictionary lacks (the game's name) is listened for by keyword
// spotting with the pronunciation the manifest gives.

#include "tests/assets/AssetFiles.h"
#include "tests/assets/DecodedSound.h"
#include "tests/support/TempFiles.h"

#include "tools/assetgen/Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>

using namespace asset_test;

namespace {

// Holds the acoustic model, the language model and the pronunciation dictionary that recognise()
// passes on.
const std::string kModel = "/usr/share/pocketsphinx/model/en-us";

// Keeps letters and apostrophes in lower case and turns other characters into spaces, so "Don't
// stop, 2 go!" gives don't, stop, go. Both the manifest text and the recognizer's output go
// through here, which makes them comparable.
std::vector<std::string> words_of(const std::string& text) {
    std::string clean;
    for (char c : text) {
        // isalpha and tolower are undefined for negative values, which a plain char can hold.
        auto u = static_cast<unsigned char>(c);
        clean += std::isalpha(u) || c == '\'' ? char(std::tolower(u)) : ' ';
    }
    std::istringstream in(clean);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Fewest words to insert, delete or replace to turn a into b, computed with a single table row.
// "open your mouth" against "open mouth wide" gives 2: one word dropped, one added.
size_t edit_distance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value for column j - 1, which the loop has already overwritten
        // by the time it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// 44.1 kHz stereo to the recognizer's 16 kHz mono, through SDL's resampler.
assetgen::Pcm to_16k_mono(const assetgen::Pcm& in) {
    // Samples are interleaved left and right; halving the sum keeps the mix within the range of
    // the inputs.
    std::vector<float> mono(in.frames());
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (in.samples[2 * i] + in.samples[2 * i + 1]);
    assetgen::Pcm out;
    out.rate = 16000;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, in.rate, AUDIO_F32SYS, 1, 16000);
    if (!stream) return out;
    SDL_AudioStreamPut(stream, mono.data(), int(mono.size() * sizeof(float)));
    // Without the flush the resampler may hold back the end of the line, and the size asked for
    // next would be too small.
    SDL_AudioStreamFlush(stream);
    out.samples.resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    SDL_AudioStreamGet(stream, out.samples.data(), int(out.samples.size() * sizeof(float)));
    SDL_FreeAudioStream(stream);
    return out;
}

// One voice line: what it should say, what was heard, and the score filled in after the workers
// finish.
struct Heard {
    std::string name, voice, text, hypothesis;
    size_t errors = 0, words = 0;
    // Can exceed 1, since extra words count as errors: two words heard as five different ones give
    // 2.5. A line without words counts as fully wrong, which also avoids dividing by zero.
    double rate() const { return words ? double(errors) / double(words) : 1.0; }
};

// Returns the raw text heard. A failed run comes back as text too, so it is scored as wrong words
// and shows up in the failure message.
std::string recognise(const std::string& wav, const ManifestEntry& e, const testsupport::TempFolder& tmp,
                      size_t index) {
    std::vector<std::string> args = {"pocketsphinx_continuous", "-infile", wav, "-logfn", "/dev/null", "-hmm",
                                     kModel + "/en-us"};
    std::string phones = e.params.value("phones", "");
    if (!phones.empty()) {
        // Only the first word of the text is listened for; at() throws if there is none.
        std::string word = words_of(e.params.value("text", "")).at(0);
        // The index keeps the dictionaries of workers running at the same time apart.
        std::string dict = (tmp / ("words" + std::to_string(index) + ".dict")).string();
        testsupport::writeFile(dict, testsupport::readFile(kModel + "/cmudict-en-us.dict") + word + " " +
                                         phones + "\n");
        args.insert(args.end(), {"-dict", dict, "-keyphrase", word, "-kws_threshold", "1e-20"});
    } else {
        args.insert(args.end(), {"-lm", kModel + "/en-us.lm.bin", "-dict", kModel + "/cmudict-en-us.dict"});
    }
    assetgen::RunResult r = assetgen::run(args);
    if (r.exit_code != 0) return "(recognizer failed: " + r.output.substr(0, 200) + ")";
    // One line of words per stretch of speech it found; a pause splits a line into several.
    std::replace(r.output.begin(), r.output.end(), '\n', ' ');
    return r.output;
}

} // namespace

TEST(Speech, EveryVoiceLineIsHeardAsTheWordsItSpeaks) {
    MixerForDecoding mixer;
    ASSERT_TRUE(mixer.open()) << SDL_GetError();
    // Only whether the program can be started matters here, so any exit code but -1 is accepted.
    ASSERT_NE(assetgen::run({"pocketsphinx_continuous", "-h"}).exit_code, -1)
        << "pocketsphinx_continuous is missing (scripts/install-deps installs it)";
    testsupport::TempFolder tmp;
    std::vector<Heard> lines;
    std::vector<const ManifestEntry*> entries;
    for (const auto& e : manifest()) {
        if (e.recipe != "voice") continue;
        auto pcm = mixer.decode(asset_dir() + "/" + e.name);
        ASSERT_TRUE(pcm.has_value()) << e.name;
        // Numbered by the position the line is about to take in lines; the workers rebuild the
        // same name from that index.
        std::string wav = (tmp / ("line" + std::to_string(lines.size()) + ".wav")).string();
        ASSERT_TRUE(assetgen::write_wav(wav, to_16k_mono(*pcm))) << wav;
        Heard h;
        h.name = e.name;
        h.voice = e.params.value("voice", "");
        h.text = e.params.value("text", "");
        ASSERT_FALSE(h.text.empty()) << e.name << ": the manifest gives no spoken text";
        lines.push_back(h);
        // Grows in step with lines, so index i means the same voice line in both. The pointers
        // need the manifest entries to stay in place until the workers are done.
        entries.push_back(&e);
    }
    ASSERT_GT(lines.size(), 40u);
    // The recognizer runs as one process a line, as many at once as there are cores.
    size_t next = 0;
    // Guards only the next counter. Each worker writes to the lines element it claimed, and the
    // vector no longer grows, so the results need no lock.
    std::mutex lock;
    std::vector<std::jthread> workers;
    // hardware_concurrency() may return 0, so at least two workers are started.
    for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
        workers.emplace_back([&] {
            for (;;) {
                size_t i;
                {
                    std::lock_guard guard(lock);
                    if (next >= lines.size()) return;
                    i = next++;
                }
                std::string wav = (tmp / ("line" + std::to_string(i) + ".wav")).string();
                lines[i].hypothesis = recognise(wav, *entries[i], tmp, i);
            }
        });
    // Destroying the jthreads joins them; the hypotheses must not be read before this.
    workers.clear();
    size_t errors = 0, words = 0;
    for (Heard& h : lines) {
        while (!h.hypothesis.empty() && std::isspace(static_cast<unsigned char>(h.hypothesis.back())))
            h.hypothesis.pop_back();
        auto said = words_of(h.text);
        h.errors = edit_distance(said, words_of(h.hypothesis));
        h.words = said.size();
        errors += h.errors;
        words += h.words;
    }
    // Weighted by words, not averaged over lines: one error in 2 words and none in 8 give 0.1, not
    // 0.25.
    double overall = double(errors) / double(words);
    std::printf("word error rate over %zu voice lines (%zu words): %.3f\n", lines.size(), words, overall);
    for (const char* voice : {"doctor", "patient", "title"}) {
        size_t e = 0, w = 0;
        for (const Heard& h : lines)
            if (h.voice == voice) e += h.errors, w += h.words;
        if (w) std::printf("  %s: %.3f over %zu words\n", voice, double(e) / double(w), w);
    }
    // Sorts a copy, so lines keeps the manifest's order for the checks at the end.
    std::vector<Heard> worst = lines;
    std::stable_sort(worst.begin(), worst.end(),
                     [](const Heard& a, const Heard& b) { return a.rate() > b.rate(); });
    std::printf("worst five lines:\n");
    for (size_t i = 0; i < std::min<size_t>(5, worst.size()); ++i)
        std::printf("  %.2f  \"%s\" heard as \"%s\"\n", worst[i].rate(), worst[i].text.c_str(),
                    worst[i].hypothesis.c_str());
    // Single lines get a looser limit than the total, as one misheard word weighs heavily in a
    // short line: four words pass with three errors and fail with four.
    EXPECT_LE(overall, 0.35);
    for (const Heard& h : lines)
        EXPECT_LE(h.rate(), 0.75) << h.name << ": \"" << h.text << "\" heard as \"" << h.hypothesis << "\"";
}
