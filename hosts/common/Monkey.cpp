/*
 * Turns a seeded stream of random numbers into script commands and plays them on the running game.
 * For each event, the run loop collects the boxes of the nodes on screen, has the generator make
 * one event aimed at them, and hands its commands to the script runner as a small script. Targets
 * are read afresh every time, because the event before may have changed the scene. The generator
 * keeps no record of the game or of fingers still down; its only changing state is the random
 * engine, so adding or removing a draw alters everything that follows for a seed.
 */
#include "hosts/common/Monkey.h"

#include "components/ParentalGateKeeper.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hosts/common/ScreenLook.h"
#include "hosts/common/ScriptRunner.h"
#include "shared/SceneName.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace host {

namespace {

// Walks parent before children. Children are visited even when the node itself is empty or off
// screen, since a container without a size can still hold nodes that have boxes on screen.
void collectTargets(const engine::Node& node, const engine::Rect& screen, std::vector<engine::Rect>& out) {
    const engine::Size& size = node.getContentSize();
    if (size.width > 0 && size.height > 0) {
        const engine::Rect box =
            node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
        if (box.intersectsRect(screen)) out.push_back(box);
    }
    for (const auto& child : node.getChildren())
        collectTargets(*child, screen, out);
}

Command command(CommandKind kind) {
    Command c;
    c.kind = kind;
    return c;
}

Command touchCommand(CommandKind kind, engine::Vec2 p, int id) {
    Command c = command(kind);
    c.x = p.x;
    c.y = p.y;
    c.id = id;
    return c;
}

Command framesCommand(long n) {
    Command c = command(CommandKind::Frames);
    c.frames = n;
    return c;
}

// Keeps what a child does in the scene: no back key, no touch that starts on the settings row's
// pictures, and none of the host's callbacks (a banner report of random text squeezes the scene
// out of reach, which is no dead end of the scene's own).
void keepToScene(std::vector<Command>& commands) {
    // The row is looked up once, before any of these commands plays. During a transition the list
    // is empty, so no touch is dropped for its position then.
    std::vector<engine::Rect> row;
    for (const Drawn& d : lookAtScreen())
        if (d.inSettingsRow) row.push_back(d.box);
    std::erase_if(commands, [&row](const Command& c) {
        if (c.kind == CommandKind::Back || c.kind == CommandKind::HostScale ||
            c.kind == CommandKind::HostAdAvailable || c.kind == CommandKind::HostAdShown ||
            c.kind == CommandKind::HostShareDone)
            return true;
        // Only the start of a touch is judged. A drag is tested at x, y and may still end on the
        // row, and the moves and lifts of a dropped touch stay in the list.
        if (c.kind != CommandKind::Tap && c.kind != CommandKind::Down && c.kind != CommandKind::Drag)
            return false;
        return std::any_of(row.begin(), row.end(),
                           [&c](const engine::Rect& r) { return r.containsPoint(engine::Vec2(c.x, c.y)); });
    });
}

} // namespace

std::vector<engine::Rect> screenTargets(const engine::Node& root, const engine::Rect& screen) {
    std::vector<engine::Rect> out;
    collectTargets(root, screen, out);
    return out;
}

MonkeyEvents::MonkeyEvents(uint32_t seed, engine::Size design, int deviceWidth, int deviceHeight)
    : rng_(seed), design_(design), deviceWidth_(deviceWidth), deviceHeight_(deviceHeight) {}

engine::Vec2 MonkeyEvents::anywhere() {
    // A few touches land just beyond the edges, as fingers at the bezel do.
    const double margin = chance(0.05) ? 40 : 0;
    // With the margin and a design width of 768, x lies between -40 and 808. The braces fix the
    // order of the draws, x before y.
    return {static_cast<float>(uniform(-margin, design_.width + margin)),
            static_cast<float>(uniform(-margin, design_.height + margin))};
}

engine::Vec2 MonkeyEvents::aimed(const std::vector<engine::Rect>& targets) {
    // Without this return the pick below would ask for a number from 0 to -1, a range the
    // distribution does not allow.
    if (targets.empty()) return anywhere();
    // Every box has the same chance whatever its size, so a small button is hit as often as a
    // layer that fills the screen.
    const engine::Rect& r = targets[static_cast<size_t>(pick(0, static_cast<int>(targets.size()) - 1))];
    // Inside the box and on screen; the box's middle often, as buttons are pressed.
    const float x0 = std::max(r.minX(), 0.0f), x1 = std::min(r.maxX(), design_.width);
    const float y0 = std::max(r.minY(), 0.0f), y1 = std::min(r.maxY(), design_.height);
    // The middle is that of the part on screen: a box from x -50 to 100 is cut to 0 to 100 and
    // pressed at 50, not at 25.
    if (chance(0.3)) return {(x0 + x1) / 2, (y0 + y1) / 2};
    // The inner max keeps the upper bound from falling below the lower one for a box that lies
    // wholly off screen, as the distribution needs ordered bounds.
    return {static_cast<float>(uniform(x0, std::max(x0, x1))),
            static_cast<float>(uniform(y0, std::max(y0, y1)))};
}

