/*
 * Checks random play from the single event up to the running game. MonkeyEvents is driven directly
 * with fixed seeds, and its commands are compared and counted; screenTargets is checked on a small
 * node tree built by hand. The last tests give runMonkey a ScriptRunner over real GameServices,
 * with FrameStepper passing the runner's frames on to the game, and read the summary. The order
 * there matters: the services are built and given a surface size before the stepper and the runner
 * refer to them.
 */
#include "hosts/common/Monkey.h"

#include "app/GameServices.h"
#include "engine/scene/Node.h"
#include "hosts/common/ScriptRunner.h"
#include "shared/GameState.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using host::Command;
using host::CommandKind;
using host::MonkeyEvents;

const engine::Size kDesign(768, 1024);

// One generator makes the whole sequence, so an event depends on the seed and on the events before
// it. Each inner list holds the commands of one event, which may be several, as in a gesture with
// more than one finger.
std::vector<std::vector<Command>> play(uint32_t seed, int events, const std::vector<engine::Rect>& targets) {
    MonkeyEvents monkey(seed, kDesign, 768, 1024);
    std::vector<std::vector<Command>> out;
    for (int i = 0; i < events; ++i)
        out.push_back(monkey.next(targets));
    return out;
}

TEST(MonkeyEvents, TheSameSeedPlaysTheSameEventsAndAnotherSeedOthers) {
    const std::vector<engine::Rect> targets = {engine::Rect(10, 20, 100, 50)};
    EXPECT_EQ(play(7, 500, targets), play(7, 500, targets));
    EXPECT_NE(play(7, 500, targets), play(8, 500, targets));
}

TEST(MonkeyEvents, EveryKindOfInputComesUp) {
    std::set<CommandKind> kinds;
    bool multiFinger = false, lifecyclePair = false, oddSurface = false;
    // Many events, so that rare kinds come up too; the seed is fixed, so the result does not
    // change from run to run.
    for (const auto& event : play(3, 5000, {engine::Rect(300, 300, 100, 100)})) {
        // Starts empty for each event: two ids here mean two fingers within one gesture, not two
        // gestures in a row.
        std::set<int> downs;
        for (const Command& c : event) {
            kinds.insert(c.kind);
            if (c.kind == CommandKind::Down) downs.insert(c.id);
            if (c.kind == CommandKind::Surface) {
                EXPECT_GE(c.width, 1);
                EXPECT_GE(c.height, 1);
                oddSurface |= c.width != 768 || c.height != 1024;
            }
        }
        multiFinger |= downs.size() >= 2;
        // Exactly three commands, with going to the background first and coming back last, so the
        // event does not leave the game paused.
        lifecyclePair |= event.size() == 3 && event.front().kind == CommandKind::Background &&
                         event.back().kind == CommandKind::Foreground;
    }
    for (CommandKind k :
         {CommandKind::Tap, CommandKind::Drag, CommandKind::Down, CommandKind::Move, CommandKind::Up,
          CommandKind::Back, CommandKind::Background, CommandKind::Foreground, CommandKind::Surface,
          CommandKind::HostScale, CommandKind::HostAdAvailable, CommandKind::HostAdShown,
          CommandKind::HostShareDone, CommandKind::HostParentalGate, CommandKind::Frames, CommandKind::Wait})
        EXPECT_TRUE(kinds.count(k)) << "missing kind " << static_cast<int>(k);
    EXPECT_TRUE(multiFinger);
    EXPECT_TRUE(lifecyclePair);
    EXPECT_TRUE(oddSurface);
    // Nothing that would stop a run or look at the outside.
    EXPECT_FALSE(kinds.count(CommandKind::ExpectScene) || kinds.count(CommandKind::ExpectFlag) ||
                 kinds.count(CommandKind::HttpWait) || kinds.count(CommandKind::Screenshot));
}

TEST(MonkeyEvents, MostTapsLandInsideWhatIsOnScreen) {
    // The button covers 1800 of the screen's 786432 square points, about 0.2%. Taps spread evenly
    // would hardly ever hit it, so a high share inside shows that they are aimed.
    const engine::Rect button(600, 40, 60, 30);
    int taps = 0, inside = 0;
    for (const auto& event : play(11, 4000, {button}))
        for (const Command& c : event)
            if (c.kind == CommandKind::Tap) {
                ++taps;
                inside += button.containsPoint(engine::Vec2(c.x, c.y));
            }
    // Guards the ratio below, which would mean little with a handful of taps.
    ASSERT_GT(taps, 500);
    // Aimed taps are most of them; the rest go anywhere, so a few land outside.
    EXPECT_GT(inside, taps * 7 / 10);
    // Some taps must miss, or places without a node would go untested.
    EXPECT_LT(inside, taps);
}

TEST(MonkeyEvents, FingersOfOneGestureAreDistinct) {
    // No targets are passed, so this also covers a screen with nothing to aim at.
    for (const auto& event : play(5, 3000, {})) {
        std::vector<int> downs;
        for (const Command& c : event)
            if (c.kind == CommandKind::Down) downs.push_back(c.id);
        std::set<int> unique(downs.begin(), downs.end());
        EXPECT_EQ(unique.size(), downs.size());
    }
}

