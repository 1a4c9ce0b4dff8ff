/*
 * Feeds script text to the parser and compares the commands, the error line and the text written
 * back, then checks a recorder that turns events and elapsed time into such text. parseScript
 * gives commands that each know their source line, or an error with a line and a message.
 * formatCommand writes one command without its newline, and what the recorder writes must parse
 * again, so the reader and both writers have to change together.
 */
#include "hosts/common/Script.h"
#include "hosts/common/ScriptRecorder.h"

#include <gtest/gtest.h>

namespace {

using host::CommandKind;
using host::parseScript;

TEST(Script, EveryCommand) {
    const char* text = "# a comment\n"
                       "wait 1.5\n"
                       "frames 3   # trailing comment\n"
                       "tap 384 590\n"
                       "down 10 20\n"
                       "move 11.5 -2 3\n"
                       "up 12 22 3\n"
                       "drag 1 2 3 4 0.5\n"
                       "\n"
                       "back\nbackground\nforeground\n"
                       "surface 640 1136\n"
                       "host scale -50\n"
                       "host scale\n"
                       "host adcolony-available\nhost adcolony-shown\nhost share-done\n"
                       "screenshot title.png\n"
                       "expect scene HelloWorld\n"
                       "expect flag Nose_Finish_Tool 14 1\n"
                       "expect flag Eye_Finish_Tool 0 false";
    host::Script s = parseScript(text);
    ASSERT_FALSE(s.error) << s.error->line << ": " << s.error->message;
    ASSERT_EQ(s.commands.size(), 20u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, CommandKind::Frames);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[2].kind, CommandKind::Tap);
    EXPECT_EQ(c[2].x, 384);
    EXPECT_EQ(c[2].y, 590);
    EXPECT_EQ(c[3].kind, CommandKind::Down);
    // The touch id is optional and is 0 when left out, as in "down 10 20"; the move after it names
    // id 3.
    EXPECT_EQ(c[3].id, 0);
    EXPECT_EQ(c[4].kind, CommandKind::Move);
    EXPECT_EQ(c[4].x, 11.5f);
    EXPECT_EQ(c[4].y, -2.0f);
    EXPECT_EQ(c[4].id, 3);
    EXPECT_EQ(c[5].kind, CommandKind::Up);
    EXPECT_EQ(c[6].kind, CommandKind::Drag);
    EXPECT_EQ(c[6].x2, 3);
    EXPECT_EQ(c[6].y2, 4);
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.5);
    EXPECT_EQ(c[6].line, 8);
    EXPECT_EQ(c[7].kind, CommandKind::Back);
    EXPECT_EQ(c[8].kind, CommandKind::Background);
    EXPECT_EQ(c[9].kind, CommandKind::Foreground);
    EXPECT_EQ(c[10].kind, CommandKind::Surface);
    EXPECT_EQ(c[10].width, 640);
    EXPECT_EQ(c[10].height, 1136);
    EXPECT_EQ(c[11].kind, CommandKind::HostScale);
    // The argument of "host scale" is kept as text and not turned into a number, so a missing one
    // can be told apart as an empty string.
    EXPECT_EQ(c[11].text, "-50");
    EXPECT_EQ(c[12].kind, CommandKind::HostScale);
    EXPECT_EQ(c[12].text, "");
    EXPECT_EQ(c[13].kind, CommandKind::HostAdAvailable);
    EXPECT_EQ(c[14].kind, CommandKind::HostAdShown);
    EXPECT_EQ(c[15].kind, CommandKind::HostShareDone);
    EXPECT_EQ(c[16].kind, CommandKind::Screenshot);
    EXPECT_EQ(c[16].text, "title.png");
    EXPECT_EQ(c[17].kind, CommandKind::ExpectScene);
    EXPECT_EQ(c[17].text, "HelloWorld");
    EXPECT_EQ(c[18].kind, CommandKind::ExpectFlag);
    EXPECT_EQ(c[18].text, "Nose_Finish_Tool");
    EXPECT_EQ(c[18].index, 14);
    // A flag's value may be written as 1 or as a word: this row uses 1, the next one "false".
    EXPECT_TRUE(c[18].value);
    EXPECT_FALSE(c[19].value);
    // The last line has no newline at its end and must still be read.
    EXPECT_EQ(c[19].line, 22);
}

