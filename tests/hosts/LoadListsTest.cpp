// The screens' load lists: their text form, and that they are right, played through every
// walkthrough with loading ahead on: a picture or sound asked for that the list of the screen on
// show did not name ahead fails (re-record with scripts/record-load-lists).

#include "app/LoadLists.h"
#include "app/GameServices.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/render/TextureCache.h"
#include "hosts/common/ScriptPlay.h"

#include <gtest/gtest.h>

#include <filesystem>

// Declared outside the unnamed namespace on purpose: inside it, the name would mean a different
// variable, local to this file, and would not link to the real text.
extern const char* const kLoadAheadText;

namespace {

TEST(LoadLists, TextReadsBackAndSkipsWhatFitsNoRule) {
    int bad = 0;
    const LoadLists lists = parseLoadLists("# comment\n"
                                           "(launch)\n"
                                           "  picture splash.png\n"
                                           "Title\n"
                                           "  picture a b.png\n"
                                           "  picture a b.png\n"
                                           "  picture-path spark.png\n"
                                           "  effect tap button.mp3\n"
                                           "  music Theme.mp3\n"
                                           "  sprite x.png\n"
                                           "  picture\n"
                                           "\n",
                                           &bad);
    // The two are "sprite", which is no known kind, and "picture" without a name. The comment and
    // the empty line are skipped without being counted.
    EXPECT_EQ(bad, 2);
    ASSERT_EQ(lists.size(), 2u);
    const SceneLoads& title = lists.at("Title");
    // The line stands twice in the text but is kept once. A name runs to the end of its line, so
    // the space in it survives.
    EXPECT_EQ(title.pictures, std::vector<std::string>{"a b.png"});
    EXPECT_EQ(title.picturePaths, std::vector<std::string>{"spark.png"});
    EXPECT_EQ(title.effects, std::vector<std::string>{"tap button.mp3"});
    EXPECT_EQ(title.music, std::vector<std::string>{"Theme.mp3"});
    EXPECT_EQ(parseLoadLists(formatLoadLists(lists)).at("Title").pictures, title.pictures);
    // Formatting what was read back has to give the same text again, so that re-recording
    // unchanged lists makes no difference to them.
    EXPECT_EQ(formatLoadLists(parseLoadLists(formatLoadLists(lists))), formatLoadLists(lists));

    int orphan = 0;
    // An entry before the first scene name has no list to go to: it is counted as bad and creates
    // no scene.
    EXPECT_TRUE(parseLoadLists("  picture before any scene.png\n", &orphan).empty());
    EXPECT_EQ(orphan, 1);
}

TEST(LoadLists, MergingKeepsTheFirstOrderAndAddsTheNew) {
    LoadLists into = parseLoadLists("A\n  picture 1.png\n  picture 2.png\n");
    // Merging 3, 1 into 1, 2 gives 1, 2, 3: the known 1 keeps its place and the new 3 goes to the
    // end. Scene B is new and is added whole.
    mergeLoadLists(into, parseLoadLists("A\n  picture 3.png\n  picture 1.png\nB\n  effect e.mp3\n"));
    EXPECT_EQ(into.at("A").pictures, (std::vector<std::string>{"1.png", "2.png", "3.png"}));
    EXPECT_EQ(into.at("B").effects, std::vector<std::string>{"e.mp3"});
}

TEST(LoadLists, TheGamesListsReadWholly) {
    // Starts at -1, so the 0 expected below has to be written by the parser.
    int bad = -1;
    parseLoadLists(kLoadAheadText, &bad);
    EXPECT_EQ(bad, 0);
    EXPECT_TRUE(gameLoadLists().count(kLaunchLoads));
}

// The parameter is the path of one walkthrough script, so each script passes or fails as a test of
// its own.
class WalkthroughLoads : public ::testing::TestWithParam<std::string> {};

TEST_P(WalkthroughLoads, NothingLoadedOnDemand) {
    host::PlayOptions options;
    options.assetFolders = {VELMORA_BINARY_DIR "/assets"};
    options.loadAhead = true;
    std::vector<std::string> pictures, sounds;
    host::PlayHooks hooks;
    // The hook gets the services and the audio by reference at the end of the play; the names are
    // copied out here because the checks run after the play has returned.
    hooks.atEnd = [&](GameServices& services, engine::RecordingAudio& audio) {
        pictures = services.textures().loadCounts().onDemandNames;
        sounds = audio.soundsNotAhead();
    };
    const host::PlayOutcome outcome = host::playScriptInProcess(GetParam(), options, hooks);
    // Must come before the list checks: a script that did not run would leave both lists empty and
    // look like a success.
    ASSERT_TRUE(outcome.ran) << outcome.error;
    EXPECT_EQ(outcome.failedExpectations, 0);
    // Compared with an empty list rather than tested with empty(), so that a failure prints the
    // missing names.
    EXPECT_EQ(pictures, std::vector<std::string>{})
        << "pictures no list named ahead: run scripts/record-load-lists";
    EXPECT_EQ(sounds, std::vector<std::string>{})
        << "sounds no list named ahead: run scripts/record-load-lists";
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, WalkthroughLoads,
                         ::testing::ValuesIn(host::walkthroughScripts(VELMORA_SOURCE_DIR "/tests/e2e")),
                         [](const ::testing::TestParamInfo<std::string>& script) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "buy-all.txt" would become "buy_all". The names must also
                             // be unique: two scripts whose stems differ just in such replaced
                             // characters would clash.
                             std::string name = std::filesystem::path(script.param).stem().string();
                             // The cast in the loop matters: isalnum is undefined for a negative
                             // char, which a non-ASCII file name can hold.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
