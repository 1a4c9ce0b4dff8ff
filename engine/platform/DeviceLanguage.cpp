/*
 * Reduces a locale string to a lowercase two-letter language, falling back to "en", and picks
 * which setting supplies that string.
 */
#include "engine/platform/DeviceLanguage.h"

namespace engine {

std::string languageFromLocale(std::string_view locale) {
    // With no separator, end is npos and substr keeps the whole string, so a plain "de" works;
    // "pt-BR" is cut to "pt".
    auto end = locale.find_first_of("_.@-");
    auto language = locale.substr(0, end);
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (language.size() != 2 || !isLetter(language[0]) || !isLetter(language[1])) return "en";
    std::string code(language);
    // Setting bit 0x20 lowercases an ASCII letter ('D' 0x44 becomes 'd' 0x64); this relies on the
    // letter check above.
    for (auto& c : code)
        c = static_cast<char>(c | 0x20);
    return code;
}

std::string deviceLanguage(const std::string& overrideLocale, const EnvLookup& env) {
    if (!overrideLocale.empty()) return languageFromLocale(overrideLocale);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = env(name);
        // The first non-empty variable decides even when it names no language: LC_ALL=C with
        // LANG=de_DE gives "en".
        if (!value.empty()) return languageFromLocale(value);
    }
    return "en";
}

} // namespace engine
