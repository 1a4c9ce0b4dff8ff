#pragma once
// Java strings to and from UTF-8 std::string.

#include "engine/platform/jni/LocalRef.h"

#include <string>
#include <string_view>

namespace engine::jni {

// A null jstring gives "".
std::string toStdString(JNIEnv* env, jstring text);
// Empty (with any Java exception cleared) when the VM cannot allocate the string.
LocalRef<jstring> toJString(JNIEnv* env, std::string_view text);

} // namespace engine::jni
