#pragma once
// UTF-8 ↔ UTF-16 for Java strings. The JNI "UTF" functions use Java's modified UTF-8, which
// differs for NUL and characters outside the BMP, and some VMs abort on text that is not in it.
// Invalid input becomes U+FFFD instead.

#include <string>
#include <string_view>

namespace engine::jni {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace engine::jni
