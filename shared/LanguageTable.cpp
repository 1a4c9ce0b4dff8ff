/*
 * Turns a language code into its position in a fixed table by linear search: "ad" gives 0, "zh"
 * gives 54.
 */
#include "shared/LanguageTable.h"

#include <array>

namespace {

// The order is the result: an entry inserted before "en" would also put kDefaultLanguageIndex out
// of step.
constexpr std::array<std::string_view, 55> kLanguageCodes = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",
    "eo", "es", "et", "fa", "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka",
    "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru",
    "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};

} // namespace

int languageIndexForCode(std::string_view code) {
    for (size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (kLanguageCodes[i] == code) return static_cast<int>(i);
    return kDefaultLanguageIndex;
}
