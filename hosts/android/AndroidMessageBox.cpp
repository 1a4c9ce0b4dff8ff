/*
 * Writes the box to the log before trying Java, so the text survives even when the thread has no
 * JNI environment or the activity lacks the class or method.
 */
#include "hosts/android/AndroidMessageBox.h"

#include "engine/base/Log.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/JniSupport.h"
#include "shared/HostShell.h"

namespace android_host {

void AndroidMessageBox::show(const std::string& title, const std::string& text) {
    engine::log("message box: %s: %s", title.c_str(), text.c_str());
    JNIEnv* env = engine::jni::currentEnv();
    if (env == nullptr) return;
    engine::jni::LocalRef<jclass> cls(env, env->FindClass(host_java::kEngineActivity));
    // A failed lookup leaves a Java exception pending; it has to be cleared before further JNI
    // calls, or it would surface on return to Java.
    if (!cls) {
        env->ExceptionClear();
        return;
    }
    jmethodID id =
        env->GetStaticMethodID(cls.get(), "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (id == nullptr) {
        env->ExceptionClear();
        return;
    }
    auto jTitle = engine::jni::toJString(env, title);
    auto jText = engine::jni::toJString(env, text);
    env->CallStaticVoidMethod(cls.get(), id, jTitle.get(), jText.get());
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

} // namespace android_host
