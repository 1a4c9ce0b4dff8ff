/*
 * Passes engine calls on to a JavaScript object in the browser, through one small EM_JS function
 * per operation. The C++ side resolves names to paths, clamps volumes and hands out effect ids;
 * whether something is playing is asked of the JavaScript side each time. Volumes are also kept
 * here, so the getters need no call across the border.
 */
#include "engine/audio/WebAudio.h"

#include <emscripten.h>

// Each call goes to the glue object Module.webAudio (WebAudio.js).
// clang-format off
EM_JS(void, velmora_audio_music_play, (const char* path, int loop), {
    Module.webAudio.musicPlay(UTF8ToString(path), !!loop);
});
EM_JS(void, velmora_audio_music_stop, (), { Module.webAudio.musicStop(); });
EM_JS(void, velmora_audio_music_pause, (), { Module.webAudio.musicPause(); });
EM_JS(void, velmora_audio_music_resume, (), { Module.webAudio.musicResume(); });
// The script's answer is turned into 1 or 0 because the function is declared to return an int; the
// caller compares it with 0.
EM_JS(int, velmora_audio_music_playing, (), { return Module.webAudio.musicPlaying() ? 1 : 0; });
EM_JS(void, velmora_audio_music_volume, (float volume), { Module.webAudio.musicVolume(volume); });
// The id is chosen by the caller and passed in, so the script must file the sound under it for
// later stop, pause and resume calls to find it. The double negation turns the int flag into a
// JavaScript boolean.
EM_JS(void, velmora_audio_effect_play, (unsigned id, const char* path, int loop, int channels), {
    Module.webAudio.effectPlay(id, UTF8ToString(path), !!loop, channels);
});
EM_JS(void, velmora_audio_effect_stop, (unsigned id), { Module.webAudio.effectStop(id); });
EM_JS(void, velmora_audio_effect_stop_all, (), { Module.webAudio.effectStopAll(); });
EM_JS(void, velmora_audio_effect_pause, (unsigned id), { Module.webAudio.effectPause(id); });
EM_JS(void, velmora_audio_effect_resume, (unsigned id), { Module.webAudio.effectResume(id); });
EM_JS(void, velmora_audio_effect_pause_all, (), { Module.webAudio.effectPauseAll(); });
EM_JS(void, velmora_audio_effect_resume_all, (), { Module.webAudio.effectResumeAll(); });
EM_JS(int, velmora_audio_effect_playing, (unsigned id), { return Module.webAudio.effectPlaying(id) ? 1 : 0; });
EM_JS(void, velmora_audio_effects_volume, (float volume), { Module.webAudio.effectsVolume(volume); });
EM_JS(void, velmora_audio_preload, (const char* path), { Module.webAudio.preload(UTF8ToString(path)); });
EM_JS(void, velmora_audio_reset, (), { Module.webAudio.reset(); });
// clang-format on

namespace engine {

WebAudio::WebAudio(PathResolver resolver) : resolver_(std::move(resolver)) {}

WebAudio::~WebAudio() {
    // The script object belongs to the module, not to this engine, and outlives it, so it is told
    // to reset here.
    velmora_audio_reset();
}

std::string WebAudio::resolve(const std::string& file) const {
    return resolver_ ? resolver_(file) : file;
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // The resolved path is a temporary that lives until the end of this statement. That is enough,
    // because UTF8ToString() copies the text into a JavaScript string during the call.
    velmora_audio_music_play(resolve(file).c_str(), loop ? 1 : 0);
}
void WebAudio::stopBackgroundMusic() {
    velmora_audio_music_stop();
}
void WebAudio::pauseBackgroundMusic() {
    velmora_audio_music_pause();
}
void WebAudio::resumeBackgroundMusic() {
    velmora_audio_music_resume();
}
bool WebAudio::isBackgroundMusicPlaying() const {
    return velmora_audio_music_playing() != 0;
}

void WebAudio::setBackgroundMusicVolume(float volume) {
    // The clamped value is both stored and sent, so the getter reports what the script was given:
    // 1.5 becomes 1, and NaN becomes 0.
    musicVolume_ = clampVolume(volume);
    velmora_audio_music_volume(musicVolume_);
}

float WebAudio::getBackgroundMusicVolume() const {
    return musicVolume_;
}

unsigned WebAudio::playEffect(const std::string& file, bool loop) {
    // Counting here gives the caller an id at once, with no result needed from the script.
    const unsigned id = nextId_++;
    velmora_audio_effect_play(id, resolve(file).c_str(), loop ? 1 : 0, kMaxChannels);
    return id;
}

void WebAudio::stopEffect(unsigned id) {
    // Real ids start at 1, so 0 stands for no effect and is not sent to the script. Other ids are
    // passed on unchecked, including those of effects that have ended.
    if (id != 0) velmora_audio_effect_stop(id);
}
void WebAudio::stopAllEffects() {
    velmora_audio_effect_stop_all();
}
void WebAudio::pauseEffect(unsigned id) {
    if (id != 0) velmora_audio_effect_pause(id);
}
void WebAudio::resumeEffect(unsigned id) {
    if (id != 0) velmora_audio_effect_resume(id);
}
void WebAudio::pauseAllEffects() {
    velmora_audio_effect_pause_all();
}
void WebAudio::resumeAllEffects() {
    velmora_audio_effect_resume_all();
}
bool WebAudio::isEffectPlaying(unsigned id) const {
    // For id 0 the answer is false without asking the script.
    return id != 0 && velmora_audio_effect_playing(id) != 0;
}

void WebAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    velmora_audio_effects_volume(effectsVolume_);
}

float WebAudio::getEffectsVolume() const {
    return effectsVolume_;
}

void WebAudio::preloadEffect(const std::string& file) {
    // Resolves the name just as playEffect() does, so that both refer to a sound by its path.
    velmora_audio_preload(resolve(file).c_str());
}

} // namespace engine
