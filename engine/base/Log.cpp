/*
 * Formats printf-style calls into one string, then hands it to logLine, where a single mutex
 * guards the threshold, the stderr switch and the sink. The setters take the same mutex, so they
 * can change these while other threads log. Formatting is done before the lock is taken.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    bool toStderr = true;
    LogLevel threshold = LogLevel::Warning;
};

LogState& state() {
    static LogState s;
    return s;
}

[[gnu::format(printf, 2, 0)]] void logFormatted(LogLevel level, const char* fmt, va_list args) {
    // Reading a va_list uses it up, so the measuring pass gets a copy and args stays fresh for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    logLine(line, level);
}

} // namespace

void logLine(const std::string& line, LogLevel level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr && level >= s.threshold) std::fprintf(stderr, "%s\n", line.c_str());
    // The sink runs with the mutex held, so it must not log or call the setters itself.
    if (s.sink) s.sink(line);
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    logFormatted(LogLevel::Warning, fmt, args);
    va_end(args);
}

void logDebug(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    logFormatted(LogLevel::Debug, fmt, args);
    va_end(args);
}

void logAt(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    logFormatted(level, fmt, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.sink, sink);
    return sink;
}

void setLogToStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

LogLevel setLogThreshold(LogLevel level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.threshold, level);
    return level;
}

} // namespace engine
