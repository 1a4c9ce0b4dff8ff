/*
 * Checks both converters against tables of expected text. Valid text must convert exactly in each
 * direction, while malformed UTF-8 and unpaired surrogates must give an exact number of
 * replacement characters.
 */
#include "engine/platform/jni/Utf16.h"

#include <gtest/gtest.h>

namespace engine::jni {
namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// The row with a NUL passes explicit lengths, as the plain literals would end at the zero.
const Utf8Case kValid[] = {
    {"ascii", "showMore", u"showMore"},
    {"empty", "", u""},
    {"nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"two_and_three_bytes", "\u00e9\u65e5", u"\u00e9\u65e5"},
    {"outside_bmp", "\U0001F600x", u"\U0001F600x"},
    {"highest", "\U0010FFFF", u"\U0010FFFF"},
};

TEST(Utf16, ValidTextRoundTrips) {
    for (const auto& c : kValid) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.name;
    }
}

// The number of replacements shows how far the decoder moves after an error. ED A0 80 would decode
// to the surrogate D800, so ED is rejected alone, then A0 and 80 as stray continuation bytes:
// three in all.
const Utf8Case kInvalidUtf8[] = {
    {"stray_continuation", "a\x80z", u"a\uFFFDz"},
    {"truncated_sequence", "a\xe6\x97", u"a\uFFFD\uFFFD"},
    {"overlong_slash", "\xc0\xaf", u"\uFFFD\uFFFD"},
    {"encoded_surrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above_max", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"invalid_lead", "\xff!", u"\uFFFD!"},
};

TEST(Utf16, InvalidUtf8BecomesReplacementCharacters) {
    for (const auto& c : kInvalidUtf8)
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    // The unit after the lone high surrogate must survive: `b` is not taken as its second half.
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\uFFFDb");
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\uFFFD");
    // A high surrogate at the very end must be replaced without reading past the text.
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xD83D)}), "\uFFFD");
}

} // namespace
} // namespace engine::jni