TEST(ScreenTargets, WorldBoxesOfNodesOnScreenOnly) {
    auto root = engine::Node::create();
    root->setContentSize(engine::Size(768, 1024));
    auto panel = engine::Node::create();
    panel->setContentSize(engine::Size(100, 40));
    // With the anchor at the corner, the position is the box's lower left, which keeps the
    // expected numbers below simple.
    panel->setAnchorPoint(engine::Vec2(0, 0));
    panel->setPosition(200, 300);
    auto button = engine::Node::create();
    button->setContentSize(engine::Size(10, 10));
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(5, 6);
    // The scale doubles the button's size but not its position in the panel: 200 + 5 and 300 + 6
    // give (205, 306), and 10 x 10 becomes 20 x 20.
    button->setScale(2);
    panel->addChild(button);
    auto parked = engine::Node::create();
    parked->setContentSize(engine::Size(50, 50));
    parked->setPosition(10000, 10000);
    // Lies on the screen but has no size, so it offers nothing to tap and must give no box.
    auto empty = engine::Node::create();
    empty->setPosition(100, 100);
    root->addChild(panel);
    root->addChild(parked);
    root->addChild(empty);

    const auto boxes = host::screenTargets(*root, engine::Rect(0, 0, 768, 1024));
    // The root, the panel and the button are left, a parent before its child; the parked node is
    // far outside the visible area.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], engine::Rect(0, 0, 768, 1024));
    EXPECT_EQ(boxes[1], engine::Rect(200, 300, 100, 40));
    EXPECT_EQ(boxes[2], engine::Rect(205, 306, 20, 20));
}

// Joins the script runner to the game without a window: frames and surface changes go straight to
// the services, and screenshots are refused as there is no picture to save. It keeps a reference,
// so the services must outlive it; the tests declare them first for that reason.
class FrameStepper : public host::FrameDriver {
public:
    explicit FrameStepper(GameServices& services) : services_(services) {}
    // A fixed step, not the clock, so the same seed plays the same on a slow machine.
    void frame() override { services_.frame(host::ScriptRunner::kFrameSeconds); }
    bool screenshot(const std::string&) override { return false; }
    void surface(int width, int height) override { services_.nativeInit(width, height); }

private:
    GameServices& services_;
};

// A fresh game on its own data folder, analytics off.
class RunMonkey : public ::testing::Test {
protected:
    RunMonkey() {
        // The game state is shared by the tests in this process and has to be reset before the
        // services are built on it.
        resetGameState();
        config.dataDir = data.path();
        config.deviceLanguage = "en";
        config.analytics.endpoint.clear();
    }

    // A member of the fixture, so the folder outlasts the services, which are locals of the test
    // body.
    testsupport::TempFolder data;
    GameServicesConfig config;
};

TEST_F(RunMonkey, PlaysTheGameFromLaunchPastTheTitle) {
    // The generated pictures: boxes to aim at come from their sizes.
    config.assetFolders.push_back(VELMORA_BINARY_DIR "/assets");
    // The config is moved from, so a test can build its services from it once.
    GameServices services(std::move(config));
    services.nativeInit(768, 1024);
    FrameStepper stepper(services);
    // The 0 is the time limit and means none here: the run has to reach its 800 events without
    // being stopped.
    host::ScriptRunner runner(services, stepper, nullptr, nullptr, 0, "");
    const auto summary = host::runMonkey(runner, 800, 1, 768, 1024);
    EXPECT_EQ(summary.events, 800);
    EXPECT_FALSE(summary.stopped);
    // The monkey must count the runner's frames and keep no differing count of its own.
    EXPECT_EQ(summary.frames, runner.frames());
    EXPECT_GT(summary.frames, 800);
    ASSERT_FALSE(summary.screens.empty());
    EXPECT_EQ(summary.screens.front(), "SplashScreen");
    for (const char* name : {"HelloWorld", "LevelScreen"})
        EXPECT_NE(std::find(summary.screens.begin(), summary.screens.end(), name), summary.screens.end())
            << host::formatMonkeySummary(summary);
    // rfind from position 0 tests for a prefix; the rest of the line varies with the run.
    EXPECT_EQ(host::formatMonkeySummary(summary).rfind("monkey: 800 events, ", 0), 0u);
    // The host asks for the parental gate now and then; random input never gets through it.
    EXPECT_GT(summary.gatesOpened, 0);
    EXPECT_EQ(summary.gatesPassed, 0);
    EXPECT_EQ(host::formatMonkeyGates(summary),
              "monkey: parental gate opened " + std::to_string(summary.gatesOpened) + " times, passed 0");
}

TEST_F(RunMonkey, StopsAtTheRunnersTimeLimit) {
    GameServices services(std::move(config));
    services.nativeInit(768, 1024);
    FrameStepper stepper(services);
    // Here the limit is 5 seconds, far too short for the 100000 events asked for below.
    host::ScriptRunner runner(services, stepper, nullptr, nullptr, 5, "");
    // Swallows the runner's messages to keep them out of the test output.
    runner.setReporter([](const std::string&) {});
    const auto summary = host::runMonkey(runner, 100000, 2, 768, 1024);
    EXPECT_TRUE(summary.stopped);
    EXPECT_LT(summary.events, 100000);
    // The limit is in game time: 5 seconds at 60 frames a second allow 300 frames at most, however
    // fast the machine plays them.
    EXPECT_LE(summary.frames, 5 * 60);
}

} // namespace