TEST(Script, ErrorsCarryTheLineNumber) {
    // Each row breaks one rule: a missing, extra or malformed argument, a value out of range, or
    // an unknown word. "nan" needs its own row because the C library's number readers accept it.
    // Index 15 of Nose_Finish_Tool is refused while 14 passes above, and Hand_Finish_Tool fails
    // even at index 0, so there the name itself is refused. "TAP" shows that case matters.
    const std::pair<const char*, int> rows[] = {
        {"wait", 1},
        {"wait x", 1},
        {"wait -1", 1},
        {"wait nan", 1},
        {"frames 1.5", 1},
        {"frames -2", 1},
        {"tap 1", 1},
        {"tap 1 2 3", 1},
        {"\n\n# c\ndown 1 2 -1", 4},
        {"move 1 y", 1},
        {"drag 1 2 3 4", 1},
        {"back now", 1},
        {"surface 0 10", 1},
        {"surface 10", 1},
        {"host", 1},
        {"host scale 1 2", 1},
        {"host dance", 1},
        {"host share-done x", 1},
        {"host parental-gate more games", 1},
        {"screenshot", 1},
        {"expect", 1},
        {"expect scene", 1},
        {"expect flag Eye_Finish_Tool 10 1", 1},
        {"expect flag Nose_Finish_Tool 15 1", 1},
        {"expect flag Hand_Finish_Tool 0 1", 1},
        {"expect flag Eye_Finish_Tool 0 2", 1},
        {"wait 1\njump 3", 2},
        {"TAP 1 2", 1},
        {"http", 1},
        {"http go", 1},
        {"http wait x", 1},
        {"http wait 1 2", 1},
    };
    for (auto [text, line] : rows) {
        host::Script s = parseScript(text);
        // Must stop here when there is no error, since the next lines read through the optional.
        ASSERT_TRUE(s.error.has_value()) << text;
        EXPECT_EQ(s.error->line, line) << text;
        EXPECT_FALSE(s.error->message.empty());
    }
}

TEST(Script, EmptyAndCommentOnly) {
    EXPECT_TRUE(parseScript("").commands.empty());
    EXPECT_FALSE(parseScript("").error);
    EXPECT_TRUE(parseScript("# x\n   \n\t# y\n").commands.empty());
    // The carriage return of a Windows line end must not stick to the word, or "back" would be an
    // unknown command.
    EXPECT_EQ(parseScript("back\r\nback\r\n").commands.size(), 2u);
}

TEST(Script, FormatRoundTrips) {
    // Written exactly as the formatter writes, because the result is compared as a string: touch
    // id 0 is left out ("move 5 6") and a true flag is 1.
    const char* text = "wait 0.25\nframes 7\ntap 1.5 2\ndown 3 4 2\nmove 5 6\nup 7 8 1\ndrag 1 2 3 4 0.5\n"
                       "back\nbackground\nforeground\nsurface 320 480\nhost scale abc\nhost scale\n"
                       "host adcolony-available\nhost adcolony-shown\nhost share-done\nscreenshot a.png\n"
                       "host parental-gate more-games\nhost parental-gate\n"
                       "expect scene SplashScreen\nexpect flag Lip_Finish_Tool 3 1\nhttp wait 2.5\n";
    host::Script s = parseScript(text);
    ASSERT_FALSE(s.error);
    std::string again;
    for (const auto& c : s.commands)
        again += host::formatCommand(c) + "\n";
    EXPECT_EQ(again, text);
    host::Script s2 = parseScript(again);
    // Equal sizes are required before both lists are read with the same index.
    ASSERT_EQ(s2.commands.size(), s.commands.size());
    for (size_t i = 0; i < s.commands.size(); ++i) {
        auto a = s.commands[i], b = s2.commands[i];
        // Where a command stood is not part of what it says, so the line is taken out of the
        // comparison.
        a.line = b.line = 0;
        EXPECT_EQ(a, b) << i;
    }
}

TEST(ScriptRecorder, TimeBetweenEventsBecomesFrames) {
    host::ScriptRecorder r;
    // At 60 frames a second, 0.5 s becomes "frames 30".
    r.advance(0.5);
    host::Command down;
    down.kind = CommandKind::Down;
    down.x = 10;
    down.y = 20;
    r.add(down);
    host::Command up = down;
    up.kind = CommandKind::Up;
    r.add(up); // same frame: no wait between
    r.advance(1.0 / 60);
    // 1/60 s and 0.004 s make 1.24 frames, written as 1, with 0.004 s left. The later 0.006 s
    // alone is 0.36 of a frame and would vanish, but with the rest it is 0.6 and rounds up to 1.
    r.advance(0.004); // below half a frame: carried over, not lost
    host::Command back;
    back.kind = CommandKind::Back;
    r.add(back);
    r.advance(0.006);
    r.add(back);
    EXPECT_EQ(r.text(), "# recorded by velmora --record\nframes 30\ndown 10 20\nup 10 20\nframes 1\nback\n"
                        "frames 1\nback\n");
    // The heading starts with #, so the parser takes it as a comment.
    EXPECT_FALSE(parseScript(r.text()).error);
}

} // namespace