engine::Vec2 MonkeyEvents::point(const std::vector<engine::Rect>& targets) {
    return chance(0.75) ? aimed(targets) : anywhere();
}

std::string MonkeyEvents::hostText() {
    static constexpr std::array<const char*, 14> kTexts = {"",
                                                           "0",
                                                           "-50",
                                                           "50",
                                                           "100",
                                                           "-0",
                                                           " 12",
                                                           "12.5",
                                                           "1e9",
                                                           "nan",
                                                           "-inf",
                                                           "2147483648",
                                                           "-99999999999999999999",
                                                           "\xe2\x9c\x93"};
    // Shares of the three kinds of text: 40% a whole number, then half of the remaining 60%, so
    // 30%, from the table, and 30% random bytes, which may be empty or not valid UTF-8.
    if (chance(0.4)) return std::to_string(pick(-300, 300));
    if (chance(0.5)) return kTexts[static_cast<size_t>(pick(0, static_cast<int>(kTexts.size()) - 1))];
    std::string s(static_cast<size_t>(pick(0, 40)), ' ');
    for (char& ch : s)
        ch = static_cast<char>(pick(1, 255)); // any byte but the terminator
    return s;
}

void MonkeyEvents::multiTouch(const std::vector<engine::Rect>& targets, std::vector<Command>& out) {
    const int fingers = pick(2, 4);
    std::vector<int> ids;
    while (static_cast<int>(ids.size()) < fingers) {
        // Draws again on a duplicate, so that each finger has its own id. At most four of the ten
        // ids are needed, so a free one is always left.
        const int id = pick(0, 9);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    std::vector<engine::Vec2> at;
    for (int id : ids) {
        at.push_back(point(targets));
        out.push_back(touchCommand(CommandKind::Down, at.back(), id));
        // Frames in between let the fingers land at different moments rather than all at once.
        if (chance(0.3)) out.push_back(framesCommand(pick(1, 3)));
    }
    const int rounds = pick(0, 20);
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < ids.size(); ++i) {
            // The steps add up from where the finger was, and nothing holds them to the screen, so
            // a finger can wander past its edges.
            at[i].x += static_cast<float>(uniform(-30, 30));
            at[i].y += static_cast<float>(uniform(-30, 30));
            out.push_back(touchCommand(CommandKind::Move, at[i], ids[i]));
        }
        // One frame after every finger has moved, so a round is one step of the whole hand.
        out.push_back(framesCommand(1));
    }
    // Only the positions are shuffled against the ids, so a finger may lift where another one of
    // the group ended. From here on, at[i] is no longer the last place of ids[i].
    std::shuffle(at.begin(), at.end(), rng_); // fingers lift in any order and anywhere they moved to
    for (size_t i = 0; i < ids.size(); ++i) {
        if (chance(0.03)) continue; // a lost lift: the finger stays down
        out.push_back(touchCommand(CommandKind::Up, at[i], ids[i]));
    }
}

std::vector<Command> MonkeyEvents::next(const std::vector<engine::Rect>& targets) {
    std::vector<Command> out;
    // The roll counts in thousandths, and each bound below ends a band whose share is the bound
    // less the one before it: drags get 560 - 380 = 180, or 18%. The bounds must keep rising, and
    // moving one of them takes from one neighbour what it gives the other.
    const int roll = pick(0, 999);
    if (roll < 300) {
        const engine::Vec2 p = aimed(targets);
        out.push_back(touchCommand(CommandKind::Tap, p, 0));
    } else if (roll < 380) {
        out.push_back(touchCommand(CommandKind::Tap, anywhere(), 0));
    } else if (roll < 560) {
        const engine::Vec2 from = point(targets), to = point(targets);
        Command c = touchCommand(CommandKind::Drag, from, chance(0.8) ? 0 : pick(1, 9));
        c.x2 = to.x;
        c.y2 = to.y;
        c.seconds = uniform(0.02, 1.5);
        out.push_back(c);
    } else if (roll < 640) {
        multiTouch(targets, out);
    } else if (roll < 660) {
        // Stray touches: a move or a lift of a finger that may never have gone down.
        out.push_back(
            touchCommand(chance(0.5) ? CommandKind::Move : CommandKind::Up, anywhere(), pick(0, 9)));
    } else if (roll < 700) {
        out.push_back(command(CommandKind::Back));
    } else if (roll < 725) {
        out.push_back(command(CommandKind::Background));
        // May be 0, which brings the game back without a single frame in the background.
        out.push_back(framesCommand(pick(0, 120)));
        out.push_back(command(CommandKind::Foreground));
    } else if (roll < 735) {
        Command c = command(CommandKind::Surface);
        c.width = deviceWidth_;
        c.height = deviceHeight_;
        // Three times in ten the surface changes size as well, each side drawn on its own, so very
        // narrow shapes such as 1 by 2000 can occur.
        if (chance(0.3)) {
            c.width = pick(1, 2048);
            c.height = pick(1, 2048);
        }
        out.push_back(c);
    } else if (roll < 775) {
        Command c = command(CommandKind::HostScale);
        c.text = hostText();
        out.push_back(c);
    } else if (roll < 800) {
        static constexpr std::array<CommandKind, 4> kCallbacks = {
            CommandKind::HostAdAvailable, CommandKind::HostAdShown, CommandKind::HostShareDone,
            CommandKind::HostParentalGate};
        Command c = command(kCallbacks[static_cast<size_t>(pick(0, 3))]);
        // The host's own buttons ask for the gate; now and then with text no host should send.
        if (c.kind == CommandKind::HostParentalGate) c.text = chance(0.9) ? "more-games" : hostText();
        out.push_back(c);
    } else if (roll < 930) {
        out.push_back(framesCommand(pick(1, 20)));
    } else if (roll < 990) {
        Command c = command(CommandKind::Wait);
        c.seconds = uniform(0.3, 3);
        out.push_back(c);
    } else {
        Command c = command(CommandKind::Wait);
        c.seconds = uniform(3, 8); // long enough for the screens' own timers (intro, back key)
        out.push_back(c);
    }
    return out;
}

