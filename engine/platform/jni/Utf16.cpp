/*
 * Converts between UTF-8 and UTF-16 one code point at a time. The UTF-8 decoder moves the caller's
 * index itself and is strict, and both directions put a replacement character where the input is
 * malformed, so bad text still gives a result.
 */
#include "engine/platform/jni/Utf16.h"

#include <cstdint>

namespace engine::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances past it; one bad byte gives one replacement.
char32_t nextCodePoint(std::string_view text, size_t& i) {
    auto c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80) return c;
    size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // `i` is already past the lead byte, so len - 1 more bytes must exist. Every rejection leaves
    // `i` there, and the bytes after it are decoded afresh: E6 97 at the end of the text gives two
    // replacements.
    if (len == 0 || i + len - 1 > text.size()) return kReplacement;
    // Keeps the lead's payload bits: for length 3 the mask is 0xFF >> 4 = 0x0F, so E6 gives 6.
    char32_t cp = c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(text[i + k - 1]);
        if ((cc & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, since C0 AF would decode to 0x2F, below the 0x80 minimum for two
    // bytes, and also surrogates and values past the Unicode range.
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    i += len - 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = nextCodePoint(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: the upper bits 0x3D give D83D and the lower ten, 0x200, give
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate counts only with a low one right after it, which ++i then consumes. Any
        // other surrogate is replaced, so appendUtf8 never gets one.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = kReplacement;
        appendUtf8(out, cp);
    }
    return out;
}

} // namespace engine::jni
