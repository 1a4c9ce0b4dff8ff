#include "engine/platform/RecordingMessageBox.h"
#include "engine/platform/SdlMessageBox.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using Shown = RecordingMessageBox::Shown;

// The empty text of the second message must be kept, not dropped or filled in. The box is
// uninstalled before the checks because it is a local object and must not stay current after the
// test.
TEST(MessageBox, RecordingKeepsEveryMessageInOrderAndTellsTheListener) {
    std::vector<std::string> heard;
    RecordingMessageBox box([&](const Shown& shown) { heard.push_back(shown.title + "|" + shown.text); });
    MessageBox::setCurrent(&box);
    MessageBox::current()->show("AdColony ad Available", "AdColony ad Available");
    MessageBox::current()->show("AdColony Video Compelte", "");
    MessageBox::setCurrent(nullptr);
    EXPECT_THAT(box.shown(), ::testing::ElementsAre(Shown{"AdColony ad Available", "AdColony ad Available"},
                                                    Shown{"AdColony Video Compelte", ""}));
    EXPECT_THAT(heard, ::testing::ElementsAre("AdColony ad Available|AdColony ad Available",
                                              "AdColony Video Compelte|"));
}

// The format marks in the text must come out unchanged, which shows that the message is never used
// as a format string itself.
TEST(MessageBox, SdlBoxWithWindowsOffOnlyLogs) {
    testsupport::LogCapture log;
    SdlMessageBox box(/*showWindows=*/false);
    box.show("Title", "Text with %s and %d");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "message box: Title: Text with %s and %d");
}

} // namespace
} // namespace engine
