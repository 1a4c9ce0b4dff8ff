#pragma once
// The language index the title screen reads: the position of a two-letter code in a fixed list.

#include <string_view>

inline constexpr int kDefaultLanguageIndex = 13; // "en", also used for any unlisted code

// Index of `code` in the list, counted from 0; unlisted codes give 13. Case-sensitive, as the
// engine reports codes in lower case.
int languageIndexForCode(std::string_view code);
