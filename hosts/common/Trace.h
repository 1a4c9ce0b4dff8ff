#pragma once
// The headless event trace: one line per observable event, "<virtual ms> <kind> <details>".
// Lines are flushed as written so that a crashed run still leaves its trace.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace host {

class Trace {
public:
    // `out` is borrowed (a file the host opened, or stdout); null writes nothing.
    explicit Trace(std::FILE* out) : out_(out) {}

    void setTimeMillis(int64_t ms) { ms_ = ms; }
    int64_t timeMillis() const { return ms_; }

    // `details` may be empty; embedded newlines are written as spaces so one event stays one line.
    void write(std::string_view kind, std::string_view details);
    // A line that already starts with its kind (as backends format them, e.g. "music play X.mp3").
    void writeLine(std::string_view kindAndDetails);

private:
    std::FILE* out_;
    int64_t ms_ = 0;
};

// "true"/"false", decimal ints, floats with at least one decimal ("1.0", "0.85"), strings as they are.
std::string traceBool(bool v);
std::string traceFloat(double v);

} // namespace host
