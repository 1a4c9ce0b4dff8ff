/*
 * Checks the lookup from a two-letter language code to an index from 0 to 54, including the
 * fallback to 13 for unlisted codes.
 */
#include "shared/LanguageTable.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageTable, NamedCodes) {
    const std::pair<const char*, int> rows[] = {
        {"ad", 0},  {"af", 1},  {"ar", 2},  {"de", 10}, {"em", 12}, {"en", 13},
        {"es", 15}, {"fr", 19}, {"hr", 22}, {"ja", 26}, {"ko", 29}, {"lv", 31},
        {"nl", 34}, {"px", 39}, {"ru", 41}, {"th", 49}, {"vi", 53}, {"zh", 54},
    };
    for (auto [code, index] : rows)
        EXPECT_EQ(languageIndexForCode(code), index) << code;
}

TEST(LanguageTable, UnlistedCodesGiveEnglish) {
    // Matching is exact in length and case: "De" gives 13, not the 10 of "de".
    for (const char* code : {"xx", "", "e", "eng", "EN", "De", "zz", "en-US"})
        EXPECT_EQ(languageIndexForCode(code), 13) << '"' << code << '"';
}

TEST(LanguageTable, ListIsInOrderWithoutGaps) {
    // Every index 0..54 is reached by exactly one code: walk all two-letter codes.
    int hits[55] = {};
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) {
            const char code[3] = {a, b, 0};
            int i = languageIndexForCode(code);
            ASSERT_GE(i, 0);
            ASSERT_LT(i, 55);
            // Unlisted codes also return 13, so only "en" itself may count there; otherwise
            // hits[13] would end far above 1.
            if (!(a == 'e' && b == 'n') && i == 13) continue; // unlisted
            ++hits[i];
        }
    for (int i = 0; i < 55; ++i)
        EXPECT_EQ(hits[i], 1) << i;
}

} // namespace
