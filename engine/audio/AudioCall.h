#pragma once
// One recorded call to the audio service, and its one-line trace text.

#include <string>

namespace engine {

enum class AudioOp {
    MusicPlay,
    MusicStop,
    MusicPause,
    MusicResume,
    MusicVolume,
    EffectPlay,
    EffectStop,
    EffectStopAll,
    EffectPauseAll,
    EffectResumeAll,
    EffectPause,
    EffectResume,
    EffectVolume,
    EffectPreload,
};

struct AudioCall {
    AudioOp op = AudioOp::MusicStop;
    std::string file;  // music/effect play, preload
    unsigned id = 0;   // effect play/stop/pause/resume
    bool loop = false; // music/effect play
    float volume = 0;  // volume calls, after clamping

    friend bool operator==(const AudioCall&, const AudioCall&) = default;

    static AudioCall simple(AudioOp op) {
        AudioCall c;
        c.op = op;
        return c;
    }
    static AudioCall withId(AudioOp op, unsigned id) {
        AudioCall c = simple(op);
        c.id = id;
        return c;
    }
    static AudioCall withVolume(AudioOp op, float volume) {
        AudioCall c = simple(op);
        c.volume = volume;
        return c;
    }
    static AudioCall withFile(AudioOp op, std::string file, unsigned id = 0, bool loop = false) {
        AudioCall c = withId(op, id);
        c.file = std::move(file);
        c.loop = loop;
        return c;
    }
};

// "music play FILE", "music stop", "music pause", "music resume", "music volume V",
// "effect play FILE id=N", "effect stop id=N", "effect stopall", "effect pause", "effect resume",
// "effect pause id=N", "effect resume id=N", "effect volume V", "effect preload FILE".
// V is the shortest text that reads back as the same float (0.1 → "0.1", 1 → "1").
std::string formatAudioCall(const AudioCall& call);

} // namespace engine
