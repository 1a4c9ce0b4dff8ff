#pragma once
// The headless script language: one command a line, '#' starts a comment, coordinates in design
// points (origin bottom-left). Parsing is pure; the runner executes the commands.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class CommandKind {
    Wait,            // wait S
    Frames,          // frames N
    Tap,             // tap X Y
    Down,            // down X Y [ID]
    Move,            // move X Y [ID]
    Up,              // up X Y [ID]
    Drag,            // drag X1 Y1 X2 Y2 S
    Back,            // back
    Background,      // background
    Foreground,      // foreground
    Surface,         // surface W H
    HostScale,       // host scale [TEXT]   (no TEXT passes an empty text)
    HostAdAvailable, // host adcolony-available
    HostAdShown,     // host adcolony-shown
    HostShareDone,   // host share-done
    HostParentalGate, // host parental-gate [PURPOSE] (no PURPOSE passes an empty text)
    Screenshot,      // screenshot FILE
    ExpectScene,     // expect scene NAME
    ExpectFlag,      // expect flag NAME INDEX VALUE
    HttpWait,        // http wait [S]: frames until every HTTP answer is in, at most S s of real time
};

struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;              // 1-based line in the script
    double seconds = 0;        // wait, drag
    long frames = 0;           // frames
    float x = 0, y = 0;        // tap, down, move, up, drag start
    float x2 = 0, y2 = 0;      // drag end
    int id = 0;                // touch id
    int width = 0, height = 0; // surface
    std::string text;          // host scale text, gate purpose, screenshot file, scene name, flag name
    int index = 0;             // expect flag
    bool value = false;        // expect flag
    bool operator==(const Command&) const = default;
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
    std::optional<ParseError> error;
};

Script parseScript(std::string_view text);

// The finished-tool flag arrays by name, for `expect flag` and the trace; size 0 for unknown names.
int finishFlagCount(std::string_view name);

// One command written back in the script language (record mode; round-trips through parseScript).
std::string formatCommand(const Command& command);

} // namespace host
