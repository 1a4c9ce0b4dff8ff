/*
 * Forwards host shell calls to static Java methods, passing class, method and signature through
 * unchanged.
 */
#include "hosts/android/AndroidHostShell.h"

#include "engine/platform/jni/JniSupport.h"

namespace android_host {

void AndroidHostShell::callStatic(const std::string& className, const std::string& method,
                                  const std::string& signature, const std::optional<std::string>& argument) {
    // The signature must match the branch taken: no argument means a call without parameters,
    // while an empty string is still passed as one.
    if (argument)
        engine::jni::callStaticMethod(className, method, signature, *argument);
    else
        engine::jni::callStaticMethod(className, method, signature);
}

void AndroidHostShell::callStaticWithFlag(const std::string& className, const std::string& method,
                                          const std::string& signature, const std::string& text, bool flag) {
    engine::jni::callStaticMethod(className, method, signature, text, flag);
}

} // namespace android_host
