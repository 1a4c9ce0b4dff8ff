#pragma once
// The engine log: printf-style lines to stderr and to an optional sink (tests, headless trace).

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

[[gnu::format(printf, 1, 2)]] void log(const char* fmt, ...);
void logLine(const std::string& line);

// Installs a sink (empty function removes it); returns the previous one.
LogSink setLogSink(LogSink sink);
// Turns the copy to stderr off or on (the headless host keeps stderr quiet).
void setLogToStderr(bool on);

} // namespace engine
