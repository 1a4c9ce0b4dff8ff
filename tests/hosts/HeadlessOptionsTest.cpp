/*
 * Feeds argument lists to parseHostOptions for the headless and the desktop host and checks the
 * options, the defaults and the errors that come back. Every call parses from scratch, so an empty
 * list shows the defaults and nothing carries over from one parse to the next. The tests assert
 * that there is no error before they read the values they asked for. Where a switch belongs to the
 * headless host alone, the desktop host has to answer it with an error.
 */
#include "hosts/common/HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::HostKind;
using host::parseHostOptions;

TEST(HeadlessOptions, MonkeyTakesACountAndLeavesTheTimeLimitAloneUnlessGiven) {
    auto r = parseHostOptions(HostKind::Headless, {"--monkey", "20000", "--seed", "3"});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.options.monkeyEvents, 20000);
    // A separate flag records that the limit was given, so a caller can tell a chosen limit from
    // the default without comparing numbers.
    EXPECT_FALSE(r.options.maxSecondsGiven);
    r = parseHostOptions(HostKind::Headless, {"--monkey", "5", "--max-seconds", "30"});
    ASSERT_FALSE(r.error);
    EXPECT_TRUE(r.options.maxSecondsGiven);
    EXPECT_EQ(r.options.maxSeconds, 30);
    // Negative, not a number, a fraction and empty: the count has to be a whole number, with
    // nothing left over after the digits.
    for (const char* bad : {"-1", "x", "1.5", ""})
        EXPECT_TRUE(parseHostOptions(HostKind::Headless, {"--monkey", bad}).error) << bad;
    EXPECT_TRUE(parseHostOptions(HostKind::Desktop, {"--monkey", "5"}).error);
}

TEST(HeadlessOptions, AssetsOnlyNeedsAnAssetFolder) {
    auto r = parseHostOptions(HostKind::Headless, {"--assets", "/tmp/copy", "--assets-only"});
    ASSERT_FALSE(r.error);
    EXPECT_TRUE(r.options.assetsOnly);
    EXPECT_TRUE(parseHostOptions(HostKind::Headless, {"--assets-only"}).error);
    // The folder is given here, so the refusal comes from the host and not from the missing folder
    // tested above.
    EXPECT_TRUE(parseHostOptions(HostKind::Desktop, {"--assets", "/tmp/copy", "--assets-only"}).error);
}

TEST(HeadlessOptions, BothHostsCanTurnTheParentalGateOff) {
    for (HostKind kind : {HostKind::Headless, HostKind::Desktop}) {
        // The default is checked first; otherwise an option stuck at true would pass.
        EXPECT_FALSE(parseHostOptions(kind, {}).options.noParentalGate);
        auto r = parseHostOptions(kind, {"--no-parental-gate"});
        ASSERT_FALSE(r.error);
        EXPECT_TRUE(r.options.noParentalGate);
    }
}

TEST(HeadlessOptions, MixerIsAHeadlessSwitch) {
    EXPECT_FALSE(parseHostOptions(HostKind::Headless, {}).options.mixerAudio);
    auto r = parseHostOptions(HostKind::Headless, {"--mixer"});
    ASSERT_FALSE(r.error);
    EXPECT_TRUE(r.options.mixerAudio);
    EXPECT_TRUE(parseHostOptions(HostKind::Desktop, {"--mixer"}).error);
}

TEST(HeadlessOptions, GuidedAndTheDeadEndSearchAreHeadlessOnly) {
    auto r = parseHostOptions(HostKind::Headless, {"--dead-ends", "Ps_lips_File", "--runs", "200",
                                                   "--prefix-events", "0", "--guided"});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.options.deadEnds, "Ps_lips_File");
    EXPECT_EQ(r.options.runs, 200);
    // Zero is a valid prefix, while --runs refuses it below. As the default is 200, reading 0 here
    // also proves that the argument was taken.
    EXPECT_EQ(r.options.prefixEvents, 0);
    EXPECT_TRUE(r.options.guided);
    EXPECT_EQ(parseHostOptions(HostKind::Headless, {}).options.prefixEvents, 200);
    for (const char* bad : {"0", "-3", "x"})
        EXPECT_TRUE(parseHostOptions(HostKind::Headless, {"--runs", bad}).error) << bad;
    EXPECT_TRUE(parseHostOptions(HostKind::Headless, {"--prefix-events", "-1"}).error);
    for (const char* option : {"--guided", "--dead-ends"})
        EXPECT_TRUE(parseHostOptions(HostKind::Desktop, {option, "Phase2_Face"}).error) << option;
}

TEST(HeadlessOptions, VerboseIsForBothHosts) {
    for (HostKind kind : {HostKind::Headless, HostKind::Desktop}) {
        EXPECT_FALSE(parseHostOptions(kind, {}).options.verbose);
        auto r = parseHostOptions(kind, {"--verbose"});
        ASSERT_FALSE(r.error);
        EXPECT_TRUE(r.options.verbose);
    }
}

// The headless host draws offscreen (software, EGL) or not at all; the window with SDL's renderer or
// GLES.
TEST(HeadlessOptions, RendererNamesDependOnTheHost) {
    struct Case {
        HostKind kind;
        std::vector<const char*> good, bad;
        // The whole message is compared, so a change to the names a host takes has to change its
        // text here too.
        const char* error;
    };
    // "GLES" is refused by both hosts, as names are matched with their case. Each host also
    // refuses names that the other one takes, such as "sdl" and "software".
    const Case cases[] = {
        {HostKind::Headless,
         {"software", "gles", "null"},
         {"sdl", "GLES", "", "opengl"},
         "--renderer wants software, gles or null"},
        {HostKind::Desktop,
         {"sdl", "gles"},
         {"software", "null", "GLES", ""},
         "--renderer wants sdl or gles"},
    };
    for (const Case& c : cases) {
        // Empty stands for no renderer given, which is why an empty name passed on the command
        // line has to be an error.
        EXPECT_EQ(parseHostOptions(c.kind, {}).options.renderer, "");
        for (const char* name : c.good) {
            auto r = parseHostOptions(c.kind, {"--renderer", name});
            ASSERT_FALSE(r.error) << name;
            EXPECT_EQ(r.options.renderer, name);
        }
        for (const char* bad : c.bad)
            EXPECT_EQ(parseHostOptions(c.kind, {"--renderer", bad}).error, c.error) << bad;
    }
}

TEST(HeadlessOptions, LoadingOnDemandIsASwitchOfBothHosts) {
    for (HostKind kind : {HostKind::Headless, HostKind::Desktop}) {
        EXPECT_FALSE(parseHostOptions(kind, {}).options.loadOnDemand);
        auto r = parseHostOptions(kind, {"--load-on-demand"});
        ASSERT_FALSE(r.error);
        EXPECT_TRUE(r.options.loadOnDemand);
    }
}

} // namespace
