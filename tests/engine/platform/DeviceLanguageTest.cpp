/*
 * Checks how a two-letter language code is chosen from an explicit override or from locale
 * variables. The environment is passed in as a lookup function, so the tests never depend on the
 * machine's own settings.
 */
#include "engine/platform/DeviceLanguage.h"

#include <gtest/gtest.h>
#include <map>

namespace engine {
namespace {

// The returned function owns its copy of the map, so it outlives the argument. An unset variable
// gives an empty string, just like one set to nothing.
EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) {
        auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

struct LocaleCase {
    const char* locale;
    const char* code;
};

// Only the part before the first "_", "-", "." or "@" counts, in lower case, and it must be
// exactly two letters. So "ZH_cn" gives "zh", while "fil_PH", "1x_YY" and "_DE" fall back to "en".
TEST(DeviceLanguage, TwoLetterCodeFromALocaleName) {
    const LocaleCase cases[] = {
        {"de_DE.UTF-8", "de"}, {"fr_FR", "fr"},    {"hr", "hr"},    {"pt_BR.utf8@euro", "pt"},
        {"ZH_cn", "zh"},       {"sr@latin", "sr"}, {"en-GB", "en"}, {"C", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"},    {"", "en"},      {"fil_PH", "en"},
        {"1x_YY", "en"},       {"_DE", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageFromLocale(c.locale), c.code) << c.locale;
}

struct EnvCase {
    const char* name;
    std::map<std::string, std::string> vars;
    const char* code;
};

// An empty value is passed over, but "C" is a value: it ends the search and yields "en" although
// LANG names French.
TEST(DeviceLanguage, FirstNonEmptyOfLcAllLcMessagesLang) {
    const EnvCase cases[] = {
        {"lc_all_wins", {{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "ru"},
        {"empty_lc_all_skipped", {{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "de"},
        {"lang_last", {{"LANG", "es_ES.UTF-8"}}, "es"},
        {"c_stops_the_search", {{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, "en"},
        {"nothing_set", {}, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deviceLanguage("", fakeEnv(c.vars)), c.code) << c.name;
}

// The override is read as a locale name too, so "lv_LV.UTF-8" is cut down to "lv".
TEST(DeviceLanguage, OverrideWinsOverTheEnvironment) {
    auto env = fakeEnv({{"LC_ALL", "ru_RU"}});
    EXPECT_EQ(deviceLanguage("th", env), "th");
    EXPECT_EQ(deviceLanguage("lv_LV.UTF-8", env), "lv");
}

} // namespace
} // namespace engine
