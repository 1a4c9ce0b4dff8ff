/*
 * Turns one recorded audio call into its line of trace text, choosing the wording by op and adding
 * only the fields that op uses. The loop flag is never printed, so two calls that differ only in
 * it compare unequal yet give the same line.
 */
#include "engine/audio/AudioCall.h"

#include "engine/base/NumberText.h"

namespace engine {
namespace {
std::string volumeText(float v) {
    return shortestText(v);
}
std::string idText(unsigned id) {
    return "id=" + std::to_string(id);
}
} // namespace

std::string formatAudioCall(const AudioCall& c) {
    switch (c.op) {
    case AudioOp::MusicPlay:
        return "music play " + c.file;
    case AudioOp::MusicStop:
        return "music stop";
    case AudioOp::MusicPause:
        return "music pause";
    case AudioOp::MusicResume:
        return "music resume";
    case AudioOp::MusicVolume:
        return "music volume " + volumeText(c.volume);
    case AudioOp::EffectPlay:
        // File and id both appear, so later stop, pause and resume lines can be matched to this
        // one by id alone.
        return "effect play " + c.file + " " + idText(c.id);
    case AudioOp::EffectStop:
        return "effect stop " + idText(c.id);
    case AudioOp::EffectStopAll:
        return "effect stopall";
    case AudioOp::EffectPauseAll:
        return "effect pause";
    case AudioOp::EffectResumeAll:
        return "effect resume";
    case AudioOp::EffectPause:
        return "effect pause " + idText(c.id);
    case AudioOp::EffectResume:
        return "effect resume " + idText(c.id);
    case AudioOp::EffectVolume:
        return "effect volume " + volumeText(c.volume);
    case AudioOp::EffectPreload:
        return "effect preload " + c.file;
    }
    // Reached only when op holds a value that is none of the enumerators.
    return "audio ?";
}

} // namespace engine
