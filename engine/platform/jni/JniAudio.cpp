/*
 * Forwards audio calls to static Java methods and keeps the native bookkeeping they need: effect
 * ids, paused ids and volumes. Most calls take the same path: resolve a file name if there is one,
 * get the environment and cached handles from ready, make the call, then let threw clear an
 * exception. That last step matters because most JNI functions must not be called while an
 * exception is pending. The ids and volumes are updated even when the Java side is absent, so the
 * getters still answer.
 */
#include "engine/platform/jni/JniAudio.h"

#include "engine/base/Log.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/JniSupport.h"

#include <algorithm>

namespace engine::jni {

JniAudio::JniAudio(PathResolver resolver, const char* soundClass, const char* musicClass)
    : resolver_(std::move(resolver)), sound_{soundClass}, music_{musicClass} {}

JniAudio::~JniAudio() {
    // Uses GetEnv directly, which does not attach the thread; on an unattached thread there is no
    // environment to release the references with, so they are left alone.
    JavaVM* vm = getJavaVM();
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    for (JavaClass* c : {&sound_, &music_})
        if (c->cls) env->DeleteGlobalRef(c->cls);
}

// Looks up the class, then the method, each at most once. A non-null result means both c.cls and
// m.id can be used.
JNIEnv* JniAudio::ready(JavaClass& c, Method& m) const {
    if (c.looked && !c.cls) return nullptr;
    if (m.looked && !m.id) return nullptr;
    JNIEnv* env = currentEnv();
    if (!env) return nullptr;
    if (!c.looked) {
        // Marked before the lookup, so a failure is remembered and later calls return at the top
        // without searching or logging again.
        c.looked = true;
        LocalRef<jclass> local(env, env->FindClass(c.name));
        if (!local) {
            env->ExceptionClear();
            log("audio: Java class %s not found; it stays silent", c.name);
            return nullptr;
        }
        // FindClass gives a local reference, which does not last beyond the current native call;
        // the global one also keeps the class loaded, and with it the cached method ids valid.
        c.cls = static_cast<jclass>(env->NewGlobalRef(local.get()));
    }
    if (!m.looked) {
        m.looked = true;
        m.id = env->GetStaticMethodID(c.cls, m.name, m.signature);
        if (!m.id) {
            env->ExceptionClear();
            log("audio: static method %s.%s%s not found; its calls are silent", c.name, m.name, m.signature);
            return nullptr;
        }
    }
    return env;
}

// Must follow each Java call. The exception is cleared every time; only the logging is limited, by
// method name in reported_.
bool JniAudio::threw(JNIEnv* env, Method& m) const {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    if (reported_.insert(m.name).second)
        log("audio: %s threw an exception (cleared; not logged again)", m.name);
    return true;
}

void JniAudio::callVoid(JavaClass& c, Method& m) const {
    if (JNIEnv* env = ready(c, m)) {
        env->CallStaticVoidMethod(c.cls, m.id);
        threw(env, m);
    }
}

void JniAudio::callVoidInt(JavaClass& c, Method& m, jint value) const {
    if (JNIEnv* env = ready(c, m)) {
        env->CallStaticVoidMethod(c.cls, m.id, value);
        threw(env, m);
    }
}

void JniAudio::callVoidFloat(JavaClass& c, Method& m, jfloat value) const {
    if (JNIEnv* env = ready(c, m)) {
        env->CallStaticVoidMethod(c.cls, m.id, value);
        threw(env, m);
    }
}

void JniAudio::callVoidString(JavaClass& c, Method& m, const std::string& path) const {
    if (JNIEnv* env = ready(c, m)) {
        // The local reference lives until the end of this block, so the string outlasts the call
        // that uses it.
        auto text = toJString(env, path);
        if (!text) return;
        env->CallStaticVoidMethod(c.cls, m.id, text.get());
        threw(env, m);
    }
}

std::string JniAudio::effectPath(const std::string& name) {
    std::string path = resolver_ ? resolver_(name) : name;
    // insert reports whether the name was new, which limits the log to once per name across both
    // playing and preloading.
    if (path.empty() && missingFiles_.insert(name).second)
        log("audio: cannot play effect \"%s\": not in the asset folders", name.c_str());
    return path;
}

// Returns 0 for an unknown id; playEffect does not record stream 0, so the two cannot be confused.
int JniAudio::streamOf(unsigned id) const {
    auto it = std::find_if(effects_.begin(), effects_.end(), [id](const auto& e) { return e.first == id; });
    return it == effects_.end() ? 0 : it->second;
}

void JniAudio::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolver_ ? resolver_(file) : file;
    if (path.empty()) {
        // As the mixer: the music playing stops, and the missing file is silence.
        callVoid(music_, musicMethods_.stop);
        log("audio: cannot play music \"%s\": not in the asset folders", file.c_str());
        return;
    }
    // Calls ready directly because none of the callVoid helpers takes both a string and a flag.
    JNIEnv* env = ready(music_, musicMethods_.play);
    if (!env) return;
    auto text = toJString(env, path);
    if (!text) return;
    env->CallStaticVoidMethod(music_.cls, musicMethods_.play.id, text.get(), static_cast<jboolean>(loop));
    threw(env, musicMethods_.play);
}