MonkeySummary runMonkey(ScriptRunner& runner, long events, uint32_t seed, int deviceWidth, int deviceHeight,
                        bool keepToSceneOnly) {
    // Plays each event as a script of its own and stops early once the runner reports its time
    // limit; the event that was cut off still counts.
    MonkeySummary summary;
    // Its own stream, apart from the engine's random source that the same seed also sets.
    MonkeyEvents monkey(seed ^ 0x6d6f6e6bu, engine::Size(768, 1024), deviceWidth, deviceHeight);
    const engine::Rect screen(0, 0, 768, 1024);
    auto noteScreen = [&summary] {
        engine::Director* d = engine::Director::current();
        // A transition's own children (the round fade's iris) are no screen.
        if (d == nullptr || dynamic_cast<engine::TransitionScene*>(d->getRunningScene()) != nullptr) return;
        const std::string name = sceneName(d->getRunningScene());
        if (name.empty()) return;
        if (std::find(summary.screens.begin(), summary.screens.end(), name) == summary.screens.end())
            summary.screens.push_back(name);
    };
    // Before the first event, so that the starting screen is listed even when no event is played.
    noteScreen();
    const ParentalGateKeeper* gates = ParentalGateKeeper::current();
    // The keeper's counts may already include gates from before the monkey, so the difference is
    // reported: 3 opened at the start and 5 at the end give 2.
    const long opened0 = gates ? gates->openedCount() : 0, passed0 = gates ? gates->passedCount() : 0;
    for (long e = 0; e < events; ++e) {
        std::vector<engine::Rect> targets;
        // Without a running scene the targets stay empty, and aimed touches then land anywhere.
        if (auto* d = engine::Director::current(); d && d->getRunningScene())
            targets = screenTargets(*d->getRunningScene(), screen);
        Script script;
        script.commands = monkey.next(targets);
        if (keepToSceneOnly) keepToScene(script.commands);
        // All commands of one event carry its number, counted from 1, as their line, so a line
        // number leads back to the event. The cap keeps it within an int.
        for (Command& c : script.commands)
            c.line = static_cast<int>(std::min<long>(e + 1, 2147483647L));
        const RunOutcome outcome = runner.run(script);
        ++summary.events;
        noteScreen();
        if (outcome.timedOut) {
            summary.stopped = true;
            break;
        }
    }
    summary.frames = runner.frames();
    if (gates) {
        summary.gatesOpened = gates->openedCount() - opened0;
        summary.gatesPassed = gates->passedCount() - passed0;
    }
    return summary;
}

std::string formatMonkeySummary(const MonkeySummary& s) {
    char head[160];
    // Frames become seconds at 60 a second: 5400 frames read as 90.0 s. Only the numbers go
    // through the fixed buffer; the names, whose length has no bound, are appended to the string.
    std::snprintf(head, sizeof head,
                  "monkey: %ld events, %lld frames (%.1f s of game time), %zu screens:", s.events,
                  static_cast<long long>(s.frames), static_cast<double>(s.frames) / 60.0, s.screens.size());
    std::string line = head;
    for (const auto& name : s.screens)
        line += " " + name;
    if (s.stopped) line += " (stopped by the time limit)";
    return line;
}

std::string formatMonkeyGates(const MonkeySummary& s) {
    return "monkey: parental gate opened " + std::to_string(s.gatesOpened) + " times, passed " +
           std::to_string(s.gatesPassed);
}

} // namespace host
