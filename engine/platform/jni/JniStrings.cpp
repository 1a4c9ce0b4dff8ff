/*
 * Converts strings across JNI by way of UTF-16, which avoids the modified UTF-8 that JNI's own UTF
 * functions use.
 */
#include "engine/platform/jni/JniStrings.h"

#include "engine/platform/jni/Utf16.h"

namespace engine::jni {

std::string toStdString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Both conversions reinterpret jchar buffers as char16_t or the reverse, which needs equal
    // sizes.
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // Copies into our own buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

LocalRef<jstring> toJString(JNIEnv* env, std::string_view text) {
    if (!env) return {};
    auto units = utf8ToUtf16(text);
    // The length is passed explicitly in UTF-16 units, so the text needs no terminator.
    jstring made =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!made && env->ExceptionCheck()) env->ExceptionClear();
    return LocalRef<jstring>(env, made);
}

} // namespace engine::jni