void JniAudio::stopBackgroundMusic() {
    callVoid(music_, musicMethods_.stop);
}
void JniAudio::pauseBackgroundMusic() {
    callVoid(music_, musicMethods_.pause);
}
void JniAudio::resumeBackgroundMusic() {
    callVoid(music_, musicMethods_.resume);
}

bool JniAudio::isBackgroundMusicPlaying() const {
    JNIEnv* env = ready(music_, musicMethods_.isPlaying);
    if (!env) return false;
    const bool playing = env->CallStaticBooleanMethod(music_.cls, musicMethods_.isPlaying.id) == JNI_TRUE;
    // threw runs first so that an exception is cleared whatever was returned; after one, the
    // returned value means nothing and false is reported.
    return !threw(env, musicMethods_.isPlaying) && playing;
}

void JniAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    callVoidFloat(music_, musicMethods_.volume, musicVolume_);
}

float JniAudio::getBackgroundMusicVolume() const {
    return musicVolume_;
}

unsigned JniAudio::playEffect(const std::string& file, bool loop) {
    // The id is used up even if playback fails below; it then maps to no stream, and stopping or
    // pausing it does nothing.
    const unsigned id = nextId_++;
    const std::string path = effectPath(file);
    if (path.empty()) return id;
    JNIEnv* env = ready(sound_, soundMethods_.play);
    if (!env) return id;
    auto text = toJString(env, path);
    if (!text) return id;
    const jint stream =
        env->CallStaticIntMethod(sound_.cls, soundMethods_.play.id, text.get(), static_cast<jboolean>(loop));
    if (threw(env, soundMethods_.play) || stream == 0) return id;
    effects_.emplace_back(id, stream);
    if (effects_.size() > kRememberedEffects) {
        // When the 65th effect is added, the oldest is dropped along with its paused mark, which
        // would otherwise stay behind with no stream.
        pausedEffects_.erase(effects_.front().first);
        effects_.pop_front();
    }
    return id;
}

void JniAudio::stopEffect(unsigned id) {
    auto it = std::find_if(effects_.begin(), effects_.end(), [id](const auto& e) { return e.first == id; });
    // An id that is already stopped or forgotten makes no Java call.
    if (it == effects_.end()) return;
    const int stream = it->second;
    effects_.erase(it);
    pausedEffects_.erase(id);
    callVoidInt(sound_, soundMethods_.stop, stream);
}

void JniAudio::stopAllEffects() {
    effects_.clear();
    pausedEffects_.clear();
    callVoid(sound_, soundMethods_.stopAll);
}

void JniAudio::pauseEffect(unsigned id) {
    if (const int stream = streamOf(id)) {
        pausedEffects_.insert(id);
        callVoidInt(sound_, soundMethods_.pause, stream);
    }
}

void JniAudio::resumeEffect(unsigned id) {
    if (const int stream = streamOf(id)) {
        pausedEffects_.erase(id);
        callVoidInt(sound_, soundMethods_.resume, stream);
    }
}

void JniAudio::pauseAllEffects() {
    for (const auto& [id, stream] : effects_)
        pausedEffects_.insert(id);
    callVoid(sound_, soundMethods_.pauseAll);
}

void JniAudio::resumeAllEffects() {
    // Also clears the marks set by pauseEffect, so effects paused one by one count as playing
    // again.
    pausedEffects_.clear();
    callVoid(sound_, soundMethods_.resumeAll);
}

bool JniAudio::isEffectPlaying(unsigned id) const {
    return streamOf(id) != 0 && pausedEffects_.count(id) == 0;
}

void JniAudio::setEffectsVolume(float volume) {
    // The clamped value is kept here for the getter, whether or not the Java call goes through.
    effectsVolume_ = clampVolume(volume);
    callVoidFloat(sound_, soundMethods_.volume, effectsVolume_);
}

float JniAudio::getEffectsVolume() const {
    return effectsVolume_;
}

void JniAudio::preloadEffect(const std::string& file) {
    if (const std::string path = effectPath(file); !path.empty())
        callVoidString(sound_, soundMethods_.preload, path);
}

void JniAudio::unloadEffect(const std::string& file) {
    // Resolves the name without effectPath, so a missing file is neither logged nor added to
    // missingFiles_.
    const std::string path = resolver_ ? resolver_(file) : file;
    if (!path.empty()) callVoidString(sound_, soundMethods_.unload, path);
}

} // namespace engine::jni
