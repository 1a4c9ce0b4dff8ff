/*
 * Runs the outside tools that turn notes into a WAV and samples into an MP3. Both paths write an
 * intermediate file into tmp_dir, build an argument list and hand it to one runner, which turns a
 * failing exit code into an error text. The intermediate names are fixed, so sounds made at the
 * same time need separate directories.
 */
#include "tools/assetgen/SoundSteps.h"

#include "tools/assetgen/Process.h"

#include <filesystem>
#include <fstream>

namespace assetgen {

// `argv` must hold at least the program name. `error` is left alone on success.
bool step(const Args& argv, std::string& error) {
    RunResult r = run(argv);
    if (r.exit_code == 0) return true;
    error = argv[0] + " failed (" + std::to_string(r.exit_code) + "): " + r.output.substr(0, 400);
    return false;
}

// The search runs once, on the first call, so a font installed later is not noticed by the running
// process.
const std::string& soundfont_path() {
    static const std::string path = [] {
        for (const char* p : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
            if (std::filesystem::exists(p)) return std::string(p);
        return std::string();
    }();
    return path;
}

bool render_notes(const MidiSong& song, const std::string& tmp_dir, const std::string& wav,
                  std::string& error) {
    if (soundfont_path().empty()) {
        error = "no General MIDI sound font (install timgm6mb-soundfont)";
        return false;
    }
    std::string mid = tmp_dir + "/notes.mid";
    {
        // The inner block closes the file, so all notes are on disk before fluidsynth reads them.
        std::ofstream out(mid, std::ios::binary);
        out << midi_file(song);
        if (!out) {
            error = "cannot write " + mid;
            return false;
        }
    }
    // Chorus off: it smears the attacks of short effects; the sound font's reverb is used per part.
    return step({"fluidsynth",
                 "-q",
                 "-n",
                 "-i",
                 "-C",
                 "0",
                 "-R",
                 "1",
                 "-g",
                 "0.6",
                 "-r",
                 "44100",
                 "-O",
                 "s16",
                 "-T",
                 "wav",
                 "-F",
                 wav,
                 soundfont_path(),
                 mid},
                error);
}

// `pcm` is a copy, so normalising it leaves the caller's samples unchanged.
bool finish_sound(Pcm pcm, const Finish& how, const std::string& tmp_dir, const std::string& out_path,
                  std::string& error) {
    normalise(pcm, how.loudness_db, kPeakCeilingDb);
    std::string wav = tmp_dir + "/final.wav";
    if (!write_wav(wav, pcm)) {
        error = "cannot write " + wav;
        return false;
    }
    // VBR keeps voices and effects small; music gets a steady rate.
    Args lame = {"lame", "--silent", "--noreplaygain"};
    if (how.steady_rate)
        lame.insert(lame.end(), {"-b", "128"});
    else
        lame.insert(lame.end(), {"-V", "4"});
    lame.insert(lame.end(), {wav, out_path});
    return step(lame, error);
}

} // namespace assetgen
