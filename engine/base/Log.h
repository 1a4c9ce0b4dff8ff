#pragma once
// The engine log: printf-style lines, each at a level, to stderr and to an optional sink (tests,
// the headless trace). Standard error shows the lines at or above a threshold (warnings by
// default: a player's run prints only warnings and errors); the sink gets every line.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(const std::string& line)>;

// A warning: what the engine and the game log when something is wrong but play goes on.
[[gnu::format(printf, 1, 2)]] void log(const char* fmt, ...);
// The game's chatter (touch points, step values, "CALL INIT"): for a developer, not a player.
[[gnu::format(printf, 1, 2)]] void logDebug(const char* fmt, ...);
[[gnu::format(printf, 2, 3)]] void logAt(LogLevel level, const char* fmt, ...);
void logLine(const std::string& line, LogLevel level = LogLevel::Warning);

// Installs a sink (empty function removes it); returns the previous one.
LogSink setLogSink(LogSink sink);
// Turns the copy to stderr off or on (the headless host keeps stderr quiet).
void setLogToStderr(bool on);
// The lowest level stderr shows (default Warning); returns the previous one.
LogLevel setLogThreshold(LogLevel level);

} // namespace engine
